// Runs tests of this test binary alone in a child process, for the checks whose failure ends or marks a whole
// process: the child starts the binary again with a filter (and its disabled tests), in a folder of its own (its
// working folder and its BRAMBLIA_TEST_TMP), with variables added to the environment; what it printed and how it
// ended come back.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildRun {
    // The child did not end with status 0.
    bool failed = false;
    std::string output;
};

ChildRun RunThisBinaryAlone(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace testsupport
