// The pieces of the library's timed waits on POSIX threads: absolute deadlines and conditions that time out on
// the monotonic clock, so a change of the wall clock neither shortens nor stretches a wait.
#pragma once

#include <cstdint>
#include <ctime>

#include <pthread.h>

namespace corservices {

// Milliseconds of this value or more wait without limit, in every timed wait of the library's threads.
inline constexpr std::uint64_t WaitWithoutLimit = 0xFFFFFFFFu;

// The time `milliseconds` from now on `clock`.
timespec clockDeadlineAfter(clockid_t clock, std::uint64_t milliseconds);

// Initialises `condition` for waits with deadlines on CLOCK_MONOTONIC; false when the system refused.
bool initMonotonicCondition(pthread_cond_t& condition);

}  // namespace corservices
