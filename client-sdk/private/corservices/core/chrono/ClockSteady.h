// The library's monotonic clock, in nanoseconds, with the unit conversions its callers use for time-outs.
#pragma once

#include <corservices/core/chrono/TimePoint.h>

#include <cstdint>

namespace corservices {

class SteadyTimeSource;

class ClockSteady {
public:
    static const bool s_steady;

    static TimePoint<ClockSteady> getTime();
    static std::uint64_t getTimeNano();
    static std::uint64_t getTimeMilli();

    // Ticks per second of the source: the monotonic clock counts nanoseconds.
    static std::uint64_t getFrequency();

    static std::uint64_t getNanoFromMilli(std::uint64_t milliseconds);
    static std::uint64_t getNanoFromSeconds(std::uint32_t seconds);
    // Whole milliseconds and seconds, truncated; exact for every input.
    static std::uint64_t getMilliFromNano(std::uint64_t nanoseconds);
    static std::uint32_t getSecondsFromMilli(std::uint64_t milliseconds);
    static std::uint32_t getSecondsFromNano(std::uint64_t nanoseconds);

    // Replaces the system's monotonic clock by `source` for the whole process; null restores the system clock.
    // The source must outlive its installation.
    static void setTimeSource(const SteadyTimeSource* source);

    ClockSteady& operator=(const ClockSteady&) { return *this; }
    ClockSteady& operator=(ClockSteady&&) { return *this; }
};

}  // namespace corservices
