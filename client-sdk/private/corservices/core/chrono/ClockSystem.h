// Wall-clock time as nanoseconds since 1970-01-01T00:00:00 UTC. The static reading has one-second resolution; an
// instance is anchored at a chosen time and advanced by the steady clock ("HD" readings).
#pragma once

#include <corservices/core/chrono/TimePoint.h>

#include "corservices/core/chrono/ClockSteady.h"

#include <cstdint>
#include <ctime>

namespace corservices {

class ClockSystem {
public:
    static const bool s_steady;

    // Anchored at the current system time.
    ClockSystem();
    // Anchored at `base`: the instance reads `base` now and advances with the steady clock.
    explicit ClockSystem(const TimePoint<ClockSystem>& base);

    static TimePoint<ClockSystem> getTime();
    static std::uint64_t getTimeNano();
    static std::uint64_t getFrequency();

    TimePoint<ClockSystem> getTimeHD() const;
    // The nanoseconds within the second of `t`.
    std::uint64_t getTimeNanoComponent(const TimePoint<ClockSystem>& t) const;

    // Calendar breakdowns to the second; a time the runtime cannot convert gives an all-zero tm.
    static tm getLocalTimeComponents(const TimePoint<ClockSystem>& t);
    static tm getLocalTimeComponents();
    tm getLocalTimeComponentsHD(const TimePoint<ClockSystem>& t) const;
    static tm getUniversalTimeComponents(const TimePoint<ClockSystem>& t);
    static tm getUniversalTimeComponents();

private:
    TimePoint<ClockSteady> m_steadyAtBase;
    TimePoint<ClockSystem> m_base;
};

}  // namespace corservices
