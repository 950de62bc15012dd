// The video-mode table against scripted desktops: modes larger than the desktop, the offered list,
// the task bar and window frame, saved and named modes, and size changes.
#include "engine/core/BaseApp.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantDB.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace win = platform::window;

// An application with the settings the video modes read.
class SettingsApp : public BaseApp {
public:
    // The base class reaches its settings through pointers, which are aimed here at variables
    // inside m_settings. GetVarWithDefault() supplies both with 0, so a test starts windowed and
    // with a border.
    SettingsApp()
    {
        m_pFullscreenSetting = m_settings.GetVarWithDefault("fullscreen", VariantFromUint32(0));
        m_pBorderlessSetting = m_settings.GetVarWithDefault("isBorderlessWindowMode", VariantFromUint32(0));
        m_pSavedSettings = &m_settings;
    }
    // The saved name lives in a plain member, so a test can plant one before the manager asks for
    // it and read back what the manager stored.
    void SetSavedVideoMode(const std::string& name) override { m_savedMode = name; }
    void GetSavedVideoMode(std::string* name) override { *name = m_savedMode; }
    // Writes the same variable that tests reach as "fullscreen" through m_settings.
    void SetFullscreen(bool on) override { m_pFullscreenSetting->SetUint32(on ? 1 : 0); }

    VariantDB m_settings;
    std::string m_savedMode;
};

class VideoModeManagerTest : public testsupport::HeadlessTest {
protected:
    // The window system is in place before any test body asks for the manager. The frame costs 8 +
    // 8 = 16 pixels of width and 31 + 8 = 39 of height, which the expected sizes below subtract.
    VideoModeManagerTest()
    {
        SetAppWindowSystem(&m_window);
        m_window.SetFrame({8, 31, 8, 8});
    }
    // The manager goes first, while the application and window system it works with still exist.
    // m_window is destroyed after this body, so the global pointer to it is cleared here. The
    // emulated platform and forced orientation are global too and would otherwise carry over into
    // the next test.
    ~VideoModeManagerTest() override
    {
        ReleaseVideoModeManager();
        m_app->Kill();
        SetAppWindowSystem(nullptr);
        SetEmulatedPlatformID(kNoEmulatedPlatform);
        SetForcedOrientation(0);
    }
    // Gives the desktop to both places that hold its size; `work` is the part a task bar leaves
    // free. Tests call it before their first GetVideoModeManager().
    void Desktop(int w, int h, win::WindowRect work)
    {
        m_window.SetDesktop({w, h}, work);
        m_system.Desktop().SetSize({w, h});
    }
    // The names of the offered modes in list order. The mode pointers are only read here, not
    // freed.
    std::vector<std::string> Offered()
    {
        std::vector<VideoMode*> modes;
        GetVideoModeManager()->GetCustomVideoModes(modes);
        std::vector<std::string> names;
        for (const VideoMode* mode : modes)
            names.push_back(mode->name);
        return names;
    }

    win::HeadlessWindowSystem m_window;
    SettingsApp* m_app = new SettingsApp;
};

TEST_F(VideoModeManagerTest, DesktopWithBottomTaskbarAndFrame)
{
    Desktop(1920, 1080, {0, 0, 1920, 1040});
    VideoModeManager* modes = GetVideoModeManager();
    EXPECT_EQ(modes->GetCurrentSize(), (VideoSize{1024, 768}));
    const FullscreenVideoMode& fullscreen = GetFullscreenVideoMode();
    // The work area less the frame: 1904x1001. The 40 rows missing from the work area lie at the
    // bottom, which gives the task bar's edge.
    EXPECT_EQ(fullscreen.GetSize(), (VideoSize{1920 - 16, 1040 - 39}));
    EXPECT_EQ(GetTaskbarEdge(fullscreen), TASKBAR_BOTTOM);
    // Windows0 is too large for this desktop, so applying it yields the full-screen size instead
    // of its own, and the offered list leaves it out.
    modes->ApplyVideoMode(modes->FindVideoMode("Windows0"));
    EXPECT_EQ(modes->GetCurrentSize(), (VideoSize{1904, 1001}));
    const std::vector<std::string> offered = Offered();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Windows0"), 0);
    EXPECT_EQ(offered.back(), "FullscreenMode");
}

