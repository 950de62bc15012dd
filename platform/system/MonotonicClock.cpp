/*
 * Reads three kernel clocks through one nanosecond helper and scales each to the unit its caller
 * expects.
 */
#include "platform/system/MonotonicClock.h"

#include <ctime>

namespace platform {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int64_t ReadNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

int64_t MonotonicClock::PerformanceCount() const { return ReadNanoseconds(CLOCK_MONOTONIC); }

int64_t MonotonicClock::PerformanceFrequency() const { return kNanosecondsPerSecond; }

uint32_t MonotonicClock::TickCountMs() const
{
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days of uptime.
    return static_cast<uint32_t>(ReadNanoseconds(CLOCK_BOOTTIME) / 1000000);
}

int64_t MonotonicClock::WallClockMs() const { return ReadNanoseconds(CLOCK_REALTIME) / 1000000; }

}  // namespace platform
