// The game folder the build generated for the tests (tools/gamedata): tests that draw or load the client's own
// files copy it into their program folder instead of running the generator in every test.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The folder itself, which the tests only read.
const std::filesystem::path& GeneratedGameDataFolder();
// Copies every generated file into `folder`, replacing files of the same name; false (with a test failure naming
// the reason) when the folder cannot be copied.
bool CopyGeneratedGameData(const std::filesystem::path& folder);
// Copies one generated file (a name relative to the game folder, such as "game/particles.hxtex") into
// the same place under `folder`; false when the generator wrote no such file.
bool CopyGeneratedGameFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace testsupport
