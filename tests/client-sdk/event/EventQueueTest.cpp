// The event queue of a facade: position events go out in batches of 30 unless another event makes a send needed,
// a new player session starts with a player.start in front, contexts are opened and closed with their ids and
// durations, requests put back wait in front of a new cut, the configuration filters at the cut, and the play-time
// clock stamps every pushed event.
#include "corservices/services/event/EventGameInstance.h"
#include "corservices/services/event/EventQueue.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/event/EventInfoContextStart.h>
#include <corservices/services/event/EventInfoContextStop.h>
#include <corservices/services/event/EventInfoCustom.h>
#include <corservices/services/event/EventInfoPlayerPosition.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::text;

constexpr const char* kPlayerSession = "5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02";
constexpr std::uint64_t kNanosecondsPerSecond = 1000000000ull;

std::vector<std::string> namesOf(const EventRequestPtr& request)
{
    std::vector<std::string> names;
    for (const EventRequest::SequencedEvent& event : request->m_events)
        names.push_back(text(EventInfoBaseProxy::getName(*event.m_event)));
    return names;
}

std::string renderedOf(const EventInfoBase& event)
{
    StringStream json;
    EventInfoBaseProxy::renderContent(json, event, 0, false, 0);
    return json.getContent().getUtf8();
}

class EventQueueTest : public ::testing::Test {
protected:
    // The process's game.start goes to the first queue that cuts; these tests look at what else a cut holds.
    EventQueueTest() { InstancesManager::getInstance()->getEventGameInstance().consumeGameStartEvent(); }

    EventRequestPtr cut(const String& playerSession = String(kPlayerSession))
    {
        return m_queue.createSendRequest(playerSession, m_config);
    }

    void pushPositions(int count)
    {
        for (int index = 0; index < count; ++index)
            ASSERT_EQ(m_queue.pushEvent(EventInfoPlayerPosition(String())), PushEventResult::Success);
    }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
    EventQueue m_queue;
    EventConfigInfo m_config;
};

TEST_F(EventQueueTest, PositionEventsWaitForABatchOfThirtyUnlessAnotherEventComes)
{
    pushPositions(29);
    EXPECT_FALSE(cut().isValid()) << "29 position events are not worth a post";
    pushPositions(1);
    const EventRequestPtr batch = cut();
    ASSERT_TRUE(batch.isValid());
    EXPECT_EQ(batch->m_events.size(), 30u);
    EXPECT_FALSE(batch->m_isOffline);
    EXPECT_EQ(text(batch->m_playerSessionId), kPlayerSession);

    pushPositions(3);
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const EventRequestPtr mixed = cut();
    ASSERT_TRUE(mixed.isValid());
    EXPECT_EQ(namesOf(mixed), (std::vector<std::string>{"player.position", "player.position", "player.position",
                                                         "custom.lvl"}));
    EXPECT_EQ(mixed->m_events[0].m_sequenceId + 3, mixed->m_events[3].m_sequenceId)
        << "sequence ids rise across requests";
    EXPECT_GT(mixed->m_events[0].m_sequenceId, batch->m_events[29].m_sequenceId);
}

