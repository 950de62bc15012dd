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

// How far the game's clock may run ahead of the real one while frames wait on a thread's answer. The time-outs that
// race such an answer on the game's tick count are an ENet connection's 10 s and an HTTP request's 25 s: leading by
// 5 s at most, each still leaves the answer seconds of real time, far beyond what a quiet machine needs, while
// the game's own delays (a reconnection's pause, a menu's wait) pass at the speed of the frames.
inline constexpr std::chrono::milliseconds kPacedClockLead{5000};

// Runs `frame` (an update of the code under test that leaves the clock alone) until `done` holds,
// first moving `clock` on by `stepMs` each time, never more than `lead` ahead of the real time since
// the call: no time-out of the code under test fires before the thread has had that time less the
// lead to answer, however busy the machine. The deadline counts the stepped clock. A test whose
// pictures depend on the frame in which the answer is read gives no lead: each frame then waits its
// step in real time, in which a loopback answer comes.
::testing::AssertionResult RunPacedFramesUntil(platform::ManualClock& clock, uint32_t stepMs,
                                               const std::function<void()>& frame, const std::function<bool()>& done,
                                               const std::string& what,
                                               std::chrono::milliseconds deadline = kRealTimeDeadline,
                                               std::chrono::milliseconds lead = kPacedClockLead);

}  // namespace testsupport
