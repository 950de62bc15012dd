// Folder creation, file deletion and appending through the engine's file actions, on real files.
#include "engine/platform/FileActions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/FileBytes.h"

namespace {

// Runs the file actions on real files below a temporary folder, then checks the disk through
// std::filesystem rather than through the actions themselves. The headless system supplies the
// save folder, which RemoveFile uses when its flag is true, and collects the debug output that the
// deletion tests compare. Its path comes from the temporary folder, so m_folder must be declared
// before m_system. The fixture only names the save folder; a test that needs it on disk creates it
// first.
class FileActionsTest : public ::testing::Test {
protected:
    testsupport::TempDir m_folder;
    platform::HeadlessSystem m_system{m_folder.File("save")};
};

TEST_F(FileActionsTest, CreateDirectoryRecursivelyCreatesEachPrefixUnderTheBase)
{
    std::filesystem::create_directory(m_folder.File("games"));
    // Backslashes are separators too, in the base and in the path.
    std::string base = m_folder.File("games");
    // The last slash is the one before "games", so the base ends in "\games" and only resolves if
    // the backslash is read as a separator.
    base[base.rfind('/')] = '\\';
    CreateDirectoryRecursively(base, "a\\b/c");

    EXPECT_TRUE(std::filesystem::is_directory(m_folder.File("games/a/b/c")));

    // Existing folders stay as they are, with what is in them.
    std::ofstream(m_folder.File("games/a/keep.txt")) << "kept";
    CreateDirectoryRecursively(m_folder.File("games/"), "a/d");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.File("games/a/d")));
    EXPECT_EQ(testsupport::ReadText(m_folder.File("games/a/keep.txt")), "kept");
}

TEST_F(FileActionsTest, CreateDirectoryRecursivelyWithNoBaseCreatesAWholeAbsolutePath)
{
    const std::string saveFolder = m_folder.File("x/y/Bramblia/");
    CreateDirectoryRecursively("", saveFolder);
    EXPECT_TRUE(std::filesystem::is_directory(saveFolder));
}

TEST_F(FileActionsTest, CreateDirectoryAtPathWorksFromTheWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is put back before the final
    // check, which uses the folder's full path.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Path());

    EXPECT_TRUE(CreateDirectoryAtPath("relative"));
    // False covers a folder that already exists as well as a missing parent: unlike the recursive
    // call, this one makes a single level.
    EXPECT_FALSE(CreateDirectoryAtPath("relative"));
    EXPECT_FALSE(CreateDirectoryAtPath("missing/parent"));
    EXPECT_FALSE(CreateDirectoryAtPath(""));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.File("relative")));
}

TEST_F(FileActionsTest, AppendStringToFileCreatesThenAppendsBytesUnchanged)
{
    const std::string path = m_folder.File("out.txt");
    // Empty text counts as success but does not create the file.
    EXPECT_TRUE(AppendStringToFile("", path));
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(AppendStringToFile("one\r\n", path));
    // The explicit length keeps the zero byte and what follows it; a plain literal would stop
    // after "t". The five bytes of the first append and these four make the nine expected below.
    EXPECT_TRUE(AppendStringToFile(std::string("t\0o\n", 4), path));
    EXPECT_EQ(testsupport::ReadText(path), std::string("one\r\nt\0o\n", 9));

    EXPECT_FALSE(AppendStringToFile("lost", m_folder.File("missing/out.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing")));
}

TEST_F(FileActionsTest, RemoveFileDeletesInTheSaveFolderOrWhereNamed)
{
    std::filesystem::create_directory(m_folder.File("save"));
    std::ofstream(m_folder.File("save/log.txt")) << "old";
    std::ofstream(m_folder.File("elsewhere.txt")) << "old";

    RemoveFile("log.txt", true);
    RemoveFile(m_folder.File("elsewhere.txt"), false);
    RemoveFile("never-there.txt", true);

    EXPECT_FALSE(std::filesystem::exists(m_folder.File("save/log.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("elsewhere.txt")));
    EXPECT_EQ(m_system.DebugOutput().Text(), "") << "a missing file is not worth a log line";
}

TEST_F(FileActionsTest, RemoveFileLogsAFileItMayNotDelete)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may delete files in read-only folders";
    std::filesystem::create_directory(m_folder.File("save"));
    std::ofstream(m_folder.File("save/save.dat")) << "x";
    // Deleting a file needs write permission on its folder, not on the file, so the folder is what
    // becomes read-only.
    chmod(m_folder.File("save").c_str(), 0500);

    RemoveFile("save.dat", true);
    // Write permission returns before the checks, since nothing in the folder could be removed
    // without it.
    chmod(m_folder.File("save").c_str(), 0700);

    EXPECT_TRUE(std::filesystem::exists(m_folder.File("save/save.dat")));
    EXPECT_EQ(m_system.DebugOutput().Text(), "save.dat is read only\n");
}

}  // namespace
