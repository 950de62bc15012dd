// The build folder's path is compiled into this file alone: it differs between clones, and every file it reached
// would be compiled anew in each, none of them taken from the compile cache.
#include "tests/support/game/GeneratedGameData.h"

namespace testsupport {

const std::filesystem::path& GeneratedGameDataFolder()
{
    static const std::filesystem::path folder(BRAMBLIA_TEST_GAME_DATA);
    return folder;
}

}  // namespace testsupport
