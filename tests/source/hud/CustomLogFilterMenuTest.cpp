// The custom log filter menu in a world of a running client: the chat's "Setting" tab opens it once,
// its boxes change the "ClientChat" flags at once (the global box both of its bits), Cancel puts back
// the flags the menu opened with however often a box was pressed, OK keeps them and tells the
// server, a dropped connection closes it, and its scales follow the screen.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kAllChatFlags = 0xFFFFFFFF;
constexpr int32_t kSettingTabIndex = 5;

class CustomLogFilterMenuTest : public HudSessionTest {
protected:
    ~CustomLogFilterMenuTest() override
    {
        RemoveChatTabsIfAny();
        g_lastChatTabIndex = 0;
    }
    // In the world with the "Custom" tab chosen, which adds "Setting" beside it.
    void EnterWorldOnCustomTab()
    {
        EnterWorld("proto=150", {});
        m_app->GetVar("ClientChat")->SetUint32(kAllChatFlags);
        g_lastChatTabIndex = 4;
        CreateChatTabs();
        ASSERT_NE(Tabs(), nullptr);
        ASSERT_TRUE(Tabs()->HasTab("Setting"));
    }
    TabComponent* Tabs() { return dynamic_cast<TabComponent*>(GetEntityRoot()->GetComponentByName("TabComponent")); }
    Entity* OpenFromSettingTab()
    {
        Tabs()->SelectTab(kSettingTabIndex);
        RunFor(500);
        return Find("CustomLogFilterMenu");
    }
    uint32_t Flags() { return m_app->GetClientChatFlags(); }
    Entity* Box(const char* name) { return Find("CustomLogFilterMenu")->GetEntityByName(name); }
};

TEST_F(CustomLogFilterMenuTest, TheSettingTabOpensTheMenuOnceWithEveryBoxChecked)
{
    EnterWorldOnCustomTab();
    Entity* menu = OpenFromSettingTab();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(Find("custom_filter_darken"), nullptr);
    for (const char* name :
         {"check_global", "check_world", "check_private", "check_friend", "check_guild", "check_gameplay"})
        EXPECT_TRUE(IsCheckboxChecked(Box(name))) << name;
    EXPECT_EQ(GetCustomLogFilterRecord(), (std::array<int32_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(g_lastChatTabIndex, 4);
    // At 1024 x 768 the half-screen panel stands a quarter screen in, 40 (of 768) down.
    EXPECT_EQ(GetPos2DEntity(menu), CL_Vec2<float>(256.0f, 40.0f));
    EXPECT_EQ(OpenCustomLogFilterMenu(), nullptr);
    size_t menus = 0;
    for (Entity* child : GetEntityRoot()->GetChildren())
        menus += child->GetName() == "CustomLogFilterMenu" ? 1 : 0;
    EXPECT_EQ(menus, 1u);
}

TEST_F(CustomLogFilterMenuTest, CancelPutsBackTheFlagsTheMenuOpenedWith)
{
    EnterWorldOnCustomTab();
    const struct {
        std::vector<const char*> presses;
        uint32_t clearedWhileOpen;
    } cases[] = {
        {{"check_friend"}, 32},
        // Pressed twice the box is back on; Cancel keeps the state the menu opened with.
        {{"check_world", "check_world"}, 0},
        {{"check_private", "check_guild", "check_private"}, 128},
        // The global box clears its own bit and the global lines' bit.
        {{"check_global"}, 2 | 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses.front());
        m_app->GetVar("ClientChat")->SetUint32(kAllChatFlags & ~uint32_t{64});
        ASSERT_NE(OpenCustomLogFilterMenu(), nullptr);
        EXPECT_FALSE(IsCheckboxChecked(Box("check_gameplay")));
        for (const char* name : c.presses)
            PressButton(Box(name));
        EXPECT_EQ(Flags(), kAllChatFlags & ~uint32_t{64} & ~c.clearedWhileOpen);
        PressButton(Box("Cancel"));
        EXPECT_EQ(Flags(), kAllChatFlags & ~uint32_t{64});
        RunFor(600);
        EXPECT_EQ(Find("CustomLogFilterMenu"), nullptr);
        EXPECT_EQ(Find("custom_filter_darken"), nullptr);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(CustomLogFilterMenuTest, OkKeepsTheFlagsAndTellsTheServer)
{
    EnterWorldOnCustomTab();
    ConsoleLogAddText("CT:[FC] friendline");
    ConsoleLogAddText("CT:[W] worldline");
    ASSERT_NE(OpenFromSettingTab(), nullptr);
    PressButton(Box("check_friend"));
    PressButton(Box("OK"));
    EXPECT_EQ(Flags(), kAllChatFlags & ~uint32_t{32});
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|setchatFilter\nfiltering|" + std::to_string(Flags()) + "\n"});
    RunFor(600);
    EXPECT_EQ(Find("CustomLogFilterMenu"), nullptr);
    // The "Custom" view now leaves the friend line out.
    auto* display = dynamic_cast<LogDisplayComponent*>(Find("LogDisplayEntity")->GetComponentByName("LogDisplay"));
    ASSERT_NE(display, nullptr);
    const std::vector<std::string> custom = display->GetChatLinesForCurrentTab();
    const auto shows = [&custom](const char* word) {
        return std::any_of(custom.begin(), custom.end(),
                           [word](const std::string& line) { return line.find(word) != std::string::npos; });
    };
    EXPECT_FALSE(shows("friendline"));
    EXPECT_TRUE(shows("worldline"));
}

TEST_F(CustomLogFilterMenuTest, ADroppedConnectionClosesTheMenuAsItIs)
{
    EnterWorldOnCustomTab();
    ASSERT_NE(OpenCustomLogFilterMenu(), nullptr);
    PressButton(Box("check_world"));
    GameLogic()->OnDisconnectedCleanup();
    EXPECT_EQ(Flags(), kAllChatFlags & ~uint32_t{4});
    RunFor(600);
    EXPECT_EQ(Find("CustomLogFilterMenu"), nullptr);
    EXPECT_EQ(Find("custom_filter_darken"), nullptr);
}

TEST_F(CustomLogFilterMenuTest, ScalesFollowTheScreen)
{
    const struct {
        int32_t width;
        int32_t height;
        float box;
        float text;
        float button;
    } cases[] = {
        {1920, 1080, 1.3f, 0.75f, 0.8f},
        {2560, 1440, 1.3f, 0.75f, 0.8f},
        {1024, 600, 0.55f, 0.4f, 0.5f},
        {600, 1024, 0.55f, 0.4f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        testsupport::ScreenSizeForTest screen(c.width, c.height);
        const CustomLogFilterScales scales = GetCustomLogFilterScales();
        EXPECT_FLOAT_EQ(scales.box, c.box);
        EXPECT_FLOAT_EQ(scales.text, c.text);
        EXPECT_FLOAT_EQ(scales.button, c.button);
    }
}

}  // namespace
