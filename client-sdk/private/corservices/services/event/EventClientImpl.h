// The part of the telemetry event client that the session's work calls into: the event session of a login, the
// flush of the queued events when a session ends, the periodic sending and its restart after a suspension, and the
// events parameters of a session configuration. It keeps the event requests waiting to be sent (those read back
// from the host's unsent-event text and those put back after a failed send) and the events configuration that
// filters them. Live events are not recorded in this build: the session's flush still finds nothing of its own to
// send and no periodic sending runs.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventRequest.h"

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
    EventClientImpl();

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

    // Replaces the events configuration as a whole; senders go on with the copy they took.
    void setEventConfig(const EventConfigInfo& config);
    EventConfigInfo getEventConfig() const;
    // Puts a request back in front of the waiting ones, marked offline, so the next send takes it first.
    void queueRequest(const EventRequestPtr& request);
    // Hands out every waiting request, oldest first.
    Vector<EventRequestPtr> getRequests();
    // The unsent-event records of every waiting request, which leave the client; events whose names are not in
    // `eventNames` are left out.
    String popUnsentEventsText(const Set<String>& eventNames);

private:
    mutable CriticalSection m_requestLock;
    Vector<EventRequestPtr> m_requests;
    EventConfigInfo m_eventConfig;
};

}  // namespace corservices
