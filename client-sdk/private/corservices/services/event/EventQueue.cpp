// The event queue of a facade.
#include "corservices/services/event/EventQueue.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/event/EventGameInstance.h"
#include "corservices/services/event/EventTimestamp.h"
#include "corservices/services/event/types/EventInfoGameSuspendedStart.h"
#include "corservices/services/event/types/EventInfoGameSuspendedStop.h"
#include "corservices/services/event/types/EventInfoPlayerStart.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/Guid.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace corservices {

namespace {

// Collects pushed events, cuts them into requests and keeps requests that were put back, dropping
// the oldest when a bound is passed. A push goes through the size check, the context bookkeeping,
// the stamps and the making of room before it is queued; popRequests takes the waiting requests
// and then cuts the queue. m_eventLock is taken before m_contextLock or m_requestLock, and those
// two are not held together. Batches and cuts call methods that lock m_eventLock for themselves,
// and pushEvents does so while holding it, so that lock has to be re-enterable.
constexpr std::uint64_t kNanosecondsPerSecondOfPlay = 1000000000ull;

// The middle part of an offline player session id tells two queues of one process apart; a random value does that
// without putting a memory address into telemetry.
std::uint32_t offlineSessionDiscriminator()
{
    return static_cast<std::uint32_t>(std::random_device{}());
}

std::uint32_t wholeSecondsOfPlay(std::uint64_t nanoseconds)
{
    // The division truncates: 2,999,999,999 nanoseconds count as 2 seconds.
    return static_cast<std::uint32_t>(nanoseconds / kNanosecondsPerSecondOfPlay);
}

}  // namespace

// The gate starts at 1, meaning that no player.start is flagged; pushNewPlayerStart lowers it to
// 0.
EventQueue::EventQueue()
    : m_newPlayerStartGate(1),
      m_eventLock("eventQueueCriticalSection", LockLevels::EventQueueInner),
      m_requestLock("requestQueueCriticalSection", LockLevels::Innermost),
      m_playerStartLock("createPlayerStart", LockLevels::EventQueueOuter),
      m_contextLock("contextSection", LockLevels::Innermost),
      m_waitingEvents(0),
      m_waitingBytes(0),
      m_queuedBytes(0),
      m_isSendNeeded(false),
      m_isInitialized(false),
      m_nextContextId(0),
      m_playTimeSet(false),
      m_playTimeStart(0),
      m_playTimeCurrent(0),
      m_droppedEvents(0),
      m_dropReportDue(false)
{
    // Room for eight is a starting capacity, not a limit: a ninth open context makes the vector
    // grow.
    m_openContexts.reserve(8);
}

void EventQueue::pushNewPlayerStart()
{
    ScopedCS hold(m_playerStartLock);
    // A player.start still waiting for its cut serves this call too, and its session id stays. If
    // the gate is down but the event not yet made, the code below just renews the id, so one
    // player.start results either way.
    if (m_pendingPlayerStart.isValid())
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::EventQueue::pushNewPlayerStart Flag a new player start on next push, login or "
                    "popUnsentEvents.");
    m_newPlayerStartGate.store(0);
    const String now = DateTimeHelper::formatDateISO8601(DateTime(ClockSystem::getUniversalTimeComponents()),
                                                         ISO8601_ms::Milliseconds, ISO8601_UTC::Designator);
    m_offlinePlayerSessionId = String::formatText("%s.%lu.%llu", now.getUtf8(),
                                                  static_cast<unsigned long>(offlineSessionDiscriminator()),
                                                  static_cast<unsigned long long>(ClockSteady::getTimeNano()));
}

void EventQueue::initializeEventQueue()
{
    m_isInitialized.store(true);
    std::int32_t flagged = 0;
    // Swapping 0 for 1 in one step lets a single caller make the player.start for each flag,
    // however many threads push at once; the others find 1 and return.
    if (!m_newPlayerStartGate.compare_exchange_strong(flagged, 1))
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::EventQueue::initializeEventQueue Pushing a player.start");
    EventInfoPtr playerStart(newObject<EventInfoPlayerStart>(CORSERVICES_HERE));
    stampPlayTimeIfSet(*playerStart);
    ScopedCS hold(m_eventLock);
    // Kept aside and not in m_events, so pushes neither count it nor drop it as the oldest event
    // before pushCriticalEvents puts it in front.
    m_pendingPlayerStart = playerStart;
}

