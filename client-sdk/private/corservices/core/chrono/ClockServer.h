// The services' clock: it runs from 0 until the first valid server time is known, then follows the server's time
// with the steady clock. One per library instance. Readers on any thread may read it while it synchronises.
#pragma once

#include <corservices/core/chrono/TimePoint.h>
#include <corservices/core/types/DateTime.h>

#include "corservices/core/chrono/ClockSystem.h"

#include <atomic>

namespace corservices {

class ClockServer {
public:
    ClockServer();
    ~ClockServer();
    ClockServer(const ClockServer&) = delete;
    ClockServer& operator=(const ClockServer&) = delete;

    // Before synchronisation: the time since this clock was built, counted from 1970-01-01T00:00:00 UTC. After it:
    // the server's time plus the steady time since the synchronisation.
    TimePoint<ClockSystem> getTime() const;
    bool isTimeSync() const;
    // The reading just before the synchronisation; asking before it is reported as a failed check (and gives 0).
    const TimePoint<ClockSystem>& getTimePointBeforeSync() const;

    // Re-anchors the clock on the server's time, once: a later call, or a server time that is not valid, changes
    // nothing and gives false.
    bool syncTime(const DateTime& serverTime);

private:
    std::atomic<ClockSystem*> m_clock;
    // The anchor replaced by the synchronisation, kept until the server clock goes, for readers that loaded it just
    // before the replacement.
    ClockSystem* m_clockBeforeSync;
    TimePoint<ClockSystem> m_timePointBeforeSync;
    std::atomic<bool> m_syncStarted;
    std::atomic<bool> m_synced;
};

}  // namespace corservices
