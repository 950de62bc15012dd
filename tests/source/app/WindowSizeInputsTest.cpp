// The window's size as the inputs that change it leave it, in every order: a reset that asks again for
// the mode there is, a drag of the window's edge to an offered mode's size, a display change, the
// options' resolution choice and full screen. Every ordered pair runs in one batch (both inputs before
// the next frame) and across frames, on the main menu of the whole client over the platform shell;
// after each the window has the size the test's own model of the inputs gives (the newest input wins),
// the mode, the picture and the screen have that size, the main menu stands laid out for it, once,
// "save.dat" says full screen exactly when the window is, and where the mode (its size and full
// screen) is the one before, the window is the one before: only a new mode makes a new window. In one batch what the game asks at once
// (a reset, a mode chosen, full screen) is taken first, and the window's messages then come in their
// order (a drag back ends where it started, the last of three drags wins), but a device reset the
// game asked for gives the window the mode's size after the batch's drags and leaves their reports
// stale; a display change reports the display's size after it.
#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

struct Size {
    int32_t width;
    int32_t height;
    bool operator==(const Size&) const = default;
};

struct DragStep {
    Size from;
    Size to;
};

// Drags the modes follow (a window grown both ways gets its mode back); from any other size, to the
// smallest mode.
constexpr DragStep kDragSteps[] = {{{1024, 768}, {1366, 768}}, {{1366, 768}, {1280, 800}}, {{1280, 800}, {1024, 768}}};
constexpr Size kSmallestMode{1024, 768};
constexpr Size kWideMode{1280, 800};
constexpr Size kLargeDesktop{1920, 1080};
constexpr Size kSmallDesktop{1600, 900};

Size DragTarget(Size from)
{
    for (const DragStep& row : kDragSteps) {
        if (row.from == from)
            return row.to;
    }
    return kSmallestMode;
}

// What the player should see, by the inputs alone: the desktop, whether the window is full screen, the
// mode the player chose last (none: the first mode), and the window's size.
struct SizeModel {
    Size desktop = kLargeDesktop;
    bool fullScreen = false;
    Size chosen = kSmallestMode;
    Size window = kSmallestMode;
    // The window's size as a drag finds it: a drag changes it at once, before any frame.
    Size dragFrom = kSmallestMode;

    // `target`: the size a drag drags to, the mode a resolution choice picks.
    void Take(SizeInput input, Size target)
    {
        switch (input) {
        case SizeInput::kSameModeReset: window = fullScreen ? desktop : chosen; break;
        case SizeInput::kDragResize:
            // To an offered mode's size: the window keeps it, and leaves full screen for it (saved so).
            if (fullScreen)
                chosen = target;
            fullScreen = false;
            window = target;
            break;
        case SizeInput::kDisplayChange:
            desktop = desktop == kLargeDesktop ? kSmallDesktop : kLargeDesktop;
            // Full screen follows the display; a window the display grew around both ways keeps its
            // size, any other takes the display's.
            if (fullScreen || !(desktop.width > window.width && desktop.height > window.height))
                window = desktop;
            break;
        case SizeInput::kResolutionChoice:
            chosen = target;
            fullScreen = false;
            window = chosen;
            break;
        case SizeInput::kFullScreen:
            fullScreen = !fullScreen;
            window = fullScreen ? desktop : chosen;
            break;
        }
        dragFrom = window;
    }
};

bool IsWindowMessage(SizeInput input) { return input == SizeInput::kDragResize || input == SizeInput::kDisplayChange; }

