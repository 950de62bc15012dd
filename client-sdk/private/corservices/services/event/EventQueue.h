// The telemetry events of one facade that were pushed but not yet sent: each push is stamped (time, play time,
// open contexts), contexts are opened and closed, and a cut turns the pushed events into one request, behind the
// player.start of a new player session and, once per process, the game.start. Requests put back after a failed
// send wait here too. The queue sends nothing itself: the send job takes its requests.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventRequest.h"
#include "corservices/services/event/types/EventInfoBaseProxy.h"

#include <corservices/core/containers/Queue.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/PushEventResult.h>
#include <corservices/services/profile/PopulationInfo.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class EventQueue : public RootObject {
public:
    // Position events are cut only once this many wait, unless another event makes a send needed.
    static constexpr std::uint64_t kPositionBatch = 30;
    // At most this many pushed events, of at most this many bytes of text (EventInfoBaseProxy::getTextBytes),
    // wait for a cut: a push past either drops the oldest events, and an event larger than the whole byte bound is
    // refused (EventTooLarge) before it opens or closes a context. Ten thousand ordinary events make about ten
    // megabytes of unsent-event text; the byte bound holds when the host's custom data is large. A context start
    // dropped so ends its context in the queue: no event keeps its id, its queued stop is dropped too, and a stop
    // pushed for it later (or by the push that dropped it) is refused as ContextNotStarted. The waiting requests
    // (below) lose its id and its stop as well.
    static constexpr std::uint64_t kMostQueuedEvents = 10000;
    static constexpr std::uint64_t kMostQueuedBytes = std::uint64_t(8) << 20;
    // At most this many events, of at most this many bytes, wait in requests put back after a failed send or read
    // from unsent-event text: a request put back past either drops the longest-waiting requests, whole, and a
    // request over the bounds by itself keeps its newest events. Twice the queue's bounds, so that a failed send
    // of a full queue is kept. A context start dropped so ends its context as one the queue's bounds drop, the
    // start of an earlier run's context read back from text too: the waiting events of that run (those of its game
    // session) lose its id and its stop. A context of this process's own game session, in text the host handed
    // back during the run, is one of the queue's.
    static constexpr std::uint64_t kMostWaitingEvents = 20000;
    static constexpr std::uint64_t kMostWaitingBytes = 2 * kMostQueuedBytes;
    // The first drop is logged and reported, then each thousandth.
    static constexpr std::uint64_t kDropsPerReport = 1000;

    EventQueue();

    void initializeEventQueue();
    // A clone of the record is queued.
    PushEventResult::Enum pushEvent(const EventInfoBase& event);
    PushEventResult::Enum pushEvent(const EventInfoPtr& event);
    void pushEvents(const Vector<EventInfoPtr>& events);
    // The next push or cut starts with a new player.start, under a new offline player session id.
    void pushNewPlayerStart();
    // The pushed events cut into a request (null when nothing is due or nothing passes the configuration).
    EventRequestPtr createSendRequest(const String& playerSessionId, const EventConfigInfo& config);
    // The waiting requests, oldest first, then a newly cut one.
    Vector<EventRequestPtr> popRequests(const String& playerSessionId, const EventConfigInfo& config);
    void queueRequest(const EventRequestPtr& request);
    // The number of events dropped so far when a report is due since the last call, else 0.
    std::uint64_t takeDropReport();
    void setPlayerStartData(const Vector<PopulationInfo>& populations, const String& customData);

    void setPlayTimeClock(std::uint64_t nanoseconds);
    struct PlayTime {
        std::uint32_t absolute;
        std::uint32_t relative;
    };
    PlayTime getPlayTime() const;
    bool isPlayTimeSet() const { return m_playTimeSet.load(); }
    void resetPlayTime();

    // The game woke after `nanoseconds` suspended: the suspended-mode records are pushed when `send` is set, and
    // the open contexts do not count the suspension in their durations either way.
    void notifySuspendedAwake(bool send, std::uint64_t nanoseconds);

    const String& getOfflinePlayerSessionId() const { return m_offlinePlayerSessionId; }

private:
    PushEventResult::Enum pushEventInitializedQueue(const EventInfoPtr& event);
    PushEventResult::Enum processContext(EventInfoBase& event);
    // Drops the oldest events until `bytes` more fit; false when `pushed`, the event they make room for, is the
    // stop of a context whose start went. The caller holds m_eventLock.
    bool makeRoomFor(std::uint64_t bytes, EventInfoBase& pushed);
    // Ends the contexts of the dropped starts, `own` (the queue's, dropped from the queue) and `waiting` (dropped
    // from the waiting requests, each of its request's run): the queue's own are no longer open, the stops go from
    // the queue and the waiting requests, and no event there, nor `pushed` when given, carries their ids. True when
    // `pushed` is one of their stops. The caller holds m_eventLock and not m_requestLock.
    bool endDroppedContexts(const Vector<std::int32_t>& own, const Vector<RunContext>& waiting, EventInfoBase* pushed);
    void pushCriticalEvents();
    void stampPlayTimeIfSet(EventInfoBase& event) const;
    void countDropped(std::uint64_t events);
    // Appends the context starts it drops to `droppedStarts`. The caller holds m_requestLock.
    void dropOldestWaitingNoLock(Vector<RunContext>& droppedStarts);

    std::atomic<std::int32_t> m_newPlayerStartGate;
    String m_offlinePlayerSessionId;
    CriticalSection m_eventLock;
    CriticalSection m_requestLock;
    CriticalSection m_playerStartLock;
    CriticalSection m_contextLock;
    // The request sent next in front.
    Queue<EventRequestPtr> m_requests;
    // The events of the waiting requests and their bytes, guarded with them.
    std::uint64_t m_waitingEvents;
    std::uint64_t m_waitingBytes;
    Queue<EventInfoPtr> m_events;
    // The bytes of m_events, guarded with them.
    std::uint64_t m_queuedBytes;
    bool m_isSendNeeded;
    std::atomic<bool> m_isInitialized;
    Vector<EventInfoPtr> m_openContexts;
    std::int32_t m_nextContextId;
    EventInfoPtr m_pendingPlayerStart;
    Vector<PopulationInfo> m_playerStartPopulations;
    String m_playerStartCustomData;
    std::atomic<bool> m_playTimeSet;
    std::atomic<std::uint64_t> m_playTimeStart;
    std::atomic<std::uint64_t> m_playTimeCurrent;
    std::atomic<std::uint64_t> m_droppedEvents;
    std::atomic<bool> m_dropReportDue;
};

}  // namespace corservices
