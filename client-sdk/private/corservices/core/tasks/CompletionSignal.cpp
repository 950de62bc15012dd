// One process-wide condition on the monotonic clock for every waiting thread.
#include "corservices/core/tasks/CompletionSignal.h"

#include "corservices/core/threads/TimedWait.h"

namespace corservices {

CompletionSignal& CompletionSignal::instance()
{
    // Trivially destructible, so nothing is torn down at exit while a host thread may still wait.
    static CompletionSignal signal;
    return signal;
}

CompletionSignal::CompletionSignal()
    : m_waiters(0), m_mutex(PTHREAD_MUTEX_INITIALIZER), m_condition(), m_clock(CLOCK_MONOTONIC), m_watchStreak()
{
    if (initMonotonicCondition(m_condition))
        return;
    pthread_cond_init(&m_condition, nullptr);
    m_clock = CLOCK_REALTIME;
}

void CompletionSignal::notifyCompletion()
{
    if (m_waiters.load() == 0)
        return;
    // Taking the mutex orders this wake-up after a waiter's last look at its call.
    pthread_mutex_lock(&m_mutex);
    pthread_cond_broadcast(&m_condition);
    pthread_mutex_unlock(&m_mutex);
}

void CompletionSignal::waitLocked(std::uint64_t milliseconds)
{
    const timespec deadline = clockDeadlineAfter(m_clock, milliseconds);
    pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
}

}  // namespace corservices
