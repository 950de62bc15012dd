// A count of time units (nanoseconds for elapsed times and time points, milliseconds for configured time-outs).
// A plain value: no unit conversion, no checks; arithmetic on counts wraps as unsigned arithmetic does.
#pragma once

#include <corservices/core/chrono/Ratio.h>

#include <cstdint>

namespace corservices {

template <class Rep, class Period>
class Duration {
public:
    using rep = Rep;
    using period = Period;

    constexpr Duration() : m_count(0) {}
    constexpr explicit Duration(Rep count) : m_count(count) {}

    constexpr Rep getCount() const { return m_count; }

private:
    Rep m_count;
};

using NanoDuration = Duration<std::uint64_t, Ratio<1, 1000000000>>;
using MilliDuration = Duration<std::uint64_t, Ratio<1, 1000>>;

}  // namespace corservices
