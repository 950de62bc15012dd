// The chat tabs' routing; see ChatTabs.h.
#include "source/hud/ChatTabs.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"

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
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i >= g_shownLines.size() || lines[i] != g_shownLines[i])
            AddLine(display, lines[i]);
    }
    g_shownLines = lines;
}

void RemoveChatTabsIfAny()
{
    Entity* root = GetEntityRoot();
    Entity* container = root ? root->GetEntityByName("TabContainer") : nullptr;
    if (container && !container->GetChildren().empty())
        RemoveTabContainer();
}
