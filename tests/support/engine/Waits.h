// Waits of the game's tests on what runs in real time beside them: servers on threads of their own,
// the sound device, child processes. Each waits for its condition, with a deadline far beyond what a
// quiet machine needs, and says what it waited for when the deadline passes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class ManualClock;
}

namespace testsupport {

// Deadlines: a minute of real time for what a quiet machine does in milliseconds.
inline constexpr std::chrono::milliseconds kRealTimeDeadline{60000};

// Calls `poll` (which may service a connection) every millisecond until it returns true.
::testing::AssertionResult WaitInRealTime(const std::function<bool()>& poll, const std::string& what,
                                          std::chrono::milliseconds deadline = kRealTimeDeadline);

// Runs `frame` (an update of the code under test that leaves the clock alone) until `done` holds,
// first moving `clock` on by `stepMs` each time, but never ahead of the wall clock (FixedFrameStep):
// so no time-out of the code under test fires before as much real time has passed, while a thread's
// answer comes, however busy the machine. The deadline counts the stepped clock, hence is at least
// as long in real time.
::testing::AssertionResult RunPacedFramesUntil(platform::ManualClock& clock, uint32_t stepMs,
                                               const std::function<void()>& frame, const std::function<bool()>& done,
                                               const std::string& what,
                                               std::chrono::milliseconds deadline = kRealTimeDeadline);

}  // namespace testsupport
