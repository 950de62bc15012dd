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
// Fills `folder` as CopyGeneratedGameData does, with hard links to the generated files where it can (a copy where
// the folder lies on another file system): the folder is some 150 MB, which a fixture of every avatar drawing test
// would otherwise write and delete again. For tests that only read and remove the game's files; one that writes
// over a file there must first remove it, as RenderTest::WriteProgramFile does, or it writes into the shared one.
bool LinkGeneratedGameData(const std::filesystem::path& folder);
// Fills `folder` as LinkGeneratedGameData does, with symbolic links to the generated folders (to the files, in a
// folder `folder` already has), so the program reads the generated files themselves: a handful of links made and
// removed by each test in place of some 900 hard links. Only for a lab whose tests write and remove no game file
// (through a link, that would change the generated folder for every later test); false (with a test failure naming
// the reason) when a link cannot be made.
bool LinkGeneratedGameFolders(const std::filesystem::path& folder);
// Copies one generated file (a name relative to the game folder, such as "game/particles.hxtex") into
// the same place under `folder`; false when the generator wrote no such file.
bool CopyGeneratedGameFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace testsupport
