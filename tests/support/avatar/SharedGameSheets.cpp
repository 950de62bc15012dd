// The test program's shelf of the generated game folder's texture files; see SharedGameSheets.h.
#include "tests/support/avatar/SharedGameSheets.h"

#include "engine/renderer/TextureFileShelf.h"
#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace testsupport {

namespace {

// The files of the generated folder, by device and inode: its links in the tests' program folders are the same
// files.
std::set<std::pair<uint64_t, uint64_t>> GeneratedGameFiles()
{
    std::set<std::pair<uint64_t, uint64_t>> files;
    std::error_code error;
    const std::filesystem::path& folder = GeneratedGameDataFolder();
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const FileStamp stamp = GetFileStamp(it->path().string());
        if (stamp.exists)
            files.insert({stamp.device, stamp.inode});
    }
    return files;
}

TextureFileShelf& GameSheetsShelf()
{
    static const std::set<std::pair<uint64_t, uint64_t>> generated = GeneratedGameFiles();
    static TextureFileShelf shelf(
        [](const FileStamp& stamp) { return generated.count({stamp.device, stamp.inode}) != 0; });
    return shelf;
}

}  // namespace

namespace {

// Links each entry of `from` into `to`: a folder `to` already has is linked into entry by entry, a file of the same
// name is replaced, as LinkGeneratedGameData does.
void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    for (std::filesystem::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path target = to / it->path().filename();
        const std::filesystem::file_status there = std::filesystem::symlink_status(target, error);
        if (there.type() == std::filesystem::file_type::not_found)
            error.clear();
        if (error)
            return;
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

bool LinkGeneratedGameFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    LinkEntries(GeneratedGameDataFolder(), folder, error);
    EXPECT_FALSE(error) << "linking the generated game folder " << GeneratedGameDataFolder() << " into " << folder
                        << ": " << error.message();
    return !error;
}

SharedGameSheets::SharedGameSheets() { SetTextureFileShelf(&GameSheetsShelf()); }

SharedGameSheets::~SharedGameSheets() { SetTextureFileShelf(nullptr); }

}  // namespace testsupport
