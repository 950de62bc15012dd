// Child processes with a bounded address space.
#include "tests/support/engine/MemoryLimit.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The process's virtual memory in bytes; 0 when it cannot be read.
size_t VirtualMemorySize()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmSize:"))
            return static_cast<size_t>(std::stoull(line.substr(7))) * 1024;
    }
    return 0;
}

}  // namespace

bool RunWithMemoryHeadroom(size_t headroom, const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Measured in the child after the fork, so the headroom counts from what this process
        // already has mapped.
        const size_t size = VirtualMemorySize();
        const rlimit limit{size + headroom, RLIM_INFINITY};
        if (size == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(2);
        // _Exit skips the exit handlers and static destructors inherited from the parent, which
        // must not run a second time here.
        std::_Exit(body() ? 0 : 1);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child's status is collected.
    while (waitpid(child, &status, 0) < 0) {
    }
    // A child killed by a signal counts as false, as does one that could not set its limit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
