// The game folder the build's generator program wrote for the tests, shared by the pack's tests:
// the generator is slow, so every test copies this folder into its own program folder rather than
// writing the pack again.
#pragma once

#include "tests/support/game/GeneratedGameData.h"
#include "tools/gamedata/GameDataWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gamedatatest {

inline const GameDataFonts kDejaVuFonts{BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD};

inline const std::filesystem::path& GeneratedPack() { return testsupport::GeneratedGameDataFolder(); }

// Places the generated pack in `programFolder`, replacing what is there: as hard links where the
// file system allows (the pack is large and the tests only read it), as copies elsewhere.
inline void CopyGeneratedPack(const std::filesystem::path& programFolder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedPack())) {
        const std::filesystem::path target = programFolder / std::filesystem::relative(entry.path(), GeneratedPack());
        if (entry.is_directory()) {
            std::filesystem::create_directories(target);
            continue;
        }
        std::filesystem::remove(target);
        std::error_code linkError;
        std::filesystem::create_hard_link(entry.path(), target, linkError);
        if (linkError)
            std::filesystem::copy_file(entry.path(), target);
    }
}

}  // namespace gamedatatest
