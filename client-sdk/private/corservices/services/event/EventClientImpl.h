// Everything the event service keeps for one facade: the event queue, the events configuration, the listeners of
// event notifications, the names of the events kept in unsent-event text, and the background work (event
// session start, periodic send, periodic play-time push, a send of the queue, the configuration request). The
// host's calls on EventClient, the session's work (login, suspension, deletion) and the event jobs drive it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventQueue.h"
#include "corservices/services/event/EventRequest.h"

#include <corservices/core/containers/Set.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventNotification.h>
#include <corservices/services/profile/PopulationInfo.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class EventClientImpl : public RootObject {
public:
    explicit EventClientImpl(FacadeInternal& facade);
    ~EventClientImpl();
    EventClientImpl(const EventClientImpl&) = delete;
    EventClientImpl& operator=(const EventClientImpl&) = delete;

    PushEventResult::Enum pushEvent(const EventInfoBase& event);
    bool isEventPushable(EventType::Enum type, const String& eventName) const;
    void updatePlayTimeClock(unsigned int seconds);
    ListenerHandler<EventNotification> createNotificationListener() { return m_notifications.createListener(); }
    void pushNotification(const EventNotification& notification);

    // Keeps the session configuration's player-start custom data.
    void setEventsParms(const SessionConfig::EventsParms& parms);
    // The previous event sessions' text, read on the calling thread: its requests wait, in the order of the text,
    // before anything this run queues.
    void queueUnsentEvents(const String& previousEventSessions);
    AsyncResult<String> popUnsentEvents(const String& previousSessions);
    String popUnsentEventsEndOfGame(const String& previousSessions);
    // Every waiting request and the queue's events as unsent-event text of the kinds the game keeps; they leave
    // the client.
    String exportUnsentRequests(const String& playerSessionId);
    // After a login: the configuration is requested, then periodic sending starts.
    void startEventSession(const Vector<PopulationInfo>& populations);
    void setPlayerStartData(const Vector<PopulationInfo>& populations);
    // When the session is deleted: sending stops and the next session starts with a new player.start.
    void endEventSession();
    // Sends the queue (waiting requests first); while a send runs, its result.
    AsyncResult<void*> sendEvents();
    // The latest send of the queue.
    AsyncResult<void*> getSend() const;
    AsyncResult<void*> requestEventConfig();
    void startPeriodicSend();
    void stopPeriodicSend();
    bool isPeriodicJobRunning() const { return m_isPeriodicJobRunning.load(); }
    void notifySuspendedAwake(bool send, std::uint64_t suspendedNanoseconds);
    void resumePeriodicPushPlayTime();
    void resetPlayTime();
    // When the game is suspended: the periodic send and the play-time push stop.
    void cancelPendingResults();
    // The event-session start, which a send waits for.
    AsyncResult<void*> getEventSessionStart() const;

    // Replaces the events configuration as a whole; senders go on with the copy they took.
    void setEventConfig(const EventConfigInfo& config);
    EventConfigInfo getEventConfig() const;
    bool isEventAllowed(const String& eventName) const;
    // Puts a request back in front of the waiting ones, marked offline, so the next send takes it first.
    void queueRequest(const EventRequestPtr& request);
    // The waiting requests, oldest first, then the queue's events cut into a new request.
    Vector<EventRequestPtr> getRequests(const String& playerSessionId);
    const Set<String>& getUnsentEventTypes() const { return m_unsentEventTypes; }
    EventQueue& getEventQueue() { return m_queue; }

private:
    void setIsPeriodicJobRunning(bool running, bool log);
    // Tells the listeners when the queue has dropped events since it last told.
    void reportDroppedEvents();
    void startPeriodicPushPlayTimeNolock();
    // Replaces a result under the lock and cancels the one it replaced after the lock is released.
    void replaceResult(AsyncResult<void*>& slot, const AsyncResult<void*>& replacement);
    AsyncResult<void*> readResult(const AsyncResult<void*>& slot) const;
    AsyncResult<String> readPop() const;

    FacadeInternal& m_facade;
    String m_playerStartCustomData;
    Set<String> m_unsentEventTypes;
    // The result handles are replaced from host threads and job steps alike.
    mutable CriticalSection m_resultsLock;
    AsyncResult<void*> m_sessionStart;
    AsyncResult<void*> m_periodicSend;
    AsyncResult<void*> m_periodicPlayTime;
    AsyncResult<void*> m_send;
    AsyncResult<void*> m_configRequest;
    AsyncResult<String> m_pop;
    std::atomic<bool> m_isPeriodicJobRunning;
    std::atomic<std::int32_t> m_playTimeArming;
    mutable CriticalSection m_configLock;
    EventConfigInfo m_eventConfig;
    EventQueue m_queue;
    NotificationSource<EventNotification> m_notifications;
};

}  // namespace corservices