PushEventResult::Enum EventQueue::pushEvent(const EventInfoBase& event)
{
    initializeEventQueue();
    return pushEventInitializedQueue(EventInfoBaseProxy::clone(event));
}

// Queues the given object itself, not a clone: its context ids and stamps are written into the
// caller's event.
PushEventResult::Enum EventQueue::pushEvent(const EventInfoPtr& event)
{
    initializeEventQueue();
    return pushEventInitializedQueue(event);
}

void EventQueue::pushEvents(const Vector<EventInfoPtr>& events)
{
    initializeEventQueue();
    // Held over the whole batch so that no other thread's event lands between two of these. A
    // refused event does not stop the ones after it, and its result is not passed on.
    ScopedCS hold(m_eventLock);
    for (const EventInfoPtr& event : events)
        pushEventInitializedQueue(event);
}

PushEventResult::Enum EventQueue::pushEventInitializedQueue(const EventInfoPtr& event)
{
    // Refused before the context bookkeeping: a start that opened its context and then went nowhere would have
    // its events and its stop sent without it.
    const std::uint64_t bytes = EventInfoBaseProxy::getTextBytes(*event);
    // With this test the loop in makeRoomFor can succeed: an event of exactly 8,388,608 bytes fits
    // once the queue is empty, while one byte more would drain the queue and still not fit.
    if (bytes > kMostQueuedBytes) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "An event was refused: its text of about " << bytes << " bytes is over the queue's bound of "
                                                                    << kMostQueuedBytes
                                                                    << " bytes: " << EventInfoBaseProxy::getName(*event));
        return PushEventResult::EventTooLarge;
    }
    // Tagged and queued in one step: a drop that ends a context (another thread's push) finds the event either
    // queued or not yet tagged with it.
    ScopedCS hold(m_eventLock);
    // On a failure the event is neither stamped nor queued, and nothing has been dropped for it
    // yet.
    const PushEventResult::Enum context = processContext(*event);
    if (context != PushEventResult::Success)
        return context;
    EventInfoBaseProxy::stampTimestamp(*event);
    stampPlayTimeIfSet(*event);
    // Making room can drop the very start that this stop has just closed, which is why a stop
    // accepted by processContext can still be refused here.
    if (!makeRoomFor(bytes, *event)) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "A context stop was refused: the queue's bound dropped the start of its context "
                            << EventInfoBaseProxy::getName(*event));
        return PushEventResult::ContextNotStarted;
    }
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                    "corservices::EventQueue::pushEventInitializedQueue Pushing an event : " << *event);
    if (EventInfoBaseProxy::getType(*event) != EventType::PlayerPosition)
        m_isSendNeeded = true;
    m_events.push_back(event);
    m_queuedBytes += bytes;
    return PushEventResult::Success;
}

bool EventQueue::makeRoomFor(std::uint64_t bytes, EventInfoBase& pushed)
{
    Vector<std::int32_t> droppedStarts;
    // The count test uses >= because the new event is not in yet: 10,000 queued events become
    // 9,999, then 10,000 again after the push. For bytes, 8,388,000 queued and 1,000 new exceed
    // 8,388,608, so the front goes, whereas 500 new would fit.
    while (!m_events.empty() && (m_events.size() >= kMostQueuedEvents || m_queuedBytes + bytes > kMostQueuedBytes)) {
        // A copy of the pointer, not a reference to the front element: the event is still read
        // after pop_front has removed that element.
        const EventInfoPtr oldest = m_events.front();
        m_queuedBytes -= EventInfoBaseProxy::getTextBytes(*oldest);
        m_events.pop_front();
        countDropped(1);
        if (EventInfoBaseProxy::getType(*oldest) == EventType::ContextStart)
            droppedStarts.push_back(EventInfoBaseProxy::getContextId(*oldest));
    }
    // The contexts are ended in one pass after the loop, when the ids of all the dropped starts
    // are known.
    return !endDroppedContexts(droppedStarts, Vector<RunContext>(), &pushed);
}

