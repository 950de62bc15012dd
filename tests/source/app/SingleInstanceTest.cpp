// The one running copy of the game per user: a second copy is refused, with its message box, before
// it touches anything of the running copy's (its "log.txt"), and the process that holds the lock
// claims it again at once.
#include "engine/platform/PlatformShell.h"
#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "platform/window/InstanceLock.h"
#include "source/App.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SingleInstanceTest : public testsupport::HeadlessTest {};

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedBeforeItTouchesTheRunningCopysLog)
{
    const std::string runtime = platform::GetSystemServices().folders->RuntimeFolder();
    std::filesystem::create_directories(runtime);
    platform::window::InstanceLock running;
    ASSERT_TRUE(running.Acquire(runtime, GetAppName()));
    testsupport::WriteBytes(m_save.File("log.txt"), {'r', 'u', 'n', '\r', '\n'});
    platform::window::HeadlessWindowSystem window;
    PlatformShell shell(window, {});

    EXPECT_FALSE(ClaimSingleInstance());
    ASSERT_EQ(window.GetShownBoxes().size(), 1u);
    EXPECT_EQ(window.GetShownBoxes()[0].text, "An instance of Bramblia is already running!  Go play that one.");
    EXPECT_EQ(window.GetShownBoxes()[0].caption, "Bramblia");
    EXPECT_EQ(testsupport::ReadText(m_save.File("log.txt")), "run\r\n");

    // Once the other copy has ended, this one takes the lock and keeps it.
    running.Release();
    EXPECT_TRUE(ClaimSingleInstance());
    EXPECT_TRUE(ClaimSingleInstance());
    platform::window::InstanceLock third;
    EXPECT_FALSE(third.Acquire(runtime, GetAppName()));
}

// A copy whose runtime folder is another (one started without XDG_RUNTIME_DIR beside one started
// with it) shares the save folder all the same: it is refused as well, before it touches the running
// copy's files. A save folder where no lock can be made (here a folder stands in the lock file's
// place) keeps nobody from playing.
TEST_F(SingleInstanceTest, ACopyUnderAnotherRuntimeFolderIsRefusedOnTheSameSaveFolder)
{
    std::filesystem::create_directories(m_save.Path());
    platform::window::InstanceLock running;
    ASSERT_TRUE(running.Acquire(GetSavePath(), "save.dat"));
    testsupport::WriteBytes(m_save.File("log.txt"), {'r', 'u', 'n', '\r', '\n'});
    platform::window::HeadlessWindowSystem window;
    PlatformShell shell(window, {});

    EXPECT_FALSE(ClaimSingleInstance());
    ASSERT_EQ(window.GetShownBoxes().size(), 1u);
    EXPECT_EQ(window.GetShownBoxes()[0].text, "An instance of Bramblia is already running!  Go play that one.");
    EXPECT_EQ(testsupport::ReadText(m_save.File("log.txt")), "run\r\n");
    platform::window::InstanceLock session;
    EXPECT_TRUE(session.Acquire(platform::GetSystemServices().folders->RuntimeFolder(), GetAppName()))
        << "the refused copy holds nothing";
    session.Release();

    running.Release();
    std::filesystem::remove(m_save.File("save.dat.lock"));
    std::filesystem::create_directory(m_save.File("save.dat.lock"));
    EXPECT_TRUE(ClaimSingleInstance());
}

}  // namespace