TEST_F(EventQueueTest, ANewPlayerSessionStartsWithAPlayerStartWithItsPopulationsAndCustomData)
{
    m_queue.pushNewPlayerStart();
    EXPECT_FALSE(cut(String("not a session")).isValid()) << "nothing waits and no session: nothing is made";
    const String offline = m_queue.getOfflinePlayerSessionId();
    m_queue.pushNewPlayerStart();
    EXPECT_NE(text(m_queue.getOfflinePlayerSessionId()), text(offline)) << "nothing was pending yet";

    PopulationInfo population;
    population.m_subject = "shop";
    population.m_name = "a";
    m_queue.setPlayerStartData(Vector<PopulationInfo>(1, population), R"({"level":3})");
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const String pendingOffline = m_queue.getOfflinePlayerSessionId();
    m_queue.pushNewPlayerStart();
    EXPECT_EQ(text(m_queue.getOfflinePlayerSessionId()), text(pendingOffline))
        << "a pending player.start stands for the new one";

    const EventRequestPtr request = cut(String("not a session"));
    ASSERT_TRUE(request.isValid());
    EXPECT_EQ(namesOf(request), (std::vector<std::string>{"player.start", "custom.lvl"}));
    EXPECT_EQ(text(request->m_playerSessionId), text(pendingOffline)) << "without a session: the offline id";
    const std::string start = renderedOf(*request->m_events[0].m_event);
    EXPECT_NE(start.find(R"("obj":{"level":3},"typeData":{"abtesting":{"shop.a":{}}})"), std::string::npos) << start;

    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    EXPECT_EQ(namesOf(cut()), std::vector<std::string>{"custom.lvl"}) << "one player.start per flagging";
    m_queue.pushNewPlayerStart();
    EXPECT_EQ(namesOf(cut()), std::vector<std::string>{"player.start"}) << "a session alone is worth a player.start";
}

// A fixture of its own: the game.start is still there.
TEST(EventGameStartTest, TheGameStartGoesInFrontOfTheFirstCutOfTheProcessOnly)
{
    cstest::JsonPools jsonPools;
    cstest::LibraryInstance instance;
    EventQueue first;
    EventQueue second;
    EXPECT_FALSE(first.createSendRequest(String("not a session"), EventConfigInfo()).isValid())
        << "nothing is due before the queue is used";
    for (EventQueue* queue : {&first, &second}) {
        queue->pushNewPlayerStart();
        ASSERT_EQ(queue->pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    }
    const EventRequestPtr firstCut = first.createSendRequest(String(kPlayerSession), EventConfigInfo());
    ASSERT_TRUE(firstCut.isValid());
    EXPECT_EQ(namesOf(firstCut), (std::vector<std::string>{"game.start", "player.start", "custom.lvl"}));
    const std::string gameStart = renderedOf(*firstCut->m_events[0].m_event);
    const std::string machineId = text(InstancesManager::getInstance()->getEventGameInstance().getMachineId());
    EXPECT_NE(gameStart.find(R"("typeData":{"machineId":")" + machineId + R"(","buildVersion":")"), std::string::npos)
        << gameStart;
    EXPECT_EQ(namesOf(second.createSendRequest(String(kPlayerSession), EventConfigInfo())),
              (std::vector<std::string>{"player.start", "custom.lvl"}));
}

TEST_F(EventQueueTest, ContextsOpenAndCloseWithTheirIdsAndTheirEventsCarryThem)
{
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano());
    struct Push {
        const char* what;
        std::function<PushEventResult::Enum()> push;
        PushEventResult::Enum expected;
    };
    const Push pushes[] = {
        {"open level", [&] { return m_queue.pushEvent(EventInfoContextStart("level", "one", String())); },
         PushEventResult::Success},
        {"open level again", [&] { return m_queue.pushEvent(EventInfoContextStart("level", "one", String())); },
         PushEventResult::ContextAlreadyStarted},
        {"open a context without a name", [&] { return m_queue.pushEvent(EventInfoContextStart("menu", "", String())); },
         PushEventResult::InvalidContext},
        {"close what is not open", [&] { return m_queue.pushEvent(EventInfoContextStop("level", "two", String())); },
         PushEventResult::ContextNotStarted},
        {"open menu", [&] { return m_queue.pushEvent(EventInfoContextStart("menu", "main", String())); },
         PushEventResult::Success},
        {"an event in both", [&] { return m_queue.pushEvent(EventInfoCustom("lvl", String())); },
         PushEventResult::Success},
        {"close level after 2.5 s", [&] {
             clock.advance(2500000000ull);
             return m_queue.pushEvent(EventInfoContextStop("level", "one", String()));
         },
         PushEventResult::Success},
    };
    for (const Push& push : pushes)
        EXPECT_EQ(push.push(), push.expected) << push.what;

    const EventRequestPtr request = cut();
    ASSERT_TRUE(request.isValid());
    ASSERT_EQ(namesOf(request), (std::vector<std::string>{"context.start.level", "context.start.menu", "custom.lvl",
                                                           "context.stop.level"}));
    const std::vector<std::string> expectedParts = {
        R"("typeData":{"contextName":"one","contextId":0},"contexts":[0],)",
        R"("typeData":{"contextName":"main","contextId":1},"contexts":[0,1],)",
        R"("contexts":[0,1],"type":"custom.lvl")",
        R"("typeData":{"contextName":"one","contextDuration":2500,"contextId":0},"contexts":[1],)",
    };
    for (std::size_t index = 0; index < expectedParts.size(); ++index) {
        const std::string json = renderedOf(*request->m_events[index].m_event);
        EXPECT_NE(json.find(expectedParts[index]), std::string::npos) << json;
    }
}

TEST_F(EventQueueTest, ASuspensionDoesNotCountInAnOpenContextAndIsSentWhenAsked)
{
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano());
    ASSERT_EQ(m_queue.pushEvent(EventInfoContextStart("level", "one", String())), PushEventResult::Success);
    clock.advance(3 * kNanosecondsPerSecond);
    m_queue.notifySuspendedAwake(false, 0);
    EXPECT_EQ(namesOf(cut()), std::vector<std::string>{"context.start.level"}) << "nothing pushed when not asked";

    m_queue.notifySuspendedAwake(true, 2 * kNanosecondsPerSecond);
    // A suspension that began before the context opened is not the context's.
    m_queue.notifySuspendedAwake(false, 3600 * kNanosecondsPerSecond);
    ASSERT_EQ(m_queue.pushEvent(EventInfoContextStop("level", "one", String())), PushEventResult::Success);
    const EventRequestPtr request = cut();
    ASSERT_TRUE(request.isValid());
    EXPECT_EQ(namesOf(request),
              (std::vector<std::string>{"game.suspendedMode.start", "game.suspendedMode.stop", "context.stop.level"}));
    const std::string stop = renderedOf(*request->m_events[2].m_event);
    EXPECT_NE(stop.find(R"("contextDuration":1000,)"), std::string::npos) << stop;
    EXPECT_EQ(EventInfoBaseProxy::getTimeStamp(*request->m_events[1].m_event) -
                  EventInfoBaseProxy::getTimeStamp(*request->m_events[0].m_event),
              2 * kNanosecondsPerSecond)
        << "the start is dated when the suspension began";
}