bool EventQueue::endDroppedContexts(const Vector<std::int32_t>& own, const Vector<RunContext>& waiting,
                                    EventInfoBase* pushed)
{
    if (own.empty() && waiting.empty())
        return false;
    // The queue's events go out under the process's game session: its contexts are the waiting requests' of that
    // session, and theirs the queue's. Before the first request was cut, no waiting request is of this process.
    const String thisRun = InstancesManager::getInstance()->getEventGameInstance().peekGameSessionId();
    // Two lists are built, as a bare id is unique only within one run. With thisRun "A", own {3}
    // and waiting {A:5, B:7}, ids becomes {3, 5} for the queue and the open contexts, and ended
    // becomes {A:5, B:7, A:3} for the requests. B:7 must not reach ids, or an unrelated context 7
    // of this process would be ended.
    Vector<std::int32_t> ids = own;
    Vector<RunContext> ended = waiting;
    if (!thisRun.isEmpty()) {
        for (const RunContext& context : waiting) {
            if (context.m_gameSessionId == thisRun)
                ids.push_back(context.m_id);
        }
        for (const std::int32_t id : own)
            ended.push_back({thisRun, id});
    }
    const auto isDropped = [&ids](std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    {
        ScopedCS hold(m_contextLock);
        // Once out of this list, a context tags no further events, and a later stop finds no start
        // to match.
        std::erase_if(m_openContexts, [&isDropped](const EventInfoPtr& open) {
            return isDropped(EventInfoBaseProxy::getContextId(*open));
        });
    }
    for (auto queued = m_events.begin(); queued != m_events.end();) {
        const bool stopOfDropped = EventInfoBaseProxy::getType(**queued) == EventType::ContextStop &&
                                   isDropped(EventInfoBaseProxy::getContextId(**queued));
        if (stopOfDropped) {
            // The size is taken off while the iterator still points at the event; erase then
            // returns the next one, so the increment below is for kept events alone.
            m_queuedBytes -= EventInfoBaseProxy::getTextBytes(**queued);
            queued = m_events.erase(queued);
            countDropped(1);
            continue;
        }
        for (const std::int32_t id : ids)
            EventInfoBaseProxy::removeContextId(**queued, id);
        ++queued;
    }
    {
        ScopedCS hold(m_requestLock);
        // The iterator hides the parameter of the same name, whose entries are already copied into
        // ended.
        for (auto waiting = m_requests.begin(); waiting != m_requests.end();) {
            EventRequest& request = **waiting;
            // A read-back event's JSON is written anew without the ids, which may change its length either way.
            m_waitingBytes -= request.getTextBytes();
            const std::uint64_t stops = request.endContexts(ended);
            m_waitingBytes += request.getTextBytes();
            // The stops removed from a request leave the waiting count and are added to the drop
            // total, like those removed from the queue.
            m_waitingEvents -= stops;
            countDropped(stops);
            // A request that held nothing but such stops is now empty and goes too, so popRequests
            // does not hand out a request emptied here.
            waiting = request.getEventCount() == 0 ? m_requests.erase(waiting) : std::next(waiting);
        }
    }
    if (!pushed)
        return false;
    // processContext tagged the pushed event while these contexts were still open, so their ids
    // have to come off again before it is queued.
    for (const std::int32_t id : ids)
        EventInfoBaseProxy::removeContextId(*pushed, id);
    return EventInfoBaseProxy::getType(*pushed) == EventType::ContextStop &&
           isDropped(EventInfoBaseProxy::getContextId(*pushed));
}

// Runs under the caller's m_eventLock. A start gets its id and joins the open list, a stop takes
// its start's id and leaves the list, and then the event is tagged with whatever is still open.
PushEventResult::Enum EventQueue::processContext(EventInfoBase& event)
{
    const EventType::Enum type = EventInfoBaseProxy::getType(event);
    ScopedCS hold(m_contextLock);
    if (type == EventType::ContextStart) {
        if (!EventInfoBaseProxy::isValidContext(event))
            return PushEventResult::InvalidContext;
        for (const EventInfoPtr& open : m_openContexts) {
            // A name is unique among open contexts alone: after its stop, the same name can be
            // started again and gets a new id.
            if (EventInfoBaseProxy::getName(*open) == EventInfoBaseProxy::getName(event))
                return PushEventResult::ContextAlreadyStarted;
        }
        CORSERVICES_CHECK(EventInfoBaseProxy::getContextId(event) == -1,
                          "The contextId should not have been assigned at this point.",
                          "EventInfoBaseProxy::getContextId(context) == -1");
        EventInfoBaseProxy::setContextId(event, m_nextContextId);
        // The list refers to the queued object, not a clone. The time stamps are written after
        // this method returns, and the stop and notifySuspendedAwake read them through this
        // pointer, even after a cut has emptied m_events.
        m_openContexts.push_back(EventInfoPtr(&event));
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                        "Opening a context : " << EventInfoBaseProxy::getName(event) << " with Id : "
                                               << m_nextContextId);
        ++m_nextContextId;
    } else if (type == EventType::ContextStop) {
        auto match = m_openContexts.begin();
        while (match != m_openContexts.end() && !EventInfoBaseProxy::isMatchingContext(**match, event))
            ++match;
        if (match == m_openContexts.end())
            return PushEventResult::ContextNotStarted;
        EventInfoBase& start = **match;
        const std::int32_t id = EventInfoBaseProxy::getContextId(start);
        CORSERVICES_CHECK(id != -1, "The contextId should have been assigned at this point.",
                          "EventInfoBaseProxy::getContextId(contextStart) != -1");
        EventInfoBaseProxy::setContextId(event, id);
        EventInfoBaseProxy::setContextDuration(event, EventInfoBaseProxy::getContextDuration(start));
        if (isPlayTimeSet()) {
            const std::uint32_t now = wholeSecondsOfPlay(m_playTimeCurrent.load());
            const std::uint32_t started = EventInfoBaseProxy::getPlayTimeAbsolute(start);
            // The guard keeps the unsigned subtraction from wrapping if the host sets its clock
            // back: a start at 120 and a stop at 150 give 30, while a stop at 90 gives 0 and not
            // 4,294,967,266.
            EventInfoBaseProxy::setContextDurationPlayTime(event, now > started ? now - started : 0);
        }
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                        "Closing a context : " << EventInfoBaseProxy::getName(event) << " with Id : " << id);
        m_openContexts.erase(match);
    }
    // Reached after the list has changed, so a start carries its own id among the open ones, and a
    // stop does not get its own added.
    for (const EventInfoPtr& open : m_openContexts)
        EventInfoBaseProxy::addContextId(event, EventInfoBaseProxy::getContextId(*open));
    return PushEventResult::Success;
}

