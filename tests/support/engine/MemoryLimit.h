// Running a piece of code in a child process that can take only a little more memory than it has,
// to see how the code under test copes when an allocation fails. The address sanitizer reserves
// the whole address space up front, so such a limit cannot work under it: tests skip then.
#pragma once

#include <cstddef>
#include <functional>

namespace testsupport {

// Runs `body` in a forked child whose address space may grow by at most `headroom` bytes, and
// returns whether the body returned true there. The parent's state is untouched.
bool RunWithMemoryHeadroom(size_t headroom, const std::function<bool()>& body);

}  // namespace testsupport
