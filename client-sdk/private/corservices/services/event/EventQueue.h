// The telemetry events of one facade that were pushed but not yet sent: each push is stamped (time, play time,
// open contexts), contexts are opened and closed, and a cut turns the pushed events into one request, behind the
// player.start of a new player session and, once per process, the game.start. Requests put back after a failed
// send wait here too. The queue sends nothing itself: the send job takes its requests.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventRequest.h"
#include "corservices/services/event/types/EventInfoBaseProxy.h"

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
    void pushCriticalEvents();
    void stampPlayTimeIfSet(EventInfoBase& event) const;

    std::atomic<std::int32_t> m_newPlayerStartGate;
    String m_offlinePlayerSessionId;
    CriticalSection m_eventLock;
    CriticalSection m_requestLock;
    CriticalSection m_playerStartLock;
    CriticalSection m_contextLock;
    Vector<EventRequestPtr> m_requests;
    Vector<EventInfoPtr> m_events;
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
};

}  // namespace corservices
