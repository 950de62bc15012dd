// The generated game folder's path, which lies in the build folder, has this file to itself for the reason
// tests/support/SourceFolder.cpp gives.
#include "tests/support/game/GeneratedGameData.h"

namespace testsupport {

const std::filesystem::path& GeneratedGameDataFolder()
{
    static const std::filesystem::path folder(BRAMBLIA_TEST_GAME_DATA);
    return folder;
}

}  // namespace testsupport