TEST_F(EventQueueTest, RequestsPutBackComeOutBeforeANewCutInReverseOrderOfPuttingBack)
{
    EventRequestPtr first(newObject<EventRequest>(CORSERVICES_HERE));
    EventRequestPtr second(newObject<EventRequest>(CORSERVICES_HERE));
    m_queue.queueRequest(first);
    m_queue.queueRequest(second);
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const Vector<EventRequestPtr> requests = m_queue.popRequests(String(kPlayerSession), m_config);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].operator->(), second.operator->());
    EXPECT_EQ(requests[1].operator->(), first.operator->());
    EXPECT_EQ(namesOf(requests[2]), std::vector<std::string>{"custom.lvl"});
    EXPECT_TRUE(m_queue.popRequests(String(kPlayerSession), m_config).empty());
}

// Past its bound a push drops the oldest queued event, and a request put back drops the longest-waiting requests,
// whole: the queue keeps the newest events in a bounded room. The first drop is logged and reported, then each
// thousandth, with the count so far.
TEST_F(EventQueueTest, PastItsBoundsTheQueueDropsItsOldestEventsAndCountsThem)
{
    m_instance.showPlainLines();
    const std::uint64_t extra = EventQueue::kDropsPerReport + 5;
    for (std::uint64_t n = 0; n < EventQueue::kMostQueuedEvents + extra; ++n)
        ASSERT_EQ(m_queue.pushEvent(EventInfoCustom(("e" + std::to_string(n)).c_str(), String())),
                  PushEventResult::Success);
    EXPECT_EQ(m_queue.takeDropReport(), extra);
    EXPECT_EQ(m_queue.takeDropReport(), 0u) << "reported once";
    const std::vector<std::string> logged = cstest::takeLogTexts();
    ASSERT_EQ(cstest::countContaining(logged, "The event queue is full"), 2u);
    EXPECT_TRUE(cstest::anyContains(logged, "Events dropped so far: 1 "));
    EXPECT_TRUE(cstest::anyContains(logged, "Events dropped so far: 1000 "));
    const std::vector<std::string> kept = namesOf(cut());
    ASSERT_EQ(kept.size(), EventQueue::kMostQueuedEvents);
    EXPECT_EQ(kept[0], "custom.e" + std::to_string(extra));
    EXPECT_EQ(kept.back(), "custom.e" + std::to_string(EventQueue::kMostQueuedEvents + extra - 1));

    const auto requestOf = [](std::uint64_t events) {
        Vector<EventInfoPtr> records;
        for (std::uint64_t n = 0; n < events; ++n)
            records.push_back(EventInfoBaseProxy::clone(EventInfoCustom("w", String())));
        return EventRequestPtr(newObject<EventRequest>(CORSERVICES_HERE, records, String("g"), String("p")));
    };
    const std::uint64_t third = EventQueue::kMostWaitingEvents / 2 - 1;
    const EventRequestPtr newest = requestOf(third);
    const EventRequestPtr middle = requestOf(third);
    const EventRequestPtr oldest = requestOf(third);
    // Put back newest first, as a failed send puts back its requests, so that the oldest ends in front.
    m_queue.queueRequest(newest);
    m_queue.queueRequest(middle);
    m_queue.queueRequest(oldest);
    EXPECT_EQ(m_queue.takeDropReport(), extra + third);
    const Vector<EventRequestPtr> waiting = m_queue.popRequests(String(kPlayerSession), m_config);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].operator->(), middle.operator->());
    EXPECT_EQ(waiting[1].operator->(), newest.operator->());
    m_queue.queueRequest(requestOf(EventQueue::kMostWaitingEvents));
    EXPECT_EQ(m_queue.takeDropReport(), 0u) << "a request of the whole bound fits";
}

