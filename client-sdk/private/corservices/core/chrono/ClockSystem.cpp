// Wall-clock readings from the runtime's calendar time, and anchored readings advanced by the steady clock.
#include "corservices/core/chrono/ClockSystem.h"

namespace corservices {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1000000000u;

// Drops the fraction of the second; getTimeNanoComponent gives that part.
time_t toSeconds(const TimePoint<ClockSystem>& t)
{
    return time_t(t.getTimeSinceOrigin().getCount() / kNanosecondsPerSecond);
}

// `convert` is localtime_r or gmtime_r, which write into the caller's tm instead of a shared
// static one. On failure a fresh tm is returned, so nothing half-written gets out.
tm breakDown(time_t seconds, tm* (*convert)(const time_t*, tm*))
{
    tm components{};
    if (convert(&seconds, &components) == nullptr) {
        return tm{};
    }
    return components;
}

}  // namespace

const bool ClockSystem::s_steady = false;

// The anchor comes from getTime, so it starts on a whole second.
ClockSystem::ClockSystem() : ClockSystem(getTime()) {}

ClockSystem::ClockSystem(const TimePoint<ClockSystem>& base) : m_steadyAtBase(ClockSteady::getTime()), m_base(base) {}

// time() counts whole seconds, so the result is a multiple of 1000000000 and can repeat or, when
// the system time is set back, decrease.
TimePoint<ClockSystem> ClockSystem::getTime()
{
    return TimePoint<ClockSystem>(NanoDuration(std::uint64_t(time(nullptr)) * kNanosecondsPerSecond));
}

std::uint64_t ClockSystem::getTimeNano()
{
    return getTime().getTimeSinceOrigin().getCount();
}

// The unit of the counts, not their resolution: getTime still moves in steps of a full second.
std::uint64_t ClockSystem::getFrequency()
{
    return kNanosecondsPerSecond;
}

// With a base of 1000 s, taken when the steady clock read 5 s, a steady reading of 7.5 s gives
// 1002.5 s. Later changes to the system time do not affect it.
TimePoint<ClockSystem> ClockSystem::getTimeHD() const
{
    // Integer arithmetic: a double would round today's nanosecond counts to a quarter of a microsecond.
    const NanoDuration elapsed = (ClockSteady::getTime() - m_steadyAtBase).getTimeSinceOrigin();
    return m_base + elapsed;
}

// For 2500000000 ns this is 500000000.
std::uint64_t ClockSystem::getTimeNanoComponent(const TimePoint<ClockSystem>& t) const
{
    return t.getTimeSinceOrigin().getCount() % kNanosecondsPerSecond;
}

tm ClockSystem::getLocalTimeComponents(const TimePoint<ClockSystem>& t)
{
    return breakDown(toSeconds(t), localtime_r);
}

tm ClockSystem::getLocalTimeComponents()
{
    return breakDown(time(nullptr), localtime_r);
}

// Uses nothing of the instance: tm has no field below the second, so the result equals the static
// breakdown.
tm ClockSystem::getLocalTimeComponentsHD(const TimePoint<ClockSystem>& t) const
{
    return getLocalTimeComponents(t);
}

tm ClockSystem::getUniversalTimeComponents(const TimePoint<ClockSystem>& t)
{
    return breakDown(toSeconds(t), gmtime_r);
}

tm ClockSystem::getUniversalTimeComponents()
{
    return breakDown(time(nullptr), gmtime_r);
}

}  // namespace corservices
