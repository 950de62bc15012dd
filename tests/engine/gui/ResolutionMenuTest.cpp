// The resolution menu over the headless window's desktop: one checkbox line per offered video mode
// with the current one checked, choosing a line switches the mode and rebuilds the menu when the
// window is made anew, the line of the mode in use changes nothing and stays checked, and Cancel (or
// Escape) slides it out and hands back to the options menu with the menu's origin.
#include "engine/gui/ResolutionMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/Scroll.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/HeadlessWindowSystem.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<VariantList> g_returns;

void RecordReturn(VariantList* list)
{
    g_returns.push_back(list ? *list : VariantList());
}

class ResolutionMenuTest : public GuiTest {
protected:
    ResolutionMenuTest()
    {
        g_returns.clear();
        WriteImage("interface/checkbox.hxtex", 32, 16, Solid({255, 255, 255, 255}));
        WriteImage("interface/large/generic_menu.hxtex", 64, 32, Solid({40, 40, 40, 255}));
        SetAppWindowSystem(&m_window);
        m_window.SetDesktop({1366, 768}, {0, 0, 1366, 728});
        m_system.Desktop().SetSize({1366, 768});
        GuiGameLink link;
        link.returnToOptionsMenu = &RecordReturn;
        AttachGuiToGame(link);
        GetVideoModeManager();
        m_app->GetOSMessages()->clear();
    }
    ~ResolutionMenuTest() override
    {
        DetachGuiFromGame();
        ReleaseVideoModeManager();
        SetAppWindowSystem(nullptr);
        SetEmulatedPlatformID(kNoEmulatedPlatform);
        SetForcedOrientation(0);
    }

    ResolutionMenu* Open(bool fromMainMenu, bool slideIn)
    {
        auto* menu = new ResolutionMenu(fromMainMenu, slideIn);
        Root()->AddEntity(menu);
        return menu;
    }
    static std::string LineText(const VideoMode* mode)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "`5Width %u Height %u``", mode->width, mode->height);
        return text;
    }
    static std::vector<VideoMode*> Offered()
    {
        std::vector<VideoMode*> modes;
        GetVideoModeManager()->GetCustomVideoModes(modes);
        return modes;
    }
    Entity* CurrentMenu() { return Root()->GetEntityByName("ResolutionMenu"); }
    static std::vector<Entity*> Lines(Entity* menu)
    {
        std::vector<Entity*> lines;
        for (Entity* child : menu->GetEntityByName("scroll_child")->GetChildren()) {
            if (child->GetName() != "title")
                lines.push_back(child);
        }
        return lines;
    }
    static void Press(Entity* line)
    {
        VariantList list = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(line));
        line->GetFunction("OnButtonSelected")->Call(&list);
    }
    bool DeviceResetAsked() const
    {
        for (const OSMessage& message : *m_app->GetOSMessages()) {
            if (message.m_type == OS_MESSAGE_DEVICE_RESET)
                return true;
        }
        return false;
    }

    platform::window::HeadlessWindowSystem m_window;
};

TEST_F(ResolutionMenuTest, ListsEveryOfferedModeWithTheCurrentOneChecked)
{
    ResolutionMenu* menu = Open(false, false);
    Entity* background = menu->GetEntityByName("ResolutionBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_NE(menu->GetEntityByName("title"), nullptr);
    EXPECT_NE(menu->GetEntityByName("Back"), nullptr);
    EXPECT_EQ(GetSize2DEntity(background), GetScreenSize());

    const std::vector<VideoMode*> modes = Offered();
    ASSERT_GE(modes.size(), 2u);
    const std::vector<Entity*> lines = Lines(menu);
    ASSERT_EQ(lines.size(), modes.size());
    const std::string current = GetVideoModeManager()->GetCurrentMode()->name;
    int checked = 0;
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(lines[i]->GetName(), LineText(modes[i]));
        const bool isCurrent = modes[i]->name == current;
        EXPECT_EQ(IsCheckboxChecked(lines[i]), isCurrent) << lines[i]->GetName();
        checked += isCurrent ? 1 : 0;
        if (i > 0) {
            EXPECT_GT(GetPos2DEntity(lines[i]).y, GetPos2DEntity(lines[i - 1]).y);
        }
    }
    EXPECT_EQ(checked, 1);
    // The list scrolls once it is longer than its view.
    auto* scroll = dynamic_cast<Scroll*>(background->GetEntityByName("scroll"));
    ASSERT_NE(scroll, nullptr);
    const CL_Rect<float> extent = MeasureEntityAndChildren(scroll->GetScrollChild(), nullptr, true);
    EXPECT_EQ(scroll->GetBoundsRect().top, GetSize2DEntity(scroll).y - (extent.bottom - extent.top));
}

TEST_F(ResolutionMenuTest, ChoosingAModeSwitchesTheWindowAndTheNewWindowRebuildsTheMenu)
{
    Open(true, false);
    const std::string before = GetVideoModeManager()->GetCurrentMode()->name;
    const std::vector<VideoMode*> modes = Offered();
    const VideoMode* other = modes.front()->name != before ? modes.front() : modes.back();
    Entity* line = CurrentMenu()->GetEntityByName(LineText(other));
    ASSERT_NE(line, nullptr);
    Press(line);
    EXPECT_EQ(GetVideoModeManager()->GetCurrentMode()->name, other->name);
    EXPECT_TRUE(DeviceResetAsked());

    // The window was made anew: one menu again, built for the new mode, of the same origin.
    m_app->RecreateSignal();
    Wait(1);
    Wait(1);
    std::vector<Entity*> menus;
    for (Entity* child : Root()->GetChildren()) {
        if (child->GetName() == "ResolutionMenu")
            menus.push_back(child);
    }
    ASSERT_EQ(menus.size(), 1u);
    Entity* rebuilt = menus[0]->GetEntityByName(LineText(other));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(IsCheckboxChecked(rebuilt));
    // Not sliding in: the panel is in place at once.
    EXPECT_EQ(GetPos2DEntity(menus[0]->GetEntityByName("ResolutionBackground")), CL_Vec2<float>(0.0f, 0.0f));

    // Cancel: slides out, goes after the slide, and reports the origin.
    Press(menus[0]->GetEntityByName("Back"));
    Wait(1);
    ASSERT_EQ(g_returns.size(), 1u);
    EXPECT_EQ(g_returns[0].Get(0).GetUint32(), 1u);
    EXPECT_NE(CurrentMenu(), nullptr);
    Wait(500);
    EXPECT_EQ(CurrentMenu(), nullptr);
}

TEST_F(ResolutionMenuTest, TheLineOfTheModeInUseChangesNothingAndStaysCheckedAndEscapeCancels)
{
    Open(false, true);
    const VideoMode* current = GetVideoModeManager()->GetCurrentMode();
    Entity* line = CurrentMenu()->GetEntityByName(LineText(current));
    ASSERT_NE(line, nullptr);
    m_app->GetOSMessages()->clear();
    // The box's own press clears it; the menu ticks it again.
    VariantList pressed = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(line));
    line->GetFunction("OnButtonSelected")->Call(&pressed);
    EXPECT_FALSE(DeviceResetAsked());
    EXPECT_EQ(GetVideoModeManager()->GetCurrentMode(), current);
    EXPECT_TRUE(IsCheckboxChecked(line));

    Wait(500);
    // Escape's raw key press, as the window sends it.
    RawKey(27, true);
    Wait(1);
    Wait(1);
    ASSERT_EQ(g_returns.size(), 1u);
    EXPECT_EQ(g_returns[0].Get(0).GetUint32(), 0u);
}

}  // namespace
