// The kit drawing for a real SDL window: with OpenGL over the window's own context, the frame read
// back from the window is the software rasteriser's picture, also once the window and its context
// are made anew (as a device reset does); a picture drawn in memory is shown as it is. Needs a
// display and is skipped without one; CTest runs it under Xvfb (platform.render.xvfb).
#include "KitTestSupport.h"

#include "platform/window/SdlWindowSystem.h"
#include "tests/support/engine/PictureDifference.h"

#include <memory>

namespace kittest {
namespace {

using namespace platform::render;
namespace win = platform::window;

constexpr int32_t kWindowWidth = 96;
constexpr int32_t kWindowHeight = 64;
constexpr uint64_t kAlphaBlend = 0x6565000;

// Bands and a blended square that make every row and column of the picture differ from its mirror
// image, so a copy turned over, shifted or scaled shows. Single draws come out of OpenGL as out of
// the rasteriser, so the pictures must be the same.
void DrawPattern(KitRig& rig)
{
    rig.FillRect(0, 0, 96, 16, {200, 30, 30, 255}, kImmediateSurfaceState);
    rig.FillRect(0, 16, 40, 48, {30, 200, 30, 255}, kImmediateSurfaceState);
    rig.FillRect(56, 40, 40, 24, {30, 30, 200, 255}, kImmediateSurfaceState);
    rig.FillRect(12, 6, 30, 30, {250, 250, 0, 128}, kImmediateSurfaceState | kAlphaBlend);
}

win::FrameImage SoftwarePicture()
{
    KitRig rig;
    rig.Start(kSoftware, kWindowWidth, kWindowHeight);
    DrawPattern(rig);
    rig.kit.Frame();
    const Framebuffer& picture = rig.kit.GetFramebuffer();
    win::FrameImage image;
    image.Assign(picture.GetRgba().data(), picture.GetWidth(), picture.GetHeight());
    rig.Stop();
    return image;
}

class KitInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = win::SdlWindowSystem::Open();
        if (!m_window)
            GTEST_SKIP() << "no display";
        OpenWindow();
    }

    void OpenWindow()
    {
        ASSERT_TRUE(m_window->CreateAppWindow("kit", kWindowWidth, kWindowHeight, win::kStyleFramedWindow, 0, 0));
        m_window->ShowAppWindow();
        m_window->GetPresenter()->KeepReadBack(true);
    }

    void ExpectShown(const win::FrameImage& expected)
    {
        win::FrameImage shown;
        ASSERT_TRUE(m_window->GetPresenter()->ReadPresented(shown));
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.height, expected.height);
        const testsupport::PixelDifference difference = testsupport::ComparePixels(expected.rgba, shown.rgba, expected.width, expected.height, 0, true);
        EXPECT_EQ(difference.pixelsBeyond, 0u) << "largest channel difference " << difference.largestChannelDifference;
    }

    std::unique_ptr<win::SdlWindowSystem> m_window;
};

TEST_F(KitInWindow, OpenGLOverTheWindowsContextShowsTheSoftwarePictureAlsoInAWindowMadeAnew)
{
    const win::FrameImage expected = SoftwarePicture();
    for (int made = 1; made <= 2; ++made) {
        SCOPED_TRACE(made == 1 ? "first window" : "window made anew");
        if (made == 2) {
            m_window->DestroyAppWindow();
            OpenWindow();
        }
        const GlContextHooks* context = m_window->GetPresenter()->GlContext();
        ASSERT_NE(context, nullptr) << "the display gave the window no OpenGL 3.3 context";
        KitRig rig;
        rig.Start(ChooseBackend(context, ""), kWindowWidth, kWindowHeight);
        DrawPattern(rig);
        rig.kit.Frame();
        m_window->PresentDrawn();
        ExpectShown(expected);
        rig.Stop();
    }
}

TEST_F(KitInWindow, APictureDrawnInMemoryIsShownAsItIs)
{
    const win::FrameImage expected = SoftwarePicture();
    m_window->Present(expected.rgba.data(), expected.width, expected.height);
    ExpectShown(expected);
}

}  // namespace
}  // namespace kittest
