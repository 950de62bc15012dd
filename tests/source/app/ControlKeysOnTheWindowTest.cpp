// The input menu's Ctrl keys pressed on the whole client's window as a player presses them (Ctrl held,
// then the letter, let go in the same order): Ctrl+S in a world saves the screenshot under the world's
// name and says where, or says it was not saved when the file cannot be made or the disk takes only
// part of it (and then leaves no part behind); Ctrl+F toggles the frame-rate display.
#include "platform/window/WindowMessage.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

namespace controlkeysonthewindow {
namespace {

namespace win = platform::window;

// A disk that takes only the first bytes of any file, as a full one does: the process's file-size
// limit, its signal ignored so that the write fails instead.
class DiskTakingOnly {
public:
    explicit DiskTakingOnly(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit limited = m_limit;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~DiskTakingOnly()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    DiskTakingOnly(const DiskTakingOnly&) = delete;
    DiskTakingOnly& operator=(const DiskTakingOnly&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int);
};

class ControlKeysOnTheWindowTest : public testsupport::ShellClientTest {
protected:
    void PressWithControl(uint32_t letter)
    {
        m_window.KeyDown(win::kVkControl);
        Frame();
        m_window.KeyDown(letter);
        Frame();
        m_window.KeyUp(letter);
        m_window.KeyUp(win::kVkControl);
        Frame();
    }
};

TEST_F(ControlKeysOnTheWindowTest, ControlSSavesTheScreenshotOrSaysItWasNotSaved)
{
    ASSERT_TRUE(StartClient(true));
    ASSERT_TRUE(EnterTheDemoWorld());
    const std::string first = m_save.File("START0.bmp");
    const std::string second = m_save.File("START1.bmp");
    PressWithControl('S');
    EXPECT_TRUE(Logged("Message shown: Saved " + first));
    EXPECT_TRUE(std::filesystem::is_regular_file(first));

    // The next free name a link into a missing folder: nothing can be made there.
    std::filesystem::create_symlink("missing/shot.bmp", second);
    PressWithControl('S');
    EXPECT_EQ(CountLogged("Message shown: `4The screenshot was not saved``"), 1u);
    EXPECT_FALSE(Logged("Message shown: Saved " + second));
    std::filesystem::remove(second);

    {
        const DiskTakingOnly full(4096);
        PressWithControl('S');
    }
    EXPECT_EQ(CountLogged("Message shown: `4The screenshot was not saved``"), 2u);
    EXPECT_FALSE(std::filesystem::exists(second)) << "no part of the picture is left";
    m_shell.Shutdown();
}

TEST_F(ControlKeysOnTheWindowTest, ControlFTogglesTheFrameRateDisplay)
{
    ASSERT_TRUE(StartClient(false));
    const size_t before = CountLogged("Toggling FPS");
    PressWithControl('F');
    EXPECT_EQ(CountLogged("Toggling FPS"), before + 1);
    PressWithControl('F');
    EXPECT_EQ(CountLogged("Toggling FPS"), before + 2);
    m_shell.Shutdown();
}

}  // namespace
}  // namespace controlkeysonthewindow
