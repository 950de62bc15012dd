// Reading and writing whole files in tests, to place inputs and check what the code under test wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

// Writes `bytes` to the file `path`, replacing it; throws when it cannot.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
