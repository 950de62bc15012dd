// Where the steady clock reads its nanoseconds. The library reads the system's monotonic clock; a test installs
// its own source (ClockSteady::setTimeSource) to drive time-outs, caches and the scheduler without waiting.
#pragma once

#include <cstdint>

namespace corservices {

class SteadyTimeSource {
public:
    virtual ~SteadyTimeSource() = default;
    // Nanoseconds since an arbitrary fixed origin; never decreases.
    virtual std::uint64_t readNanoseconds() const = 0;
};

}  // namespace corservices
