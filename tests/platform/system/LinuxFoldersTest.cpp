// Where the real folders are found: the save folder from the XDG environment, the program folder
// from the running executable.
#include "platform/system/LinuxFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/system/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

// Checks how the save and program folders are worked out. The static functions are pure text rules
// and are tested with tables or literals, while the instance methods are run against the real
// environment, disk and executable. Folder paths end in a slash, so a file name can be appended
// directly; an empty string means that no folder was found.
TEST(LinuxFoldersTest, SaveFolderComesFromAnAbsoluteXdgDataHomeElseFromHome)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A relative path counts as unset: "relative/data" falls through to the home folder, and a
    // relative home gives nothing. A trailing slash on the input is not doubled.
    const Case cases[] = {
        {"/data", "/home/u", "/data/Bramblia/"},
        {"/data/", "/home/u", "/data/Bramblia/"},
        {nullptr, "/home/u", "/home/u/.local/share/Bramblia/"},
        {"", "/home/u/", "/home/u/.local/share/Bramblia/"},
        {"relative/data", "/home/u", "/home/u/.local/share/Bramblia/"},
        {nullptr, nullptr, ""},
        {"", "relative", ""},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, hence the substitute text.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(none)") + " " + (c.home ? c.home : "(none)"));
        EXPECT_EQ(platform::LinuxFolders::SaveFolderFor(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(LinuxFoldersTest, SaveFolderIsCreatedWhenFirstAskedFor)
{
    testsupport::TempDir temp;
    // Neither "fresh" nor "share" exists yet, so several levels have to be created.
    const std::string dataHome = temp.File("fresh/share");
    testsupport::ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.c_str());

    const std::string folder = platform::LinuxFolders().SaveFolder();
    EXPECT_EQ(folder, dataHome + "/Bramblia/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(LinuxFoldersTest, ProgramFolderHoldsTheRunningProgram)
{
    const std::string folder = platform::LinuxFolders().ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // This is the test executable's own name, so renaming that target breaks the check.
    EXPECT_TRUE(std::filesystem::exists(folder + "platform_system_tests"));
}

TEST(LinuxFoldersTest, FolderOfKeepsEverythingUpToTheLastSlash)
{
    EXPECT_EQ(platform::LinuxFolders::FolderOf("/opt/bramblia/bin/bramblia"), "/opt/bramblia/bin/");
    EXPECT_EQ(platform::LinuxFolders::FolderOf("/bramblia"), "/");
    EXPECT_EQ(platform::LinuxFolders::FolderOf("bramblia"), "");
}

}  // namespace
