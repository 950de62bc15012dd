// The client's screens in a window the player resizes, as the program runs headless. Each screen (the
// main menu, the options menu, the resolution menu and the demo world with its HUD) is shown, the
// window's edge is dragged to three offered modes' sizes in turn (the last back to the size it
// started at), and after each the frame the software renderer drew is compared with a reviewed
// picture: a screen laid out for another size, or cut at an edge, differs from it. Then the HUD at
// every offered mode: each of its parts stands inside the window.
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/InventoryLayout.h"
#include "source/items/ItemIcons.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeptWindowSize {
    int32_t width;
    int32_t height;
};

// Each a drag the modes take (the mode of a window grown both ways is put back), through three
// offered modes to the start's.
constexpr KeptWindowSize kKeptWindowSizes[] = {{1366, 768}, {1280, 800}, {1024, 768}};

// The menus' entrances and the world's fades are over by then, and the HUD's panels have slid to
// their places.
constexpr uint32_t kResizeSettleMs = 2000;
constexpr uint32_t kHudSettleMs = 800;
constexpr uint32_t kResizeSettleFrameMs = 100;
// The pictures come from one run of the same frames; a channel 8 away, on 1% of a block's pixels,
// allows the software renderer's rounding of a blended sky and no shifted or missing part. The world
// arrives over the loopback network a frame sooner or later on a busy machine, which moves what
// animates by a frame's time: a channel 16 away, as the session's tour allows.
constexpr int kMenuChannelTolerance = 8;
constexpr int kWorldChannelTolerance = 16;
constexpr double kResizeDifferingShare = 0.01;

// The HUD's parts that stand on the world screen while nothing is open over it.
constexpr const char* kHudParts[] = {"ToolSelectMenu", "InventoryGrab", "AddMainMenuControlsBG", "MENU", "CHAT",
                                     "FRIENDS", "EVENTS", "GemTouch", "LogRectBG", "ConsoleGrab"};

struct ScreenRect {
    float left;
    float top;
    float right;
    float bottom;
};

ScreenRect OnScreen(Entity* entity, float grow = 0.0f)
{
    const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    return {at.x - grow, at.y - grow, at.x + size.x + grow, at.y + size.y + grow};
}

