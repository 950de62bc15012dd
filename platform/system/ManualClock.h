// The headless clocks: they stand still until the test moves them, so timing code gives the same
// results on every run.
#pragma once

#include "platform/system/ISystemClock.h"

namespace platform {

class ManualClock final : public ISystemClock {
public:
    // A frequency that is not 1000 per second keeps callers honest about converting counts.
    static constexpr int64_t kDefaultFrequency = 10000000;

    explicit ManualClock(int64_t frequency = kDefaultFrequency);

    int64_t PerformanceCount() const override { return m_count; }
    int64_t PerformanceFrequency() const override { return m_frequency; }
    uint32_t TickCountMs() const override { return m_tickCountMs; }
    int64_t WallClockMs() const override { return m_wallClockMs; }

    // Moves the clocks forward by whole milliseconds, the wall clock with them.
    void AdvanceMs(uint32_t milliseconds);
    // Moves only the performance counter, by raw counts (for sub-millisecond steps).
    void AdvanceCount(int64_t counts) { m_count += counts; }
    void SetTickCountMs(uint32_t milliseconds) { m_tickCountMs = milliseconds; }
    // Sets the wall clock, forward or back, as a user may.
    void SetWallClockMs(int64_t milliseconds) { m_wallClockMs = milliseconds; }

private:
    int64_t m_frequency;
    int64_t m_count = 0;
    uint32_t m_tickCountMs = 0;
    // 2014-01-01 00:00:00 UTC, the headless local time's moment, until a test says otherwise.
    int64_t m_wallClockMs = 1388534400000;
};

}  // namespace platform
