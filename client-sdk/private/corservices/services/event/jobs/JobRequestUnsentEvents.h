// The host's request for the unsent events: the text it hands over is queued first, then one last send of
// everything waiting is tried; when it succeeds the result is the empty text, otherwise (a failure, or a send that
// outlasts the time-out, which is cancelled) periodic sending stops and the result is every waiting event as
// unsent-event text, which leaves the library.
#pragma once

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/services/JobCorservicesCall.h"

#include <cstdint>

namespace corservices {

class EventClientImpl;

class JobRequestUnsentEvents : public JobCorservicesCall<String> {
public:
    // The wait for the last send when the configuration gives none.
    static constexpr std::uint64_t kDefaultTimeoutMilliseconds = 3000;

    JobRequestUnsentEvents(AsyncResultInternal<String>& result, FacadeInternal& facade,
                           const String& previousSessions);

private:
    void queuePreviousSessions();
    void sendEvents();
    void getRequests();
    EventClientImpl& getEventClientImpl() const;

    String m_previousSessions;
    HighResolutionChrono m_stopwatch;
    std::uint64_t m_timeoutMilliseconds;
    bool m_forceSendTried;
};

}  // namespace corservices
