#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <system_error>

namespace testsupport {

bool CopyGeneratedGameData(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::copy(BRAMBLIA_TEST_GAME_DATA, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    EXPECT_FALSE(error) << "copying the generated game folder " << BRAMBLIA_TEST_GAME_DATA << " into " << folder
                        << ": " << error.message();
    return !error;
}

bool CopyGeneratedGameFiles(const std::filesystem::path& folder, std::initializer_list<const char*> relativePaths)
{
    for (const char* relative : relativePaths) {
        const std::filesystem::path target = folder / relative;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (!error)
            std::filesystem::copy_file(std::filesystem::path(BRAMBLIA_TEST_GAME_DATA) / relative, target,
                                       std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << "copying the generated " << relative << " into " << folder << ": " << error.message();
        if (error)
            return false;
    }
    return true;
}

}  // namespace testsupport
