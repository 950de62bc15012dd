// The game folder the build generated for the tests (tools/gamedata): tests that draw or load the client's own
// files copy it into their program folder instead of running the generator in every test.
#pragma once

#include <filesystem>

namespace testsupport {

// The folder itself, which the tests only read.
const std::filesystem::path& GeneratedGameDataFolder();
// Copies every generated file into `folder`, replacing files of the same name; false (with a test failure naming
// the reason) when the folder cannot be copied.
bool CopyGeneratedGameData(const std::filesystem::path& folder);

}  // namespace testsupport
