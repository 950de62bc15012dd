// The chat tabs' routing; see ChatTabs.h.
#include "source/hud/ChatTabs.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/CustomLogFilterMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kCustomTabFilter = 512;
constexpr const char* kChatTabSheet = "interface/large/btn_chat.hxtex";
constexpr int32_t kChatTabFrameWidth = 136;
constexpr int32_t kChatTabFrameHeight = 68;

// The chat tabs in their order, with the sheet row of their frames (chosen in column 0, not
// chosen in column 1); row 3 of the sheet is unused.
struct ChatTabRow {
    const char* name;
    int32_t sheetRow;
};
constexpr ChatTabRow kChatTabRows[] = {
    {"All", 0}, {"World", 1}, {"Private", 2}, {"System", 4}, {"Custom", 5},
};

// The filter the view was last rebuilt for, the number of the newest line it shows, and whether
// the custom filter was saved since the last rebuild.
uint32_t g_lastShownFilter = 1;
uint64_t g_lastShownLineNumber = 0;
bool g_customFilterChanged = false;

void AddLine(LogDisplayComponent* display, const std::string& line)
{
    VariantList list = VariantListFromOne(VariantFromString("`o" + line + "``"));
    display->GetFunction("AddLine")->Call(&list);
}

}  // namespace

void CreateChatTabs()
{
    Entity* root = GetEntityRoot();
    if (!root || root->GetComponentByName("TabComponent"))
        return;
    auto* tabs = root->AddComponent(std::make_unique<TabComponent>());
    if (!tabs)
        return;
    tabs->SetName("TabComponent");
    tabs->NextButtonPosition().x += GetConsoleLogRect().left + MapXFrom1024(7.0f);
    for (const ChatTabRow& row : kChatTabRows) {
        const TabButtonImage image{kChatTabSheet, kChatTabFrameWidth, kChatTabFrameHeight, {{0, row.sheetRow}, {1, row.sheetRow}}};
        tabs->AddTab(row.name, &OnChatTabShown, image, nullptr);
    }
    tabs->SelectTab(g_lastChatTabIndex);
    // The console's left edge the buttons were laid out against: the interface offsets move the
    // row by how far that edge moves.
    if (Entity* container = root->GetEntityByName("TabContainer"))
        container->GetVar("layoutChatX")->SetFloat(GetConsoleLogRect().left);
}

void MoveChatTabsToUIOffsets()
{
    Entity* root = GetEntityRoot();
    Entity* container = root ? root->GetEntityByName("TabContainer") : nullptr;
    if (!container)
        return;
    const float laidOutAt = container->GetVar("layoutChatX")->GetFloat();
    SetPos2DEntity(container, {GetConsoleLogRect().left - laidOutAt, GetPos2DEntity(container).y});
}

Entity* OnChatTabShown(Entity*)
{
    Entity* root = GetEntityRoot();
    Entity* display = root ? root->GetEntityByName("LogDisplayEntity") : nullptr;
    if (!display)
        return nullptr;
    auto* tabs = dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent"));
    if (tabs && tabs->GetCurrentTabFlag() == kCustomTabFilter && !tabs->HasTab("Setting")) {
        tabs->AddTab("Setting", [](Entity*) { return OpenCustomLogFilterMenu(); },
                     {"interface/large/btn_chat_setting.hxtex", 68, 68, {{0, 0}, {0, 0}}}, nullptr);
        tabs->SlideSettingTabDown();
    }
    RefreshLogDisplay();
    return display;
}

void MarkCustomFilterChanged() { g_customFilterChanged = true; }

void RefreshLogDisplay()
{
    Entity* root = GetEntityRoot();
    Entity* holder = root ? root->GetEntityByName("LogDisplayEntity") : nullptr;
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    if (!display)
        return;
    const std::vector<LogDisplayComponent::NumberedChatLine> lines = display->GetNumberedChatLinesForCurrentTab();
    if (auto* tabs = dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent"))) {
        const uint32_t filter = tabs->GetCurrentTabFlag();
        if (filter != g_lastShownFilter || (filter == kCustomTabFilter && g_customFilterChanged)) {
            display->GetVar("text")->SetString("");
            g_lastShownFilter = filter;
            g_lastShownLineNumber = 0;
            g_customFilterChanged = false;
        }
    }
    // Lines are numbered as they are stored: the view adds those newer than the newest it shows, so
    // a line the full store took in place of its oldest shows even when its text repeats.
    for (const LogDisplayComponent::NumberedChatLine& line : lines) {
        if (line.number <= g_lastShownLineNumber)
            continue;
        AddLine(display, line.text);
        g_lastShownLineNumber = line.number;
    }
}

void ForgetShownLogLines() { g_lastShownLineNumber = 0; }

void RemoveChatTabsIfAny()
{
    Entity* root = GetEntityRoot();
    Entity* container = root ? root->GetEntityByName("TabContainer") : nullptr;
    if (container && !container->GetChildren().empty())
        RemoveTabContainer();
}
