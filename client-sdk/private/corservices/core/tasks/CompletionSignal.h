// Wakes the threads that wait on calls: a thread blocked in AsyncResultBase::wait sleeps in bounded passes, and a
// pass ends early when any call completes, so a waiter sees its call's completion at once instead of at the end
// of its pass. Completing a call costs one atomic read while nobody waits.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

#include <pthread.h>

namespace corservices {

class CompletionSignal {
public:
    static CompletionSignal& instance();

    // Blocks up to `milliseconds` unless `stillWaiting` already answers false; returns early when a call
    // completes. `stillWaiting` is asked after this thread has become visible to notifyCompletion, so a
    // completion that it misses wakes the wait.
    template <class Predicate>
    void waitPass(std::uint64_t milliseconds, Predicate stillWaiting)
    {
        m_waiters.fetch_add(1);
        pthread_mutex_lock(&m_mutex);
        if (stillWaiting())
            waitLocked(milliseconds);
        pthread_mutex_unlock(&m_mutex);
        m_waiters.fetch_sub(1);
    }

    // Called after a call's state has become final.
    void notifyCompletion();

private:
    CompletionSignal();
    void waitLocked(std::uint64_t milliseconds);

    std::atomic<std::uint32_t> m_waiters;
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    // The clock of the condition's deadlines: monotonic unless the system refused it.
    clockid_t m_clock;
};

}  // namespace corservices
