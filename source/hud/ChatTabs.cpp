// The chat tabs' routing; see ChatTabs.h.
#include "source/hud/ChatTabs.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// The filter the view was last rebuilt for, and the lines it was last given.
uint32_t g_lastShownFilter = 1;
std::vector<std::string> g_shownLines;

void AddLine(LogDisplayComponent* display, const std::string& line)
{
    VariantList list = VariantListFromOne(VariantFromString("`o" + line + "``"));
    display->GetFunction("AddLine")->Call(&list);
}

// How many of the store's lines, from its first, the view already shows. The store keeps its last
// lines only, so once it is full its first lines move on with every new line: what was shown
// before is the longest tail of the shown lines that begins the store now (shorter than the store
// when the store changed, since a full store changes by dropping its first line).
size_t CountLinesAlreadyShown(const std::vector<std::string>& shown, const std::vector<std::string>& lines)
{
    if (shown == lines)
        return lines.size();
    size_t overlap = std::min(shown.size(), lines.size() - (lines.size() == shown.size() ? 1 : 0));
    for (; overlap > 0; --overlap) {
        if (std::equal(shown.end() - static_cast<std::ptrdiff_t>(overlap), shown.end(), lines.begin()))
            return overlap;
    }
    return 0;
}

}  // namespace

void RefreshLogDisplay()
{
    Entity* root = GetEntityRoot();
    Entity* holder = root ? root->GetEntityByName("LogDisplayEntity") : nullptr;
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    if (!display)
        return;
    const std::vector<std::string> lines = display->GetChatLinesForCurrentTab();
    if (auto* tabs = dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent"))) {
        const uint32_t filter = tabs->GetCurrentTabFlag();
        if (filter != g_lastShownFilter) {
            display->GetVar("text")->SetString("");
            g_lastShownFilter = filter;
            for (const std::string& line : lines)
                AddLine(display, line);
            g_shownLines = lines;
            return;
        }
    }
    for (size_t i = CountLinesAlreadyShown(g_shownLines, lines); i < lines.size(); ++i)
        AddLine(display, lines[i]);
    g_shownLines = lines;
}

void RemoveChatTabsIfAny()
{
    Entity* root = GetEntityRoot();
    Entity* container = root ? root->GetEntityByName("TabContainer") : nullptr;
    if (container && !container->GetChildren().empty())
        RemoveTabContainer();
}