TEST_F(VideoModeManagerTest, SmallDesktopAppliesFullscreenAndOffersWhatFits)
{
    // No task bar this time; the frame alone leaves 1350x729.
    Desktop(1366, 768, {0, 0, 1366, 768});
    VideoModeManager* modes = GetVideoModeManager();
    modes->ApplyVideoMode(modes->FindVideoMode("Windows0"));
    EXPECT_EQ(modes->GetCurrentMode()->name, "FullscreenMode");
    const std::vector<std::string> offered = Offered();
    EXPECT_EQ(offered, (std::vector<std::string>{"Windows", "FullscreenMode"}));
}

TEST_F(VideoModeManagerTest, DuplicateNamesAreRefused)
{
    VideoModeManager* modes = GetVideoModeManager();
    // The first entry keeps its place: the 1x1 newcomer is dropped and the lookup still finds
    // width 320. The expected log text includes the function's name and the number 333, so it must
    // change along with the message.
    modes->AddVideoMode("iPhone", 1, 1, 0, 0, 0.0f);
    EXPECT_TRUE(Logged("(ERROR) VideoModeManager::AddVideoMode:333: VideoMode 'iPhone' already exists"));
    EXPECT_EQ(modes->FindVideoMode("iPhone")->width, 320u);
}

TEST_F(VideoModeManagerTest, SavedAndNamedModes)
{
    m_app->m_savedMode = "iPhone";
    VideoModeManager* modes = GetVideoModeManager();
    // With a name saved, this applies the saved mode and not the full-screen one: 320x480 is the
    // iPhone entry, and it switches the emulated platform as well.
    modes->SetFullscreenVideoMode();
    EXPECT_EQ(modes->GetCurrentSize(), (VideoSize{320, 480}));
    EXPECT_EQ(GetEmulatedPlatformID(), 1);

    // The saved size follows "screenX" and "screenY" and is offered once it fits.
    EXPECT_EQ(modes->FindVideoMode("SavedVideoMode")->width, 0u);
    m_app->m_settings.GetVar("screenX")->SetUint32(800);
    m_app->m_settings.GetVar("screenY")->SetUint32(600);
    EXPECT_EQ(modes->FindVideoMode("SavedVideoMode")->GetNominalSize(), (VideoSize{800, 600}));
    EXPECT_EQ(Offered().front(), "SavedVideoMode");

    // Choosing the current mode again applies nothing, yet stores the name and leaves full screen.
    m_app->m_settings.GetVar("fullscreen")->SetUint32(0);
    // Emptied first, so that anything in the queue afterwards was posted by the next call.
    m_app->GetOSMessages()->clear();
    modes->SetVideoModeByName("iPhone");
    EXPECT_TRUE(m_app->GetOSMessages()->empty());
    // An unknown name falls back to the mode "Windows", yet the name is stored just as it was
    // given.
    modes->SetVideoModeByName("nonsense");
    EXPECT_EQ(modes->GetCurrentMode()->name, "Windows");
    EXPECT_EQ(m_app->m_savedMode, "nonsense");
}

TEST_F(VideoModeManagerTest, SizeChangesPickAMode)
{
    Desktop(1920, 1080, {0, 0, 1920, 1080});
    // Without a frame or task bar the whole 1920x1080 is usable, so frame sizes play no part in
    // the matches below.
    m_window.SetFrame({});
    VideoModeManager* modes = GetVideoModeManager();
    // An exact match makes Windows3 current, and the next two steps build on it: 1500x1000 is
    // larger than 1366x768 both ways, 700x500 is smaller both ways.
    modes->OnWMSize(1366, 768);
    EXPECT_EQ(modes->GetCurrentMode()->name, "Windows3");
    // Grown both ways: the current offered mode again.
    modes->OnWMSize(1500, 1000);
    EXPECT_EQ(modes->GetCurrentMode()->name, "Windows3");
    // A size no mode has: the full-screen mode.
    modes->OnWMSize(700, 500);
    EXPECT_EQ(modes->GetCurrentMode()->name, "FullscreenMode");
}

}  // namespace
