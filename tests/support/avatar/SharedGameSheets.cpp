// The test program's shelf of the generated game folder's texture files; see SharedGameSheets.h.
#include "tests/support/avatar/SharedGameSheets.h"

#include "engine/renderer/TextureFileShelf.h"
#include "tests/support/game/GeneratedGameData.h"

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

SharedGameSheets::SharedGameSheets() { SetTextureFileShelf(&GameSheetsShelf()); }

SharedGameSheets::~SharedGameSheets() { SetTextureFileShelf(nullptr); }

}  // namespace testsupport
