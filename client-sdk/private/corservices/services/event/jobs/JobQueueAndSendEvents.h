// One send of the events waiting in the event client, once its event session has started: each waiting request
// and the queue's events cut into a new one become one POST of "profiles/me/events" each, signed when the events
// configuration asks for it, sent one after the other; listeners hear of each post's outcome. A failed post or a
// failed signing puts the current request and those not yet sent back in front of the waiting ones, so no event
// is lost and the next send takes them first. A cancel does the same and ends the job at its next step.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventRequest.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <atomic>

namespace corservices {

class EventClientImpl;

class JobQueueAndSendEvents : public JobCorservicesCall<void*> {
public:
    JobQueueAndSendEvents(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                          const AsyncResult<void*>& eventSessionStart);

private:
    struct PreparedEventRequest {
        EventRequestPtr request;
        String body;
    };

    void waitOnStartEventSession();
    void prepareRequests();
    void sendRequest();
    void reportOutcome();
    void onError(const String& stepTitle, const ErrorDetails& error) override;
    void onRestError(const String& stepTitle, RestServerFault& fault) override;
    void cancelStep() override;
    // Every request of this send not yet delivered goes back to the event client.
    void requeueRequests(bool withCurrent);
    EventClientImpl& getEventClientImpl() const;

    mutable CriticalSection m_lock;
    Vector<PreparedEventRequest> m_prepared;
    EventRequestPtr m_current;
    std::atomic<bool> m_cancelled;
    // Whether the REST result is the current request's post; guarded by the lock, as the REST result is once the
    // send begins, so that a cancel reads both together.
    bool m_currentPosted;
    String m_eventUrl;
    String m_sessionKey;
    ProfileId m_profileId;
    SessionId m_sessionId;
    String m_spaceId;
    EventConfigInfo m_config;
    AsyncResult<void*> m_eventSessionStart;
};

}  // namespace corservices