// Beside the count, a byte bound: large custom data fills the queue long before ten thousand events, a push drops
// the oldest events to make room, and an event larger than the whole bound is refused itself. A request put back
// alone over the waiting bounds keeps its newest events rather than going whole.
TEST_F(EventQueueTest, PastItsByteBoundsTheQueueDropsItsOldestEventsAndALoneRequestKeepsItsNewest)
{
    const Json data(("{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}").c_str());
    const auto large = [&](const std::string& name) {
        return EventInfoBaseProxy::clone(EventInfoCustom(name.c_str(), data));
    };
    const auto bytesOf = [](const EventRequestPtr& request) { return request->getTextBytes(); };
    constexpr int kPushes = 100;
    for (int n = 0; n < kPushes; ++n)
        ASSERT_EQ(m_queue.pushEvent(large("big" + std::to_string(n))), PushEventResult::Success);
    const EventRequestPtr cutLarge = cut();
    ASSERT_TRUE(cutLarge.isValid());
    const std::vector<std::string> kept = namesOf(cutLarge);
    ASSERT_LT(kept.size(), std::size_t(kPushes));
    EXPECT_EQ(kept.front(), "custom.big" + std::to_string(kPushes - kept.size()));
    EXPECT_EQ(kept.back(), "custom.big" + std::to_string(kPushes - 1));
    EXPECT_LE(bytesOf(cutLarge), EventQueue::kMostQueuedBytes);
    EXPECT_GT(bytesOf(cutLarge) + EventInfoBaseProxy::getTextBytes(*large("big0")), EventQueue::kMostQueuedBytes)
        << "no room was left unused";
    EXPECT_EQ(m_queue.takeDropReport(), kPushes - kept.size());

    const std::string whole = "{\"d\":\"" + std::string(EventQueue::kMostQueuedBytes, 'x') + "\"}";
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("small", String())), PushEventResult::Success);
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("whole", Json(whole.c_str()))), PushEventResult::EventTooLarge);
    EXPECT_EQ(m_queue.takeDropReport(), 0u) << "nothing queued was dropped for it";
    EXPECT_EQ(namesOf(cut()), std::vector<std::string>{"custom.small"}) << "the event over the bound went alone";

    const auto requestOf = [](const std::vector<EventInfoPtr>& events) {
        return EventRequestPtr(newObject<EventRequest>(CORSERVICES_HERE, Vector<EventInfoPtr>(events.begin(), events.end()),
                                                       String("g"), String("p")));
    };
    std::vector<EventInfoPtr> many;
    for (std::uint64_t n = 0; n < EventQueue::kMostWaitingEvents + 5; ++n)
        many.push_back(EventInfoBaseProxy::clone(EventInfoCustom(("w" + std::to_string(n)).c_str(), String())));
    std::vector<EventInfoPtr> heavy;
    for (int n = 0; n < 80; ++n)
        heavy.push_back(large("h" + std::to_string(n)));
    const struct {
        const char* name;
        std::vector<EventInfoPtr> events;
        const char* newest;
    } cases[] = {
        {"too many events", many, "custom.w20004"},
        {"too many bytes", heavy, "custom.h79"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_queue.queueRequest(requestOf(c.events));
        const Vector<EventRequestPtr> waiting = m_queue.popRequests(String(kPlayerSession), m_config);
        ASSERT_EQ(waiting.size(), 1u);
        const std::vector<std::string> names = namesOf(waiting[0]);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), c.newest);
        EXPECT_LE(names.size(), EventQueue::kMostWaitingEvents);
        EXPECT_LE(bytesOf(waiting[0]), EventQueue::kMostWaitingBytes);
        const std::uint64_t dropped = c.events.size() - names.size();
        EXPECT_GT(dropped, 0u);
        EXPECT_EQ(names.front(), text(EventInfoBaseProxy::getName(*c.events[dropped]))) << "the oldest went";
    }
}

