/*
 * Fills a test's program folder from the one generated game folder: by a full copy, by a hard link
 * for each file, by symbolic links placed as high in the tree as the target allows, or by copying
 * a single named file. The functions share no state beyond that source folder. They use the
 * error_code forms of std::filesystem, so file errors do not arrive as exceptions.
 */
#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <system_error>

namespace testsupport {

namespace {

// Links each entry of `from` into `to`: a folder `to` already has is linked into entry by entry, a file of the same
// name is replaced, as LinkGeneratedGameData does.
void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    for (std::filesystem::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path target = to / it->path().filename();
        const std::filesystem::file_status there = std::filesystem::symlink_status(target, error);
        // A missing target is the normal case in a fresh folder, yet symlink_status may set the
        // error as well as return not_found, so it is cleared before the check below.
        if (there.type() == std::filesystem::file_type::not_found)
            error.clear();
        if (error)
            return;
        // symlink_status does not follow links, so a folder that is itself a link from an earlier
        // call is replaced, not entered; entering it would put links into the generated folder.
        if (std::filesystem::is_directory(there) && it->is_directory(error)) {
            LinkEntries(it->path(), target, error);
            continue;
        }
        std::filesystem::remove(target, error);
        if (!error)
            std::filesystem::create_symlink(it->path(), target, error);
    }
}

}  // namespace

bool CopyGeneratedGameData(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::copy(GeneratedGameDataFolder(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    EXPECT_FALSE(error) << "copying the generated game folder " << GeneratedGameDataFolder() << " into " << folder
                        << ": " << error.message();
    return !error;
}

bool LinkGeneratedGameData(const std::filesystem::path& folder)
{
    const std::filesystem::path& from = GeneratedGameDataFolder();
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        // The iterator gives a folder before its contents, so a file's parent is handled first. An
        // entry game/particles.hxtex below the generated folder becomes game/particles.hxtex below
        // `folder`.
        const std::filesystem::path to = folder / it->path().lexically_relative(from);
        if (it->is_directory(error)) {
            std::filesystem::create_directories(to, error);
            continue;
        }
        // create_hard_link fails on a name already taken; remove drops just that name, and other
        // hard links to the same file keep its contents.
        std::filesystem::remove(to, error);
        if (!error)
            std::filesystem::create_hard_link(it->path(), to, error);
        if (error == std::errc::cross_device_link) {
            error.clear();
            std::filesystem::copy_file(it->path(), to, error);
        }
    }
    EXPECT_FALSE(error) << "linking the generated game folder " << from << " into " << folder << ": "
                        << error.message();
    return !error;
}

bool LinkGeneratedGameFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    LinkEntries(GeneratedGameDataFolder(), folder, error);
    EXPECT_FALSE(error) << "linking the generated game folder " << GeneratedGameDataFolder() << " into " << folder
                        << ": " << error.message();
    return !error;
}

bool CopyGeneratedGameFile(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path from = GeneratedGameDataFolder() / name;
    const std::filesystem::path to = folder / name;
    std::error_code error;
    // The folder is made before the source is looked at, so a missing source still leaves it
    // behind. No test failure is recorded here: the caller has to check the result.
    std::filesystem::create_directories(to.parent_path(), error);
    if (!error)
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

}  // namespace testsupport