// In front of the events: game.start (once per process), then player.start.
void EventQueue::pushCriticalEvents()
{
    ScopedCS hold(m_eventLock);
    // The critical events stand outside the bounds: they are few and small.
    if (m_pendingPlayerStart.isValid()) {
        // Goes to the front first, so that game.start, pushed to the front after it, ends up ahead
        // of it. The pending pointer stays set: createSendRequest still fills in this same object
        // and then clears the pointer, without which the next cut would queue it again.
        m_events.push_front(m_pendingPlayerStart);
        m_queuedBytes += EventInfoBaseProxy::getTextBytes(*m_pendingPlayerStart);
        m_isSendNeeded = true;
    }
    EventGameInstance& game = InstancesManager::getInstance()->getEventGameInstance();
    if (game.isGameStartEventConsumed() || !m_isInitialized.load())
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::EventQueue::pushCriticalEvents Pushing the game.start");
    const EventInfoPtr gameStart = game.consumeGameStartEvent();
    // Another queue may have taken the event between the test above and the call; the later caller
    // gets null and adds nothing.
    if (!gameStart.isValid())
        return;
    m_events.push_front(gameStart);
    m_queuedBytes += EventInfoBaseProxy::getTextBytes(*gameStart);
    m_isSendNeeded = true;
}

EventRequestPtr EventQueue::createSendRequest(const String& playerSessionId, const EventConfigInfo& config)
{
    const bool isValidSession = Guid::isValid(playerSessionId, false);
    {
        ScopedCS hold(m_eventLock);
        // An idle queue without a valid session stops here, before initializeEventQueue, so a
        // flagged player.start and the game.start wait for a first event or a valid session.
        if (m_events.empty() && !isValidSession)
            return EventRequestPtr();
    }
    initializeEventQueue();
    pushCriticalEvents();
    Vector<EventInfoPtr> cut;
    std::uint64_t refused = 0;
    {
        ScopedCS hold(m_eventLock);
        if (m_pendingPlayerStart.isValid()) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                            "corservices::EventQueue::createSendRequest Inserting the custom data and ABTesting into "
                            "the player.start.");
            // The cast holds because initializeEventQueue, the one place that fills this pointer,
            // makes an EventInfoPlayerStart. The data is set as late as this so that values given
            // after the event was made still reach it.
            auto& playerStart = static_cast<EventInfoPlayerStart&>(*m_pendingPlayerStart);
            playerStart.setPopulations(m_playerStartPopulations);
            playerStart.setCustomData(m_playerStartCustomData);
        }
        // With 29 position events and nothing else no request is cut; the thirtieth, or a single
        // event of another kind, releases the whole queue, positions included.
        if (m_isSendNeeded || m_events.size() >= kPositionBatch) {
            for (const EventInfoPtr& event : m_events) {
                if (config.isEventAllowed(EventInfoBaseProxy::getName(*event)))
                    cut.push_back(event);
                else
                    ++refused;
            }
            // Events that the configuration refuses are cleared with the rest, so they are gone
            // and not tried again at the next cut.
            m_events.clear();
            m_queuedBytes = 0;
            m_isSendNeeded = false;
        }
        // Clearing the pointer lets pushNewPlayerStart flag another one; while it is set, that
        // method returns early.
        m_pendingPlayerStart = EventInfoPtr();
    }
    if (refused != 0) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                        "Queued events dropped: the events configuration does not take them: " << refused);
    }
    if (cut.empty())
        return EventRequestPtr();
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::EventQueue::createSendRequest Creating a new event request and pushing it to queue.");
    const String& playerSession = isValidSession ? playerSessionId : m_offlinePlayerSessionId;
    EventGameInstance& game = InstancesManager::getInstance()->getEventGameInstance();
    // The first request cut fixes the game session id of the process, even when the session used
    // is the offline one. endDroppedContexts compares the waiting requests with that id.
    return EventRequestPtr(
        newObject<EventRequest>(CORSERVICES_HERE, cut, game.getGameSessionId(playerSession), playerSession));
}

