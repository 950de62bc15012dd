// Wakes the threads that wait on calls: a thread blocked in AsyncResultBase::wait sleeps in bounded passes, and a
// pass ends early when any call completes, so a waiter sees its call's completion at once instead of at the end
// of its pass. Completing a call costs one atomic read while nobody waits. A call served from memory or by a nearby
// server often completes within a fraction of a millisecond, so a pass first watches its call for that long and
// sees such a completion without being woken (see BriefWatch.h).
#pragma once

#include "corservices/core/threads/BriefWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

#include <pthread.h>

namespace corservices {

class CompletionSignal {
public:
    static CompletionSignal& instance();

    // The longest pass of a wait on a call: a waiter looks at its deadline and its dispatch between passes.
    static constexpr std::uint64_t kPassMilliseconds = 10;

    // Blocks up to `milliseconds` unless `stillWaiting` already answers false; returns early when a call
    // completes. Before it sleeps, it watches `stillWaiting` for a short while when `watchFirst` (what is waited
    // for moves on another thread) and the last watches did not all run out. The last look before the sleep is
    // taken after this thread has become visible to notifyCompletion, so a completion that it misses wakes the
    // wait.
    template <class Predicate>
    void waitPass(std::uint64_t milliseconds, bool watchFirst, Predicate stillWaiting)
    {
        const auto done = [&stillWaiting] { return !stillWaiting(); };
        const auto watch = std::min<std::chrono::nanoseconds>(kWatch, std::chrono::milliseconds(milliseconds));
        const auto start = std::chrono::steady_clock::now();
        if (watchFirst && m_watchStreak.isWorthWatching()) {
            const bool seen = watchBriefly(watch, done);
            m_watchStreak.record(seen);
            if (seen)
                return;
        }
        m_waiters.fetch_add(1);
        pthread_mutex_lock(&m_mutex);
        if (stillWaiting())
            waitLocked(milliseconds);
        pthread_mutex_unlock(&m_mutex);
        m_waiters.fetch_sub(1);
        if (watchFirst && !m_watchStreak.isWorthWatching() && done())
            m_watchStreak.record(std::chrono::steady_clock::now() - start <= watch);
    }

    // Called after a call's state has become final.
    void notifyCompletion();

private:
    static constexpr std::chrono::microseconds kWatch{250};

    CompletionSignal();
    void waitLocked(std::uint64_t milliseconds);

    std::atomic<std::uint32_t> m_waiters;
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    // The clock of the condition's deadlines: monotonic unless the system refused it.
    clockid_t m_clock;
    WatchStreak m_watchStreak;
};

}  // namespace corservices
