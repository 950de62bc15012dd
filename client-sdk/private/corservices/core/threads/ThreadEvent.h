// The library's named auto-reset event: set() wakes one waiter, or the next one to come when nobody waits, and
// the wake-up consumes the event. Created not set.
#pragma once

#include "corservices/core/threads/TimedWait.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

#include <pthread.h>

namespace corservices {

class ThreadEvent : public RootObject {
public:
    // Milliseconds of this value or more wait without limit.
    static constexpr std::uint64_t kWaitInfinite = WaitWithoutLimit;

    explicit ThreadEvent(const char* name);
    ~ThreadEvent();
    ThreadEvent(const ThreadEvent&) = delete;
    ThreadEvent& operator=(const ThreadEvent&) = delete;

    // May be called from any thread; true unless the event could not be made.
    bool set();
    // True when the event was set (and is now reset), false when the time ran out first.
    bool wait(std::uint64_t milliseconds);
    void reset();
    const String& getName() const { return m_name; }

private:
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    bool m_signalled;
    bool m_valid;
    String m_name;
};

}  // namespace corservices
