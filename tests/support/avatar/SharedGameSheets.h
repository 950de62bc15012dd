// The generated game folder's texture files, read and decoded once in a test program and shared by every avatar
// drawing test after it (engine/renderer/TextureFileShelf.h): the lab links the folder into each test's program
// folder (LinkGeneratedGameData) and only reads it, so the sheets one test decoded are the ones the next would
// decode again. A file a test writes into its program folder replaces the link, and is read as written. Installed
// for as long as it lives.
#pragma once

namespace testsupport {

class SharedGameSheets {
public:
    SharedGameSheets();
    ~SharedGameSheets();
    SharedGameSheets(const SharedGameSheets&) = delete;
    SharedGameSheets& operator=(const SharedGameSheets&) = delete;
};

}  // namespace testsupport
