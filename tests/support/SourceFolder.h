// The source tree the tests were built from, for what they read from it: reviewed pictures, the code a
// check goes through.
#pragma once

#include <filesystem>

namespace testsupport {

const std::filesystem::path& SourceFolder();

}  // namespace testsupport
