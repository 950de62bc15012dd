// The binary's list of watched process-wide state; see ProcessStateWatches.h.
#include "tests/support/ProcessStateWatches.h"

#include <cstdio>
#include <utility>

namespace testsupport {

namespace {

std::vector<WatchedState>& TheWatchList()
{
    // Built at the first call, so a static initialiser of another source file can register before
    // main without depending on the order in which files are initialised.
    static std::vector<WatchedState> states;
    return states;
}

}  // namespace

bool WatchProcessState(std::vector<WatchedState> states)
{
    // Lists add up over calls; a state passed twice is listed twice.
    for (WatchedState& state : states)
        TheWatchList().push_back(std::move(state));
    return true;
}

const std::vector<WatchedState>& WatchedProcessState() { return TheWatchList(); }

std::string PointerReading(const void* pointer)
{
    if (pointer == nullptr)
        return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

}  // namespace testsupport
