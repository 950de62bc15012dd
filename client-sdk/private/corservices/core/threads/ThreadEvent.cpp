// An auto-reset event over a mutex, a condition on the monotonic clock and a flag.
#include "corservices/core/threads/ThreadEvent.h"

#include "corservices/core/errors/SdkAssert.h"

#include <cerrno>

namespace corservices {

// The flag under the mutex is the event, and the condition only wakes a waiter. A set with nobody
// waiting is therefore kept for the next wait, and several sets before one wait count once. The
// constructor decides m_valid for good; without it, the other methods leave the mutex and
// condition alone.
ThreadEvent::ThreadEvent(const char* name) : m_mutex(), m_condition(), m_signalled(false), m_valid(false), m_name(name)
{
    const bool condition = initMonotonicCondition(m_condition);
    m_valid = condition && pthread_mutex_init(&m_mutex, nullptr) == 0;
    // Only the mutex failed, so the condition is undone here: the destructor skips an invalid
    // event.
    if (condition && !m_valid)
        pthread_cond_destroy(&m_condition);
    CORSERVICES_CHECK(m_valid, "Invalid Event", "m_handle->m_event != 0");
}

ThreadEvent::~ThreadEvent()
{
    if (!m_valid)
        return;
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool ThreadEvent::set()
{
    if (!m_valid)
        return false;
    pthread_mutex_lock(&m_mutex);
    m_signalled = true;
    pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return true;
}

void ThreadEvent::reset()
{
    if (!m_valid)
        return;
    pthread_mutex_lock(&m_mutex);
    m_signalled = false;
    pthread_mutex_unlock(&m_mutex);
}

bool ThreadEvent::wait(std::uint64_t milliseconds)
{
    CORSERVICES_CHECK(m_valid, "m_handle should not be null at this point.", "m_handle->m_event != 0");
    if (!m_valid)
        return false;
    pthread_mutex_lock(&m_mutex);
    int result = 0;
    if (milliseconds >= kWaitInfinite) {
        // Looped because a condition wait may return with the flag still unset.
        while (!m_signalled && result == 0)
            result = pthread_cond_wait(&m_condition, &m_mutex);
    } else {
        const timespec deadline = clockDeadlineAfter(CLOCK_MONOTONIC, milliseconds);
        while (!m_signalled && result == 0)
            result = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
    }
    // The flag decides, not the result: a set that arrives just as the time runs out still counts.
    const bool signalled = m_signalled;
    m_signalled = false;
    pthread_mutex_unlock(&m_mutex);
    CORSERVICES_CHECK(signalled || result == 0 || result == ETIMEDOUT,
                      "Unexpected returned value from WaitForSingleObject", "false");
    return signalled;
}

}  // namespace corservices
