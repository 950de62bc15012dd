// The renewal of a session's ticket before it expires (PUT on the sessions resource). The periodic form re-arms
// itself: the first attempt at 80 % of the remaining lifetime, retries at 10 % and 5 %, and after three failed
// attempts in a row the listeners are told the session is lost. The single form renews once.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <cstdint>

namespace corservices {

class JobExtendSession : public JobCorservicesCall<void*> {
public:
    enum ExtendSessionMode : std::int32_t {
        OnlyOnce = 0,
        Periodic = 1,
    };
    static constexpr int kAttempts = 3;

    // Periodic, due at 80 % of `remainingMilliseconds` (plus 10 ms).
    JobExtendSession(AsyncResultInternal<void*>& result, FacadeInternal& facade, std::uint64_t remainingMilliseconds);
    // Once, 10 ms from now.
    JobExtendSession(AsyncResultInternal<void*>& result, const FacadeInterface& facade);

    std::uint64_t getScheduledDelay(int attempt) const { return m_schedule[attempt]; }

private:
    void computeSchedule(std::uint64_t remainingMilliseconds);
    void sendRequest();
    void reportOutcome();
    void handlePeriodicBehavior();
    void continuePeriodic(bool renewed);

    ExtendSessionMode m_mode;
    std::uint64_t m_schedule[kAttempts];
    // The renewed session's deadline (steady-clock milliseconds), read only after a renewal has set it: its start
    // value is never used.
    std::uint64_t m_expiration;
    bool m_renewed;
    int m_failedAttempts;
};

}  // namespace corservices
