// The game folder written once per test program and shared by the pack's tests: the generator is the
// slow part of each, so every test copies this folder into its own program folder rather than
// writing the pack again.
#pragma once

#include "tests/support/TempDir.h"
#include "tools/gamedata/GameDataWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gamedatatest {

inline const GameDataFonts kDejaVuFonts{BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD};

// The folder the generator wrote (the first call writes it).
inline const std::filesystem::path& GeneratedPack()
{
    static const testsupport::TempDir folder;
    static const bool written = WriteGameData(folder.Path(), kDejaVuFonts);
    EXPECT_TRUE(written);
    return folder.Path();
}

// Places the generated pack in `programFolder`.
inline void CopyGeneratedPack(const std::filesystem::path& programFolder)
{
    std::filesystem::copy(GeneratedPack(), programFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace gamedatatest
