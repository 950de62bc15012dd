// A point in time of one clock, as the nanoseconds since that clock's origin. Points of different clocks are
// different types and never mix.
#pragma once

#include <corservices/core/chrono/Duration.h>

namespace corservices {

template <class Clock, class Dur = NanoDuration>
class TimePoint {
public:
    using duration = Dur;

    constexpr TimePoint() = default;
    constexpr explicit TimePoint(const Dur& sinceOrigin) : m_sinceOrigin(sinceOrigin) {}

    constexpr Dur getTimeSinceOrigin() const { return m_sinceOrigin; }

private:
    Dur m_sinceOrigin;
};

// The point `d` after `t`, wrapping modulo 2^64 like the unsigned count it is.
template <class Clock, class Dur>
constexpr TimePoint<Clock, Dur> operator+(const TimePoint<Clock, Dur>& t, const Dur& d)
{
    return TimePoint<Clock, Dur>(Dur(t.getTimeSinceOrigin().getCount() + d.getCount()));
}

// The distance from `b` to `a` as a point of the same clock; when `b` is later than `a` the count wraps to a very
// large value, so callers subtract the earlier point from the later one.
template <class Clock, class Dur>
constexpr TimePoint<Clock, Dur> operator-(const TimePoint<Clock, Dur>& a, const TimePoint<Clock, Dur>& b)
{
    return TimePoint<Clock, Dur>(Dur(a.getTimeSinceOrigin().getCount() - b.getTimeSinceOrigin().getCount()));
}

}  // namespace corservices
