// The part of the telemetry event client that the session's work calls into: the event session of a login, the
// flush of the queued events when a session ends, the periodic sending and its restart after a suspension, and the
// events parameters of a session configuration. The event client itself (its queue, its records and its requests)
// is not part of this build: here nothing is queued, so a flush finds nothing to send and no periodic sending
// runs.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/profile/PopulationInfo.h>

#include <cstdint>

namespace corservices {

class EventClientImpl : public RootObject {
public:
    // Keeps the session configuration's events parameters; the previous event sessions' text is queued as unsent
    // events.
    void setEventsParms(const SessionConfig::EventsParms& parms);
    void queueUnsentEvents(const String& previousEventSessions);
    void startEventSession(const Vector<PopulationInfo>& populations);
    // A new player-start record for the next session.
    void createPlayerStart();
    // Sends the queued events; completes when they are sent.
    AsyncResult<void*> sendEvents();
    void startPeriodicSend();
    bool isPeriodicJobRunning() const { return false; }
    void notifySuspendedAwake(std::uint64_t suspendedNanoseconds);
    void resumePeriodicPushPlayTime();
    // Cancels the periodic sending and the periodic play-time push.
    void cancelPendingResults();
};

}  // namespace corservices
