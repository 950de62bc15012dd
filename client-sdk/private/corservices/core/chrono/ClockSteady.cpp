// The monotonic clock: the system's CLOCK_MONOTONIC in nanoseconds unless a test has installed its own source.
#include "corservices/core/chrono/ClockSteady.h"

#include "corservices/core/chrono/SteadyTimeSource.h"

#include <atomic>
#include <ctime>

namespace corservices {

namespace {

// Null means the system clock. The installed source is not owned here.
std::atomic<const SteadyTimeSource*> s_timeSource{nullptr};

// Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
std::uint64_t readMonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
}

}  // namespace

const bool ClockSteady::s_steady = true;

TimePoint<ClockSteady> ClockSteady::getTime()
{
    return TimePoint<ClockSteady>(NanoDuration(getTimeNano()));
}

// Every other reading of this class goes through here, so an installed source drives them all. The
// pointer is loaded once, so a concurrent setTimeSource cannot turn it null between the test and
// the call.
std::uint64_t ClockSteady::getTimeNano()
{
    const SteadyTimeSource* source = s_timeSource.load();
    return source != nullptr ? source->readNanoseconds() : readMonotonicNanoseconds();
}

std::uint64_t ClockSteady::getTimeMilli()
{
    return getTimeNano() / 1000000u;
}

std::uint64_t ClockSteady::getFrequency()
{
    return 1000000000u;
}

std::uint64_t ClockSteady::getNanoFromMilli(std::uint64_t milliseconds)
{
    return milliseconds * 1000000u;
}

// 3 s becomes 3000000, then 3000000000 ns. The product is 64-bit and holds even the largest 32-bit
// count of seconds.
std::uint64_t ClockSteady::getNanoFromSeconds(std::uint32_t seconds)
{
    return getNanoFromMilli(seconds) * 1000u;
}

std::uint64_t ClockSteady::getMilliFromNano(std::uint64_t nanoseconds)
{
    return nanoseconds / 1000000u;
}

std::uint32_t ClockSteady::getSecondsFromMilli(std::uint64_t milliseconds)
{
    return std::uint32_t(milliseconds / 1000u);
}

// Truncating twice loses nothing against one division: 1999999999 ns is 1999 ms, then 1 s.
std::uint32_t ClockSteady::getSecondsFromNano(std::uint64_t nanoseconds)
{
    return getSecondsFromMilli(getMilliFromNano(nanoseconds));
}

// Readings from different sources have unrelated origins, so anchors and stopwatches started
// before a switch should not be read across it.
void ClockSteady::setTimeSource(const SteadyTimeSource* source)
{
    s_timeSource.store(source);
}

}  // namespace corservices