Vector<EventRequestPtr> EventQueue::popRequests(const String& playerSessionId, const EventConfigInfo& config)
{
    Vector<EventRequestPtr> requests;
    {
        // Under the event lock too: a request put back meanwhile ends the contexts it drops in every waiting
        // request before any is taken.
        ScopedCS holdEvents(m_eventLock);
        ScopedCS hold(m_requestLock);
        requests.assign(m_requests.begin(), m_requests.end());
        m_requests.clear();
        // Both totals describe m_requests and are reset under the same lock; left as they were,
        // later put-backs would seem to pass the bounds and be dropped.
        m_waitingEvents = 0;
        m_waitingBytes = 0;
    }
    // Cut after the older requests are taken and added last, so the events go out in the order
    // they were pushed.
    const EventRequestPtr cut = createSendRequest(playerSessionId, config);
    if (cut.isValid())
        requests.push_back(cut);
    return requests;
}

void EventQueue::queueRequest(const EventRequestPtr& request)
{
    if (!request.isValid())
        return;
    // The drops and the end of the contexts whose starts they drop are one step under the event lock, as a
    // push's tagging is: no push tags an event with a context ended here.
    ScopedCS holdEvents(m_eventLock);
    Vector<RunContext> droppedStarts;
    {
        ScopedCS hold(m_requestLock);
        // Each request goes to the front, so the requests of one send have to be put back last
        // first: r3, r2, r1 leaves r1 in front.
        m_requests.push_front(request);
        m_waitingEvents += request->getEventCount();
        m_waitingBytes += request->getTextBytes();
        // Each pass removes the front request or trims the last one left, so the loop ends. With
        // 12,000 events waiting, putting back 9,000 makes 21,000, over 20,000, and the request
        // just put in front is the one dropped.
        while (m_waitingEvents > kMostWaitingEvents || m_waitingBytes > kMostWaitingBytes)
            dropOldestWaitingNoLock(droppedStarts);
    }
    // Called once m_requestLock is released, as endDroppedContexts requires; with no dropped
    // starts it returns at once.
    endDroppedContexts(Vector<std::int32_t>(), droppedStarts, nullptr);
}

void EventQueue::dropOldestWaitingNoLock(Vector<RunContext>& droppedStarts)
{
    // The request sent next has waited longest: put back last, it is the oldest of its send.
    EventRequest& oldest = *m_requests.front();
    const std::uint64_t events = oldest.getEventCount();
    const std::uint64_t bytes = oldest.getTextBytes();
    m_waitingEvents -= events;
    m_waitingBytes -= bytes;
    if (m_requests.size() > 1) {
        // The starts are collected before pop_front, because oldest refers to the element being
        // removed.
        oldest.collectContextStarts(droppedStarts);
        m_requests.pop_front();
        countDropped(events);
        return;
    }
    // Alone over the bounds, the request keeps the newest events that fit.
    const std::uint64_t dropped = oldest.keepNewestEvents(kMostWaitingEvents, kMostWaitingBytes, droppedStarts);
    countDropped(dropped);
    if (oldest.getEventCount() == 0) {
        m_requests.pop_front();
        return;
    }
    m_waitingEvents += oldest.getEventCount();
    m_waitingBytes += oldest.getTextBytes();
}