// A context start the count or the byte bound drops ends its context in the queue: the events after it no longer
// carry its id, its stop queued already goes with it, and a stop pushed later, or by the push that drops the start,
// is refused. Each case starts on a fresh queue, so the dropped context is always number 0.
TEST_F(EventQueueTest, AContextWhoseStartTheBoundsDropEndsInTheQueue)
{
    const Json heavyData(("{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}").c_str());
    struct Bound {
        const char* name;
        // The filler the queue fills with, and how many fit beside the start.
        Json fillerData;
        std::function<std::uint64_t(const EventInfoBase& start, const EventInfoBase& filler)> fits;
        // Under the byte bound the small start leaves no room for a heavy push: the oldest filler goes too.
        std::uint64_t fillersDroppedWithTheStart;
    };
    const Bound bounds[] = {
        {"the count bound", Json(static_cast<const char*>(nullptr)),
         [](const EventInfoBase&, const EventInfoBase&) { return EventQueue::kMostQueuedEvents - 1; }, 0},
        {"the byte bound", heavyData,
         [](const EventInfoBase& start, const EventInfoBase& filler) {
             return (EventQueue::kMostQueuedBytes - EventInfoBaseProxy::getTextBytes(start)) /
                    EventInfoBaseProxy::getTextBytes(filler);
         },
         1},
    };
    enum class Stop { PushedLater, QueuedBefore, PushedInTheDroppingPush };
    const struct {
        const char* name;
        Stop stop;
        // Dropped by the push that drops the start, besides the fillers it also takes.
        std::uint64_t contextDrops;
    } cases[] = {
        {"the context still open, its stop pushed later", Stop::PushedLater, 1},
        {"the context closed before, its stop queued", Stop::QueuedBefore, 2},
        {"its stop the push that drops it", Stop::PushedInTheDroppingPush, 1},
    };
    for (const Bound& bound : bounds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bound.name) + ", " + c.name);
            EventQueue queue;
            const EventInfoContextStart start("level", "one", String());
            const EventInfoCustom filler("fill", bound.fillerData);
            // A stop as heavy as a filler, so that its own push needs the start's room under either bound.
            const EventInfoContextStop stop("level", "one", bound.fillerData);
            const auto pushFiller = [&] { ASSERT_EQ(queue.pushEvent(filler), PushEventResult::Success); };
            ASSERT_EQ(queue.pushEvent(start), PushEventResult::Success);
            if (c.stop == Stop::QueuedBefore) {
                pushFiller();
                ASSERT_EQ(queue.pushEvent(EventInfoContextStop("level", "one", String())), PushEventResult::Success);
            }
            if (c.stop == Stop::PushedInTheDroppingPush) {
                for (std::uint64_t n = 0; n < bound.fits(start, filler); ++n)
                    pushFiller();
                ASSERT_EQ(queue.takeDropReport(), 0u) << "the start had room";
                EXPECT_EQ(queue.pushEvent(stop), PushEventResult::ContextNotStarted);
                EXPECT_EQ(queue.takeDropReport(), c.contextDrops + bound.fillersDroppedWithTheStart);
            } else {
                // The first drop takes the oldest event, the start.
                std::uint64_t reported = 0;
                for (std::uint64_t n = 0; n <= bound.fits(start, filler) + 1 && reported == 0; ++n) {
                    pushFiller();
                    reported = queue.takeDropReport();
                }
                EXPECT_EQ(reported, c.contextDrops + bound.fillersDroppedWithTheStart);
                EXPECT_EQ(queue.pushEvent(stop), PushEventResult::ContextNotStarted);
                pushFiller();
            }
            const EventRequestPtr request = queue.createSendRequest(String(kPlayerSession), m_config);
            ASSERT_TRUE(request.isValid());
            std::size_t carrying = 0;
            std::size_t contextEvents = 0;
            for (const EventRequest::SequencedEvent& event : request->m_events) {
                carrying += renderedOf(*event.m_event).find("\"contexts\":[0") != std::string::npos ? 1 : 0;
                contextEvents += EventInfoBaseProxy::getType(*event.m_event) != EventType::Custom ? 1 : 0;
            }
            EXPECT_EQ(carrying, 0u) << "events carry the id of the dropped context";
            EXPECT_EQ(contextEvents, 0u) << "a start or a stop of the dropped context was sent";
            EXPECT_EQ(queue.takeDropReport(), 0u);
        }
    }
}