class WindowSizeInputsTest : public testsupport::ShellClientTest {
protected:
    // Gives the input and returns, for a drag, the size it drags to.
    Size Apply(SizeInput input)
    {
        VideoModeManager* modes = GetVideoModeManager();
        switch (input) {
        case SizeInput::kSameModeReset:
            // As the saved settings' load asks for the mode at start.
            modes->SetFullscreenVideoMode();
            break;
        case SizeInput::kDragResize: {
            const win::WindowRect client = m_window.GetClientRect();
            const Size to = DragTarget({client.Width(), client.Height()});
            m_window.ResizeClient(to.width, to.height);
            return to;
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
        case SizeInput::kResolutionChoice: {
            const bool wide = m_window.GetClientRect().Width() == kWideMode.width;
            modes->SetVideoModeByName(wide ? "Windows" : "Windows Wide");
            return wide ? kSmallestMode : kWideMode;
        }
        case SizeInput::kFullScreen: GetApp()->ToggleFullscreen(); break;
        }
        return {};
    }
    // Gives the inputs in one batch, and has the model take them in the order the client does.
    void ApplyBatch(const std::vector<SizeInput>& inputs, SizeModel& model)
    {
        std::vector<std::pair<SizeInput, Size>> given;
        for (SizeInput input : inputs)
            given.emplace_back(input, Apply(input));
        // Choosing the mode that is already the window's, in a window, asks no reset.
        bool reset = false;
        SizeModel asked = model;
        for (const auto& [input, target] : given) {
            if (IsWindowMessage(input))
                continue;
            reset |= input != SizeInput::kResolutionChoice || asked.fullScreen || !(asked.window == target);
            asked.Take(input, target);
        }
        for (const auto& [input, target] : given) {
            if (!IsWindowMessage(input))
                model.Take(input, target);
        }
        for (const auto& [input, target] : given) {
            if (IsWindowMessage(input) && !(reset && input == SizeInput::kDragResize))
                model.Take(input, target);
        }
    }
    // A drag of the window's edge to `to`, in the batch being given.
    void DragTo(Size to) { m_window.ResizeClient(to.width, to.height); }

    // The window has the size the model gives, and the saved settings say full screen exactly when
    // the model does.
    void ExpectTheModelsSize(const SizeModel& model)
    {
        const win::WindowRect client = m_window.GetClientRect();
        EXPECT_EQ(client.Width(), model.window.width) << "the window's width";
        EXPECT_EQ(client.Height(), model.window.height) << "the window's height";
        EXPECT_EQ(GetApp()->IsFullscreen(), model.fullScreen) << "the full-screen setting";
        VariantDB saved;
        ASSERT_TRUE(saved.LoadFile(m_save.File("save.dat")));
        EXPECT_EQ(saved.GetVarWithDefault("fullscreen", VariantFromUint32(0))->GetUint32() != 0, model.fullScreen)
            << "\"fullscreen\" in save.dat";
    }

    // Where the model's mode is the one `before` it, the window is the one that was: a reset that asks
    // for the mode the window has, or only its size back, keeps it.
    void ExpectTheWindowKeptWhereTheModeStayed(const SizeModel& before, uint32_t windowBefore, const SizeModel& model)
    {
        if (before.window == model.window && before.fullScreen == model.fullScreen) {
            EXPECT_EQ(m_window.GetWindowId(), windowBefore) << "a window made anew for the mode it had";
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

TEST_F(WindowSizeInputsTest, EveryOrderedPairOfInputsLeavesTheWindowAtTheNewestInputsSize)
{
    ASSERT_TRUE(StartClient(false));
    Settle();
    ExpectLaidOutForTheWindow();
    SizeModel model;
    for (const bool batch : {true, false}) {
        for (const SizeInputRow& first : kSizeInputs) {
            for (const SizeInputRow& second : kSizeInputs) {
                SCOPED_TRACE(std::string(first.name) + ", then " + second.name + (batch ? " in one batch" : " across frames"));
                SizeModel before = model;
                uint32_t windowBefore = m_window.GetWindowId();
                if (batch) {
                    ApplyBatch({first.input, second.input}, model);
                } else {
                    ApplyBatch({first.input}, model);
                    Settle();
                    ExpectLaidOutForTheWindow();
                    ExpectTheModelsSize(model);
                    ExpectTheWindowKeptWhereTheModeStayed(before, windowBefore, model);
                    before = model;
                    windowBefore = m_window.GetWindowId();
                    ApplyBatch({second.input}, model);
                }
                Settle();
                ExpectLaidOutForTheWindow();
                ExpectTheModelsSize(model);
                ExpectTheWindowKeptWhereTheModeStayed(before, windowBefore, model);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// From a window kept at 1366 x 768, drags in one batch: the window ends at the last one's size.
TEST_F(WindowSizeInputsTest, TheLastDragOfABatchWins)
{
    ASSERT_TRUE(StartClient(false));
    Settle();
    const struct {
        const char* name;
        std::vector<Size> drags;
        Size ends;
    } cases[] = {
        {"a drag back", {{1024, 768}, {1366, 768}}, {1366, 768}},
        {"three drags", {{1280, 800}, {1366, 768}, {1024, 768}}, {1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetVideoModeManager()->SetVideoModeByName("Windows3");
        Settle();
        ASSERT_EQ(m_window.GetClientRect().Width(), 1366);
        SizeModel before;
        before.window = before.chosen = {1366, 768};
        const uint32_t windowBefore = m_window.GetWindowId();
        for (const Size& drag : c.drags)
            DragTo(drag);
        Settle();
        SizeModel model;
        model.window = c.ends;
        model.chosen = {1366, 768};
        ExpectTheModelsSize(model);
        ExpectLaidOutForTheWindow();
        ExpectTheWindowKeptWhereTheModeStayed(before, windowBefore, model);
    }
}

// Full screen, then two drags a few frames apart: the first leaves full screen for its mode (which asks
// for the mode twice) and the second drags on to another; the window ends at the second's size, however
// close together they come: a frame apart, the first's mode is still to be picked when the second
// comes; two frames apart, the first's mode is made and its second ask still waits.
TEST_F(WindowSizeInputsTest, DragsCloseTogetherAfterFullScreenEndAtTheLastDragsSize)
{
    ASSERT_TRUE(StartClient(false));
    Settle();
    SizeModel model;
    for (const int framesApart : {1, 2, 3, kSizeSettleFrames}) {
        SCOPED_TRACE(std::to_string(framesApart) + (framesApart == 1 ? " frame apart" : " frames apart"));
        ASSERT_FALSE(model.fullScreen);
        ApplyBatch({SizeInput::kFullScreen}, model);
        Settle();
        ExpectTheModelsSize(model);
        ApplyBatch({SizeInput::kDragResize}, model);
        for (int frame = 0; frame < framesApart; ++frame)
            Frame();
        ApplyBatch({SizeInput::kDragResize}, model);
        ASSERT_EQ(model.window, (Size{1366, 768})) << "the first drag left full screen for the smallest mode";
        Settle();
        ExpectTheModelsSize(model);
        ExpectLaidOutForTheWindow();
    }
}

}  // namespace
