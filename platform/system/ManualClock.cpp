/*
 * Advances stored counters by hand; milliseconds become counts through the frequency, so 3 ms at
 * 10000000 adds 30000.
 */
#include "platform/system/ManualClock.h"

namespace platform {

ManualClock::ManualClock(int64_t frequency) : m_frequency(frequency > 0 ? frequency : kDefaultFrequency) {}

void ManualClock::AdvanceMs(uint32_t milliseconds)
{
    m_count += static_cast<int64_t>(milliseconds) * m_frequency / 1000;
    m_tickCountMs += milliseconds;
    m_wallClockMs += milliseconds;
}

}  // namespace platform
