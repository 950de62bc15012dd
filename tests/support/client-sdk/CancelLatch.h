// Holds a thread that cancels a running call between the two steps of the call's end (its job told, then the call
// read as cancelled), through the scheduler's cancel watch, so that a test can look at the call and its views as a
// host would in between.
#pragma once

#include "tests/support/client-sdk/FirstArrivalGate.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include "corservices/core/tasks/CancelWatch.h"

#include <chrono>
#include <string>

namespace corservices {
class Scheduler;
}

namespace cstest {

class CancelLatch : public corservices::CancelWatch {
public:
    // From now on the first cancel of a call described `description` stops at the latch until released, or for
    // at most a bound, so that a test that fails never leaves the cancelling thread waiting.
    CancelLatch(corservices::Scheduler& scheduler, std::string description);
    // Stops watching, releases and waits until the held thread left the latch.
    ~CancelLatch();
    CancelLatch(const CancelLatch&) = delete;
    CancelLatch& operator=(const CancelLatch&) = delete;

    // True once a cancelling thread stands at the latch, false when `timeout` passed first.
    bool waitUntilHeld(std::chrono::milliseconds timeout = kWaitDeadline) { return m_gate.waitUntilHeld(timeout); }
    void release() { m_gate.release(); }

private:
    void betweenJobAndCallEnd(const char* description) override;

    corservices::Scheduler& m_scheduler;
    const std::string m_description;
    FirstArrivalGate m_gate;
};

}  // namespace cstest
