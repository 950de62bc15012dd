// The tree's path is compiled into this file alone: it differs between clones, and every file it reached
// would be compiled anew in each, none of them taken from the compile cache.
#include "tests/support/SourceFolder.h"

namespace testsupport {

const std::filesystem::path& SourceFolder()
{
    static const std::filesystem::path folder(BRAMBLIA_SOURCE_DIR);
    return folder;
}

}  // namespace testsupport