// A context start that the waiting requests' count or byte bound drops ends its context as one the queue's bounds
// drop, wherever its events are: a failed send put back its request (oldest, so dropped first) before newer ones
// that carry the context's id, or a request over the bounds alone loses its oldest events. No waiting or queued
// event keeps the id, its stop goes wherever it waits, a stop pushed later is refused, and every event is either
// sent or counted as dropped. A bulk of events pushed before the context fills the waiting bound. Each case starts
// on a fresh queue, so the dropped context is number 0.
TEST_F(EventQueueTest, AContextWhoseStartTheWaitingBoundsDropEndsEverywhere)
{
    const Json heavyData(("{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}").c_str());
    const struct {
        const char* name;
        Json data;
        std::uint64_t waitingBound;
        // What a request takes of the bound.
        std::function<std::uint64_t(const EventRequest&)> size;
    } bounds[] = {
        {"the count bound", Json(static_cast<const char*>(nullptr)), EventQueue::kMostWaitingEvents,
         [](const EventRequest& request) { return request.getEventCount(); }},
        {"the byte bound", heavyData, EventQueue::kMostWaitingBytes,
         [](const EventRequest& request) { return request.getTextBytes(); }},
    };
    enum class Stop { PushedLater, Waiting, Queued };
    const struct {
        const char* name;
        Stop stop;
    } contexts[] = {
        {"the context still open, its stop pushed later", Stop::PushedLater},
        {"the context closed, its stop in a newer waiting request", Stop::Waiting},
        {"the context closed, its stop still queued", Stop::Queued},
    };
    constexpr std::uint64_t kTagged = 3;
    for (const auto& bound : bounds) {
        for (const bool alone : {false, true}) {
            for (const auto& context : contexts) {
                SCOPED_TRACE(std::string(bound.name) +
                             (alone ? ", one request alone over it, " : ", requests put back, ") + context.name);
                EventQueue queue;
                const EventInfoCustom filler("fill", bound.data);
                const EventInfoContextStop stop("level", "one", bound.data);
                std::uint64_t pushed = 0;
                const auto push = [&](const EventInfoBase& event) {
                    ASSERT_EQ(queue.pushEvent(event), PushEventResult::Success);
                    ++pushed;
                };
                const auto cutNow = [&] { return queue.createSendRequest(String(kPlayerSession), m_config); };
                // With a filler, the start's request is larger than any room the bulk leaves.
                push(EventInfoContextStart("level", "one", String()));
                push(filler);
                const EventRequestPtr withStart = cutNow();
                for (std::uint64_t n = 0; n < kTagged; ++n)
                    push(filler);
                if (context.stop == Stop::Waiting)
                    push(stop);
                const EventRequestPtr tagged = cutNow();
                if (context.stop == Stop::Queued)
                    push(EventInfoContextStop("level", "one", String()));
                push(filler);
                ASSERT_TRUE(withStart.isValid() && tagged.isValid());
                // Untagged events that fit beside the tagged ones and leave the start's request no room, of this
                // run (its game session) as the requests cut are.
                const auto requestOf = [&withStart](const Vector<EventInfoPtr>& events) {
                    return EventRequestPtr(newObject<EventRequest>(CORSERVICES_HERE, events, withStart->m_gameSessionId,
                                                                   String("p")));
                };
                const Vector<EventInfoPtr> one = {EventInfoBaseProxy::clone(EventInfoCustom("bulk", bound.data))};
                const std::uint64_t room = bound.waitingBound - bound.size(*tagged);
                const Vector<EventInfoPtr> bulkEvents(room / bound.size(*requestOf(one)), one[0]);
                const EventRequestPtr bulk = requestOf(bulkEvents);
                ASSERT_GT(bound.size(*bulk) + bound.size(*tagged) + bound.size(*withStart), bound.waitingBound);
                ASSERT_EQ(queue.takeDropReport(), 0u) << "the queue's own bounds dropped nothing";
                if (alone) {
                    Vector<EventInfoPtr> events;
                    for (const EventRequestPtr& request : {withStart, bulk, tagged}) {
                        for (const EventRequest::SequencedEvent& event : request->m_events)
                            events.push_back(event.m_event);
                    }
                    queue.queueRequest(requestOf(events));
                } else {
                    // Put back newest first, as a failed send puts back its requests, so that the oldest ends in front.
                    queue.queueRequest(tagged);
                    queue.queueRequest(bulk);
                    queue.queueRequest(withStart);
                }
                if (context.stop == Stop::PushedLater) {
                    EXPECT_EQ(queue.pushEvent(stop), PushEventResult::ContextNotStarted);
                }
                std::uint64_t sent = 0;
                std::size_t carrying = 0;
                std::size_t contextEvents = 0;
                for (const EventRequestPtr& request : queue.popRequests(String(kPlayerSession), m_config)) {
                    for (const EventRequest::SequencedEvent& event : request->m_events) {
                        ++sent;
                        if (text(EventInfoBaseProxy::getName(*event.m_event)) == "custom.bulk")
                            continue;
                        carrying += renderedOf(*event.m_event).find("\"contexts\":[0") != std::string::npos ? 1 : 0;
                        contextEvents += EventInfoBaseProxy::getType(*event.m_event) != EventType::Custom ? 1 : 0;
                    }
                }
                EXPECT_EQ(carrying, 0u) << "events carry the id of the dropped context";
                EXPECT_EQ(contextEvents, 0u) << "a start or a stop of the dropped context was kept";
                EXPECT_EQ(sent + queue.takeDropReport(), pushed + bulkEvents.size()) << "an event went uncounted";
            }
        }
    }
}

