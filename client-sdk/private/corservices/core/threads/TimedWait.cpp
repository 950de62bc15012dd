// Deadlines carried into the seconds, and monotonic conditions.
#include "corservices/core/threads/TimedWait.h"

namespace corservices {

// Turns a relative wait into an absolute deadline, and makes conditions that read theirs on the
// monotonic clock, so setting the system time does not stretch or cut a wait.
timespec clockDeadlineAfter(clockid_t clock, std::uint64_t milliseconds)
{
    constexpr long kNanosecondsPerSecond = 1000000000L;
    timespec deadline{};
    clock_gettime(clock, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // One carry is enough, as both parts are below a second: 1500 ms after 0.7 s gives 1 s and
    // 1200000000 ns, then 2 s and 200000000 ns.
    if (deadline.tv_nsec >= kNanosecondsPerSecond) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= kNanosecondsPerSecond;
    }
    return deadline;
}

bool initMonotonicCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    if (pthread_condattr_init(&attributes) != 0)
        return false;
    const bool made = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
                      pthread_cond_init(&condition, &attributes) == 0;
    pthread_condattr_destroy(&attributes);
    return made;
}

}  // namespace corservices
