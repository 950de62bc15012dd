// The machine's clocks as the engine reads them: a high-resolution counter for frame timing, a
// millisecond count since the system started, and the wall clock. Behind an interface so tests can drive time.
#pragma once

#include <cstdint>

namespace platform {

class ISystemClock {
public:
    virtual ~ISystemClock() = default;

    // A monotonic count that advances PerformanceFrequency() times a second.
    virtual int64_t PerformanceCount() const = 0;
    virtual int64_t PerformanceFrequency() const = 0;
    // Milliseconds since the system started; wraps after about 49.7 days.
    virtual uint32_t TickCountMs() const = 0;
    // Milliseconds since 1970 by the wall clock: it outlasts the process (and a reboot), and the user
    // may set it back.
    virtual int64_t WallClockMs() const = 0;
};

}  // namespace platform
