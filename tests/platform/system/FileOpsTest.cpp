// Deleting files and creating folders on the real file system.
#include "platform/system/FileOps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

namespace {

// Exercises file removal and folder creation in temporary folders and checks both the returned
// result and what is then on disk. Removal tells success, a missing file and a denied one apart,
// while creation gives a plain true or false.
TEST(FileOpsTest, RemoveFileTellsRemovedFromMissing)
{
    testsupport::TempDir temp;
    std::ofstream(temp.File("a.txt")) << "x";

    EXPECT_EQ(platform::RemoveFileAt(temp.File("a.txt")), platform::RemoveResult::Removed);
    EXPECT_FALSE(std::filesystem::exists(temp.File("a.txt")));
    EXPECT_EQ(platform::RemoveFileAt(temp.File("a.txt")), platform::RemoveResult::NotFound);
    // A missing parent folder and an empty path count as a missing file too.
    EXPECT_EQ(platform::RemoveFileAt(temp.File("no-folder/a.txt")), platform::RemoveResult::NotFound);
    EXPECT_EQ(platform::RemoveFileAt(""), platform::RemoveResult::NotFound);
}

TEST(FileOpsTest, RemoveFileInAReadOnlyFolderIsAccessDenied)
{
    // Permission bits do not hold the superuser back, so the removal would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may delete files in read-only folders";
    testsupport::TempDir temp;
    std::filesystem::create_directory(temp.File("locked"));
    std::ofstream(temp.File("locked/a.txt")) << "x";
    // Deleting needs write permission on the folder, not the file. Read and search stay allowed,
    // so the existence check below still works.
    chmod(temp.File("locked").c_str(), 0500);

    EXPECT_EQ(platform::RemoveFileAt(temp.File("locked/a.txt")), platform::RemoveResult::AccessDenied);
    EXPECT_TRUE(std::filesystem::exists(temp.File("locked/a.txt")));
    // Write permission is restored so that the folder's contents can be deleted again.
    chmod(temp.File("locked").c_str(), 0700);
}

TEST(FileOpsTest, CreateFolderIsTrueOnlyWhenItMadeTheFolder)
{
    testsupport::TempDir temp;
    EXPECT_TRUE(platform::CreateFolderAt(temp.File("new")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("new")));
    EXPECT_FALSE(platform::CreateFolderAt(temp.File("new")));
    EXPECT_TRUE(platform::CreateFolderAt(temp.File("with-slash") + "/"));
    // Just the last level is created, never a missing parent.
    EXPECT_FALSE(platform::CreateFolderAt(temp.File("missing/parent")));
    EXPECT_FALSE(platform::CreateFolderAt(""));
}

}  // namespace
