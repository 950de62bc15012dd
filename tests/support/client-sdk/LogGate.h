// Holds the library's thread at one of its log lines, so that a test can act while that thread stands exactly
// there (a cancel landing in the middle of a job's step, for instance).
#pragma once

#include "tests/support/client-sdk/ResultWaits.h"

#include <chrono>
#include <memory>
#include <string>

namespace cstest {

class LogGate {
public:
    // From now on the first line that holds `part` stops the thread that logs it until open(), or for at most
    // `longestHold`, so that a test that fails never leaves the library's thread waiting.
    explicit LogGate(std::string part, std::chrono::milliseconds longestHold = 2 * kWaitDeadline);
    // Opens the gate and stops watching the log.
    ~LogGate();
    LogGate(const LogGate&) = delete;
    LogGate& operator=(const LogGate&) = delete;

    // True once a thread stands at the line, false when `timeout` passed first.
    bool waitUntilReached(std::chrono::milliseconds timeout = kWaitDeadline);
    void open();

private:
    struct State;
    // Shared with the log hook, which a logging thread may still hold after the gate is gone.
    std::shared_ptr<State> m_state;
};

}  // namespace cstest
