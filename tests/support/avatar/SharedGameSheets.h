// The generated game folder's texture files, read and decoded once in a test program and shared by every avatar
// drawing test after it (engine/renderer/TextureFileShelf.h): the lab links the folder into each test's program
// folder (LinkGeneratedGameData) and only reads it, so the sheets one test decoded are the ones the next would
// decode again. A file a test writes into its program folder replaces the link, and is read as written. Installed
// for as long as it lives.
#pragma once

#include <filesystem>

namespace testsupport {

// Fills `folder` as LinkGeneratedGameData does, with symbolic links to the generated folders (to the files, in a
// folder `folder` already has), so the program reads the generated files themselves: a handful of links made and
// removed by each test in place of some 900 hard links. Only for a lab whose tests write and remove no game file
// (through a link, that would change the generated folder for every later test); false (with a test failure naming
// the reason) when a link cannot be made.
bool LinkGeneratedGameFolders(const std::filesystem::path& folder);

class SharedGameSheets {
public:
    SharedGameSheets();
    ~SharedGameSheets();
    SharedGameSheets(const SharedGameSheets&) = delete;
    SharedGameSheets& operator=(const SharedGameSheets&) = delete;
};

}  // namespace testsupport
