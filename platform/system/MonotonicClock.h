// The real clocks: the monotonic clock in nanoseconds for the counter, the boot-time clock (which
// keeps counting through suspend) for the tick count, the real-time clock for the wall clock.
#pragma once

#include "platform/system/ISystemClock.h"

namespace platform {

class MonotonicClock final : public ISystemClock {
public:
    int64_t PerformanceCount() const override;
    int64_t PerformanceFrequency() const override;
    uint32_t TickCountMs() const override;
    int64_t WallClockMs() const override;
};

}  // namespace platform
