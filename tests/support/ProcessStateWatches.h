// The process-wide state a test binary watches: what the code under test keeps beyond any one object's life (an
// installed window system, a switched shortcut, a singleton's records) and what the process itself keeps
// (ProcessOwnState.h), each read as text (a list, an item a line), so that what a test leaves changed for the tests
// after it shows as a difference of two readings (ProcessStateListener.h).
//
// A reading must not change what it reads nor make what is not made yet where making it does more than a default
// construction would (no loading, no application needed).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct WatchedState {
    // What the state is, as its owner names it ("window system (AppWindowSystem.h)").
    std::string name;
    // Its value as text: a pointer's address, a switch's setting, a list's length.
    std::function<std::string()> read;
    // What puts it back, for the failure's message ("SetAppWindowSystem(nullptr)").
    std::string restoredBy;
    // Keeps the state's value and returns what puts that value back (KeptProcessState); none where a fixture
    // cannot put it back.
    std::function<std::function<void()>()> keep{};
    // Whether the state may take a moment to come back by itself after a test put it back (a thread it joined is
    // still listed while the kernel ends it): a difference is read again until it is gone, for a while.
    bool settles = false;
};

// Adds `states` to the binary's watch list; a static initialiser of a watch list calls it (the registration runs
// before main, which installs the listener).
bool WatchProcessState(std::vector<WatchedState> states);
const std::vector<WatchedState>& WatchedProcessState();

// The keeper of a state that a setter puts back: `get` reads its value, `set` gives it back.
template <typename Get, typename Set>
std::function<std::function<void()>()> KeptBy(Get get, Set set)
{
    return [get, set] { return [value = get(), set] { set(value); }; };
}

// A pointer's reading: "none" for null, its address otherwise.
std::string PointerReading(const void* pointer);
inline std::string SwitchReading(bool on) { return on ? "on" : "off"; }

}  // namespace testsupport