TEST_F(EventQueueTest, TheConfigurationFiltersAtTheCutEventsQueuedBeforeItArrived)
{
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("kept", String())), PushEventResult::Success);
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("dropped", String())), PushEventResult::Success);
    ASSERT_TRUE(m_config.parseJson(Json(R"({"publicConfig":{"sendPeriodSeconds":30},"types":["custom.kept"]})")));
    EXPECT_EQ(namesOf(cut()), std::vector<std::string>{"custom.kept"});
}

TEST_F(EventQueueTest, ThePlayTimeClockStampsEventsAndARelativeTimeNeverGoesBelowZero)
{
    m_queue.setPlayTimeClock(100 * kNanosecondsPerSecond);
    m_queue.setPlayTimeClock(130 * kNanosecondsPerSecond);
    ASSERT_EQ(m_queue.pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    m_queue.setPlayTimeClock(90 * kNanosecondsPerSecond);
    EXPECT_EQ(m_queue.getPlayTime().relative, 0u) << "set back below its start";
    m_queue.resetPlayTime();
    m_queue.setPlayTimeClock(200 * kNanosecondsPerSecond);
    m_queue.setPlayTimeClock(205 * kNanosecondsPerSecond);
    EXPECT_EQ(m_queue.getPlayTime().absolute, 205u);
    EXPECT_EQ(m_queue.getPlayTime().relative, 5u) << "a reset takes the next value as its start";

    const EventRequestPtr request = cut();
    ASSERT_TRUE(request.isValid());
    const std::string json = renderedOf(*request->m_events[0].m_event);
    EXPECT_NE(json.find(R"("absolutePlaytime":130,"relativePlaytime":30,)"), std::string::npos) << json;
}

// Host threads push while a send cuts: every event comes out once, in the order each thread pushed it.
TEST_F(EventQueueTest, EventsPushedFromSeveralThreadsWhileCutsRunComeOutOnceEach)
{
    constexpr int kThreads = 4;
    constexpr int kEventsPerThread = 200;
    std::atomic<int> pushing(kThreads);
    std::vector<std::string> seen;
    std::thread cutter([&] {
        bool last = false;
        while (!last) {
            // One more pass once every pusher is done takes what they pushed last.
            last = pushing.load() == 0;
            for (const EventRequestPtr& request : m_queue.popRequests(String(kPlayerSession), m_config)) {
                for (const std::string& name : namesOf(request))
                    seen.push_back(name);
            }
        }
    });
    std::vector<std::thread> pushers;
    for (int thread = 0; thread < kThreads; ++thread) {
        pushers.emplace_back([this, thread, &pushing] {
            for (int index = 0; index < kEventsPerThread; ++index)
                m_queue.pushEvent(EventInfoCustom(String::formatText("t%d.%03d", thread, index), String()));
            pushing.fetch_sub(1);
        });
    }
    for (std::thread& pusher : pushers)
        pusher.join();
    cutter.join();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEventsPerThread));
    for (int thread = 0; thread < kThreads; ++thread) {
        std::vector<std::string> ofThread;
        for (const std::string& name : seen) {
            if (name.rfind(std::string("custom.t") + std::to_string(thread) + ".", 0) == 0)
                ofThread.push_back(name);
        }
        ASSERT_EQ(ofThread.size(), static_cast<std::size_t>(kEventsPerThread));
        EXPECT_TRUE(std::is_sorted(ofThread.begin(), ofThread.end())) << "thread " << thread;
    }
}

}  // namespace
}  // namespace corservices