void EventQueue::countDropped(std::uint64_t events)
{
    const std::uint64_t before = m_droppedEvents.fetch_add(events);
    const std::uint64_t after = before + events;
    // Reports when the total crosses a multiple of 1,000: 999 to 1,000 changes the quotient from 0
    // to 1 and is reported, 1,500 to 1,501 is not, and a jump from 2,900 to 5,100 is reported
    // once. As fetch_add gives each caller its own range, two threads do not report the same
    // crossing.
    if (before != 0 && before / kDropsPerReport == after / kDropsPerReport)
        return;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                    "The event queue is full: the oldest events are dropped (at most "
                        << kMostQueuedEvents << " queued and " << kMostWaitingEvents
                        << " waiting to be sent again, of at most " << kMostQueuedBytes << " and "
                        << kMostWaitingBytes << " bytes). Events dropped so far: " << after);
    m_dropReportDue.store(true);
}

std::uint64_t EventQueue::takeDropReport()
{
    // Taking the report clears the flag but not the counter: the result is the running total, not
    // the drops since the last report.
    return m_dropReportDue.exchange(false) ? m_droppedEvents.load() : 0;
}

void EventQueue::setPlayerStartData(const Vector<PopulationInfo>& populations, const String& customData)
{
    ScopedCS hold(m_eventLock);
    // Both values replace the earlier ones and are kept after a cut, so every later player.start
    // carries them until they are set again.
    m_playerStartPopulations = populations;
    m_playerStartCustomData = customData;
}

void EventQueue::setPlayTimeClock(std::uint64_t nanoseconds)
{
    m_playTimeCurrent.store(nanoseconds);
    bool wasSet = false;
    // The first call after construction or resetPlayTime fixes the start; later calls just move
    // the current value. Calls with 5 and then 65 seconds give an absolute time of 65 and a
    // relative time of 60.
    if (m_playTimeSet.compare_exchange_strong(wasSet, true))
        m_playTimeStart.store(nanoseconds);
}

EventQueue::PlayTime EventQueue::getPlayTime() const
{
    const std::uint64_t current = m_playTimeCurrent.load();
    const std::uint64_t start = m_playTimeStart.load();
    // The difference is taken in nanoseconds and truncated afterwards: from 1.9 to 3.0 seconds is
    // 1 whole second, where subtracting the truncated values would give 2. A clock set back behind
    // the start gives 0.
    return PlayTime{wholeSecondsOfPlay(current), current > start ? wholeSecondsOfPlay(current - start) : 0};
}

void EventQueue::resetPlayTime()
{
    m_playTimeStart.store(m_playTimeCurrent.load());
    // With the flag down events get no play time, until the next setPlayTimeClock takes its value
    // as the new start.
    m_playTimeSet.store(false);
}

void EventQueue::stampPlayTimeIfSet(EventInfoBase& event) const
{
    if (!isPlayTimeSet())
        return;
    const PlayTime playTime = getPlayTime();
    EventInfoBaseProxy::stampPlayTime(event, playTime.absolute, playTime.relative);
}

void EventQueue::notifySuspendedAwake(bool send, std::uint64_t nanoseconds)
{
    const EventInfoGameSuspendedStart start(nanoseconds);
    if (send) {
        Vector<EventInfoPtr> records;
        records.push_back(EventInfoBaseProxy::clone(start));
        records.push_back(EventInfoBaseProxy::clone(EventInfoGameSuspendedStop(nanoseconds)));
        // Pushed as one batch, so no other thread's event comes between the start and the stop of
        // the suspension.
        pushEvents(records);
    }
    const std::uint64_t suspendedSince = readEventClockNanoseconds() - nanoseconds;
    // Taken after the push, not around it: a push takes m_eventLock before this lock, and holding
    // this one first would reverse the order.
    ScopedCS hold(m_contextLock);
    for (const EventInfoPtr& open : m_openContexts) {
        // Contexts stamped before the suspension began are the ones told of it. If the clock reads
        // 100 s after 40 s suspended, the limit is 60 s: a context opened at 50 s is told, one
        // opened at 75 s is not.
        if (EventInfoBaseProxy::getTimeStamp(*open) < suspendedSince)
            EventInfoBaseProxy::notifySuspendedAwake(*open, nanoseconds);
    }
}

}  // namespace corservices
