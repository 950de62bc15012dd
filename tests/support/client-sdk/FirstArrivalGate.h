// Holds the first thread that arrives at a watched point of the library until the test releases it, or for at most
// a bound, so that a test that fails never leaves that thread waiting; later arrivals pass. The watches that stop a
// library thread between two steps (a call's end, a connection's end) are built on it.
#pragma once

#include "tests/support/client-sdk/ResultWaits.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cstest {

class FirstArrivalGate {
public:
    FirstArrivalGate() = default;
    FirstArrivalGate(const FirstArrivalGate&) = delete;
    FirstArrivalGate& operator=(const FirstArrivalGate&) = delete;

    // Called by the watched thread: the first caller stays until released.
    void arrive()
    {
        std::unique_lock lock(m_mutex);
        if (m_held)
            return;
        m_held = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, 2 * kWaitDeadline, [this] { return m_released; });
    }
    // True once a thread stands at the gate, false when `timeout` passed first.
    bool waitUntilHeld(std::chrono::milliseconds timeout = kWaitDeadline)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_held; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
};

}  // namespace cstest