::testing::AssertionResult Inside(const ScreenRect& inner, const ScreenRect& outer)
{
    if (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << inner.left << ", " << inner.top << ")-(" << inner.right << ", "
                                         << inner.bottom << ") reaches out of (" << outer.left << ", " << outer.top
                                         << ")-(" << outer.right << ", " << outer.bottom << ")";
}

class WindowResizeScreensTest : public testsupport::ShellClientTest {
protected:
    void ExpectEachKeptSizeLaidOut(const std::string& screen)
    {
        for (const KeptWindowSize& size : kKeptWindowSizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            m_window.ResizeClient(size.width, size.height);
            RunFor(kResizeSettleMs, kResizeSettleFrameMs);
            ASSERT_EQ(GetScreenWidth(), size.width) << "the mode did not follow the window";
            ASSERT_EQ(GetScreenHeight(), size.height);
            testsupport::ExpectMatchesReference(Picture(),
                                                "tests/source/app/reference/" + screen + "-" +
                                                    std::to_string(size.width) + "x" + std::to_string(size.height) +
                                                    ".png",
                                                screen == "world" ? kWorldChannelTolerance : kMenuChannelTolerance,
                                                kResizeDifferingShare);
        }
    }
    // Every part of the HUD stands inside the window, the tool slots' selection frames inside the tool
    // bar, and the inventory rests closed: its grid below the window's bottom edge.
    void ExpectTheHudInsideTheWindow()
    {
        const ScreenRect window{0.0f, 0.0f, static_cast<float>(m_window.GetClientRect().Width()),
                                static_cast<float>(m_window.GetClientRect().Height())};
        for (const char* name : kHudParts) {
            SCOPED_TRACE(name);
            Entity* part = GetEntityRoot()->GetEntityByName(name);
            // The events button comes only with the protocols that have events.
            if (!part && std::string(name) == "EVENTS")
                continue;
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(Inside(OnScreen(part), window));
        }
        Entity* bar = GetEntityRoot()->GetEntityByName("ToolSelectMenu");
        const SurfaceAnim* frame = GetInventorySelectSheet();
        ASSERT_NE(frame, nullptr);
        const float reach = (static_cast<float>(frame->GetFrameWidth()) - 32.0f) / 2.0f * GetInventoryLayout().uiScale;
        for (Entity* slot : bar->GetChildren())
            EXPECT_TRUE(Inside(OnScreen(slot, reach), OnScreen(bar))) << slot->GetName() << "'s selection frame";
        EXPECT_GE(OnScreen(GetEntityRoot()->GetEntityByName("InventoryBGMenu")).top, window.bottom)
            << "the inventory rests open";
    }
    ::testing::AssertionResult Shows(const char* name)
    {
        return RunUntil([name] { return GetEntityRoot()->GetEntityByName(name) != nullptr; }, name);
    }
};

TEST_F(WindowResizeScreensTest, TheMainMenu)
{
    ASSERT_TRUE(StartClient(false));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ExpectEachKeptSizeLaidOut("main-menu");
}

TEST_F(WindowResizeScreensTest, TheOptionsMenu)
{
    ASSERT_TRUE(StartClient(false));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ASSERT_TRUE(Press("MainMenu", "Options"));
    ASSERT_TRUE(Shows("OptionsMenu"));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ExpectEachKeptSizeLaidOut("options-menu");
}

// The options menu scrolled down by the wheel, then a new size: the menu built for it keeps the place.
TEST_F(WindowResizeScreensTest, TheOptionsMenuKeepsItsScrollPlace)
{
    ASSERT_TRUE(StartClient(false));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ASSERT_TRUE(Press("MainMenu", "Options"));
    ASSERT_TRUE(Shows("OptionsMenu"));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    const auto progress = [] {
        Entity* rows = GetEntityRoot()->GetEntityByName("OptionsMenu")->GetEntityByName("scroll_child");
        return GetScrollProgressEntity(rows->GetParent()).y;
    };
    for (int notch = 0; notch < 4; ++notch) {
        m_window.MouseWheel(-120, 500, 400);
        Frame(kResizeSettleFrameMs);
    }
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    const float scrolled = progress();
    ASSERT_GT(scrolled, 0.05f) << "the wheel scrolled the options";
    m_window.ResizeClient(1366, 768);
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ASSERT_EQ(GetScreenWidth(), 1366);
    EXPECT_NEAR(progress(), scrolled, 0.01f);
}

TEST_F(WindowResizeScreensTest, TheResolutionMenu)
{
    ASSERT_TRUE(StartClient(false));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ASSERT_TRUE(Press("MainMenu", "Options"));
    ASSERT_TRUE(Shows("OptionsMenu"));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ASSERT_TRUE(Press("OptionsMenu", "ResolutionSettings"));
    ASSERT_TRUE(Shows("ResolutionMenu"));
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ExpectEachKeptSizeLaidOut("resolution-menu");
}

TEST_F(WindowResizeScreensTest, TheWorldWithItsHud)
{
    // The scripted players stand still and nothing of the demo's own comes, so every run draws the
    // same world.
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClient(true));
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(kResizeSettleMs, kResizeSettleFrameMs);
    ExpectEachKeptSizeLaidOut("world");
}

// The player's choice of each mode the resolution menu offers, in the world, and back to the first:
// the window is made anew or kept, and the HUD is laid out for it.
TEST_F(WindowResizeScreensTest, TheHudStandsInsideTheWindowAtEveryOfferedMode)
{
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClient(true));
    ASSERT_TRUE(EnterTheDemoWorld());
    std::vector<VideoMode*> offered;
    GetVideoModeManager()->GetCustomVideoModes(offered);
    ASSERT_GE(offered.size(), 6u);
    // Smallest first, then back from the largest to the smallest.
    offered.push_back(offered.front());
    for (const VideoMode* mode : offered) {
        SCOPED_TRACE(mode->name);
        GetVideoModeManager()->SetVideoModeByName(mode->name);
        RunFor(kHudSettleMs, kResizeSettleFrameMs);
        ASSERT_EQ(GetScreenWidth(), m_window.GetClientRect().Width());
        ExpectTheHudInsideTheWindow();
    }
}

// On a desktop of 800 x 600 the only mode is the desktop's. A returning player whose settings kept the
// inventory's place on a 1024 x 768 screen (an earlier version kept no screen height beside it) enters
// the world with the HUD inside the window.
TEST_F(WindowResizeScreensTest, OnASmallDesktopTheHudOfAReturningPlayerStandsInsideTheWindow)
{
    m_system.Desktop().SetSize({800, 600});
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClient(true));
    GetApp()->GetVar("defaultInventoryHeight")->SetFloat(668.0f);
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(kHudSettleMs, kResizeSettleFrameMs);
    ASSERT_EQ(m_window.GetClientRect().Height(), 600);
    ExpectTheHudInsideTheWindow();
}

}  // namespace
