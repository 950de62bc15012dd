// The window's size as the inputs that change it leave it, in every order: a reset that asks again for
// the mode there is, a drag of the window's edge to an offered mode's size, a display change, the
// options' resolution choice and full screen. Every ordered pair runs in one batch (both inputs before
// the next frame) and across frames, on the main menu of the whole client over the platform shell;
// after each, the window, the mode, the picture and the screen have one size and the main menu stands
// laid out for it, once.
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace win = platform::window;

enum class SizeInput { kSameModeReset, kDragResize, kDisplayChange, kResolutionChoice, kFullScreen };

struct SizeInputRow {
    SizeInput input;
    const char* name;
};

constexpr SizeInputRow kSizeInputs[] = {
    {SizeInput::kSameModeReset, "a reset to the same mode"},
    {SizeInput::kDragResize, "a drag of the window's edge"},
    {SizeInput::kDisplayChange, "a display change"},
    {SizeInput::kResolutionChoice, "the options' resolution choice"},
    {SizeInput::kFullScreen, "full screen switched"},
};

// Frames enough for a reported size's mode, the device reset, the notice and the menus' rebuilding.
constexpr int kSizeSettleFrames = 4;

struct DragStep {
    int32_t fromWidth;
    int32_t fromHeight;
    int32_t toWidth;
    int32_t toHeight;
};

// Drags the modes follow (a window grown both ways gets its mode back); from any other size, to the
// smallest mode.
constexpr DragStep kDragSteps[] = {{1024, 768, 1366, 768}, {1366, 768, 1280, 800}, {1280, 800, 1024, 768}};

class WindowSizeInputsTest : public testsupport::ShellClientTest {
protected:
    void Apply(SizeInput input)
    {
        VideoModeManager* modes = GetVideoModeManager();
        switch (input) {
        case SizeInput::kSameModeReset:
            // As the saved settings' load asks for the mode at start.
            modes->SetFullscreenVideoMode();
            break;
        case SizeInput::kDragResize: {
            const win::WindowRect client = m_window.GetClientRect();
            DragStep step{0, 0, 1024, 768};
            for (const DragStep& row : kDragSteps) {
                if (row.fromWidth == client.Width() && row.fromHeight == client.Height())
                    step = row;
            }
            m_window.ResizeClient(step.toWidth, step.toHeight);
            break;
        }
        case SizeInput::kDisplayChange: {
            const platform::DesktopSize desktop = m_system.Desktop().Size().width == 1920
                                                      ? platform::DesktopSize{1600, 900}
                                                      : platform::DesktopSize{1920, 1080};
            m_system.Desktop().SetSize(desktop);
            m_window.PostWindowMessage(
                win::MakeMessage(win::kMsgDisplayChange, 0, win::MakeLParam(desktop.width, desktop.height)));
            break;
        }
        case SizeInput::kResolutionChoice:
            modes->SetVideoModeByName(m_window.GetClientRect().Width() == 1280 ? "Windows" : "Windows Wide");
            break;
        case SizeInput::kFullScreen: GetApp()->ToggleFullscreen(); break;
        }
    }

    void Settle()
    {
        for (int frame = 0; frame < kSizeSettleFrames; ++frame)
            Frame();
    }

    // What the player sees: the window, the mode, the picture and the screen of one size, and one main
    // menu built for it (its buttons in the middle, the version at the bottom right corner).
    void ExpectLaidOutForTheWindow()
    {
        const float width = static_cast<float>(m_window.GetClientRect().Width());
        const float height = static_cast<float>(m_window.GetClientRect().Height());
        EXPECT_EQ(GetScreenWidthF(), width);
        EXPECT_EQ(GetScreenHeightF(), height);
        EXPECT_EQ(static_cast<float>(GetVideoModeManager()->GetCurrentWidth()), width);
        EXPECT_EQ(static_cast<float>(GetVideoModeManager()->GetCurrentHeight()), height);
        EXPECT_EQ(static_cast<float>(Picture().GetWidth()), width);
        EXPECT_EQ(static_cast<float>(Picture().GetHeight()), height);
        Entity* menu = nullptr;
        int menus = 0;
        for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren()) {
            if (child->GetName() == "MainMenu" && !child->IsTaggedForDeletion()) {
                menu = child;
                ++menus;
            }
        }
        ASSERT_EQ(menus, 1);
        const CL_Vec2<float> online = GetPos2DEntity(menu->GetEntityByName("Online"));
        EXPECT_LT(std::fabs(online.x - width / 2.0f), 1.0f) << "the buttons stand off the middle";
        const CL_Vec2<float> version = GetPos2DEntity(menu->GetEntityByName("version"));
        EXPECT_TRUE(version.x <= width && version.x > 0.97f * width && version.y <= height && version.y > 0.97f * height)
            << "the version stands at (" << version.x << ", " << version.y << ") in " << width << " x " << height;
    }
};

TEST_F(WindowSizeInputsTest, EveryOrderedPairOfInputsLeavesTheScreenLaidOutForTheWindow)
{
    ASSERT_TRUE(StartClient(false));
    Settle();
    ExpectLaidOutForTheWindow();
    for (const bool batch : {true, false}) {
        for (const SizeInputRow& first : kSizeInputs) {
            for (const SizeInputRow& second : kSizeInputs) {
                SCOPED_TRACE(std::string(first.name) + ", then " + second.name + (batch ? " in one batch" : " across frames"));
                Apply(first.input);
                if (!batch) {
                    Settle();
                    ExpectLaidOutForTheWindow();
                }
                Apply(second.input);
                Settle();
                ExpectLaidOutForTheWindow();
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

}  // namespace
