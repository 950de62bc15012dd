// The game folder the build generated for the tests (tools/gamedata): tests that draw or load the client's own
// files copy it into their program folder instead of running the generator in every test.
#pragma once

#include <filesystem>
#include <initializer_list>

namespace testsupport {

// Copies every generated file into `folder`, replacing files of the same name; false (with a test failure naming
// the reason) when the folder cannot be copied.
bool CopyGeneratedGameData(const std::filesystem::path& folder);
// Copies the generated files `relativePaths` (each relative to the game folder) into the same places under
// `folder`; false (with a test failure) when one cannot be copied.
bool CopyGeneratedGameFiles(const std::filesystem::path& folder, std::initializer_list<const char*> relativePaths);

}  // namespace testsupport
