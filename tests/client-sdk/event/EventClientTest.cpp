// The event client as a host reaches it through its facade, against the services test server over HTTPS: after a
// login the event session downloads the events configuration and starts periodic sending; the host's events, the
// news client's reports and position events reach the service in one post behind the player.start; listeners hear
// of the configuration and of each send; the periodic send follows the configuration's period on an injected
// clock; once the game's events are ended nothing more is taken; a deleted session sends what was queued.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/event/EventQueue.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/core/log/EventLog.h"
#include <corservices/core/helpers/InstancesManager.h>

#include "tests/support/client-sdk/LogGate.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/TestHost.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/log/LoggingHelper.h>
#include <corservices/services/event/EventInfoContextStart.h>
#include <corservices/services/event/EventInfoContextStop.h>
#include <corservices/services/event/EventInfoCustom.h>
#include <corservices/services/event/EventInfoPlayerPosition.h>
#include <corservices/services/news/NewsClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::eventually;
using cstest::ScriptedResponse;
using cstest::text;

constexpr const char* kEventsConfig =
    R"({"publicConfig":{"sendPeriodSeconds":30},"types":["player.start","custom.lvl","player.position",)"
    R"("player.news.action","player.news.impression"]})";
// For the tests that push by the thousand and then ask what the queue holds: on a slow machine they run past a
// period of 30 s, and a periodic send in the middle would take the events they look for.
constexpr const char* kEventsConfigSendingDaily =
    R"({"publicConfig":{"sendPeriodSeconds":86400},"types":["player.start","custom.lvl","player.position",)"
    R"("player.news.action","player.news.impression"]})";

std::vector<std::string> eventTypesOf(const nlohmann::json& body)
{
    std::vector<std::string> types;
    for (const auto& event : body["events"])
        types.push_back(event["type"].get<std::string>());
    return types;
}

// For the context tests: sent daily, with the level contexts taken.
constexpr const char* kContextsConfig =
    R"({"publicConfig":{"sendPeriodSeconds":86400},"types":["player.start","custom.lvl",)"
    R"("context.start.level","context.stop.level"]})";

class EventClientTest : public ::testing::Test {
protected:
    // The library, a facade and its session, created with `keptEvents` handed back.
    void start(const char* eventsConfig = kEventsConfig, const std::string& keptEvents = std::string())
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles/me/events", 3}, {"configs/events", 4}};
        configuration.switches = {{"Event", true}};
        m_services.serve(m_session, configuration);
        m_services.http().route(cstest::ServicesTestServer::kEventsConfigPath, {ScriptedResponse::withBody(200, eventsConfig)});
        m_services.http().route(cstest::ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});
        // The game keeps its level events and contexts in unsent-event text.
        GameConfig gameConfig = cstest::testGameConfig();
        gameConfig.m_eventTypes.push_back(EventTypeInfo(EventType::Custom, "lvl"));
        gameConfig.m_eventTypes.push_back(EventTypeInfo(EventType::ContextStart, "level"));
        gameConfig.m_eventTypes.push_back(EventTypeInfo(EventType::ContextStop, "level"));
        m_library.emplace(m_services, gameConfig);
        ASSERT_EQ(m_library->result(), ConfigureResult::Success);
        // Set before the session starts its jobs, whose first lines come within milliseconds of it.
        if (m_eventLogLevel)
            InstancesManager::getInstanceNoCheck()->getEventLog().setLogLevel(*m_eventLogLevel);
        m_facade.emplace();
        m_listener = m_facade->getEventClient().createNotificationListener();
        ASSERT_NO_FATAL_FAILURE(createSession(keptEvents));
    }

    // A session of the facade, created with `keptEvents` handed back, and its event session started.
    void createSession(const std::string& keptEvents)
    {
        const AsyncResult<void*> created = m_facade->createSession(
            PlayerCredentials(cstest::kTestEmail, cstest::kTestPassword, RememberMe::Disabled),
            SessionConfig(SessionConfig::EventsParms(Json("{}"), String(keptEvents.c_str()))));
        ASSERT_TRUE(created.wait(cstest::kCallDeadlineMs));
        ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
        ASSERT_TRUE(eventually([this] { return impl().getEventSessionStart().hasSucceeded(); }));
    }

    // The library of this run ends, as a game's process does.
    void endRun()
    {
        m_facade.reset();
        m_library.reset();
    }

    void postsFail()
    {
        m_services.http().route(cstest::ServicesTestServer::kEventsPath,
                                {ScriptedResponse::withBody(500, cstest::serviceErrorJson(500, 6001, "offline"))});
    }
    void postsSucceed()
    {
        m_services.http().route(cstest::ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(200, "{}")});
    }

    // Custom data of a quarter of a megabyte: a few such events fill the byte bounds.
    static Json heavyData() { return Json(("{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}").c_str()); }
    // How many heavy events one cut holds within the queue's byte bound.
    static std::uint64_t heavyPerCut()
    {
        return EventQueue::kMostQueuedBytes / EventInfoBaseProxy::getTextBytes(EventInfoCustom("lvl", heavyData()));
    }
    void pushHeavy(std::uint64_t count)
    {
        const Json heavy = heavyData();
        for (std::uint64_t n = 0; n < count; ++n)
            ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", heavy)), PushEventResult::Success);
    }
    void push(const EventInfoBase& event) { ASSERT_EQ(events().pushEvent(event), PushEventResult::Success); }
    void sendFails()
    {
        const AsyncResult<void*> failed = impl().sendEvents();
        ASSERT_TRUE(failed.wait(cstest::kCallDeadlineMs));
        ASSERT_TRUE(failed.hasFailed());
    }
    // The context "cave" opened, with an event in it and heavy events after: their record, waiting beside two full
    // cuts, is over the waiting bound, and goes first when it has waited longest.
    void openCaveWithHeavyEvents()
    {
        ASSERT_NO_FATAL_FAILURE(push(EventInfoContextStart("level", "cave", String())));
        ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"in":"cave"})"))));
        ASSERT_NO_FATAL_FAILURE(pushHeavy(heavyPerCut() * 2 / 3));
    }
    // Two full cuts whose sends fail: putting back the second drops the longest-waiting record beside them, and
    // the listeners hear of it.
    void failTwoFullCuts()
    {
        ASSERT_NO_FATAL_FAILURE(pushHeavy(heavyPerCut() - 1));
        ASSERT_NO_FATAL_FAILURE(sendFails());
        ASSERT_NO_FATAL_FAILURE(pushHeavy(heavyPerCut()));
        ASSERT_NO_FATAL_FAILURE(sendFails());
        ASSERT_TRUE(dropReported()) << "the waiting bound never dropped the oldest record";
    }
    // True once the listeners heard of dropped events.
    bool dropReported()
    {
        return eventually([this] {
            while (m_listener.isNotificationAvailable()) {
                const EventNotification told = m_listener.popNotification();
                if (told.type == EventNotificationType::EventsNotSent &&
                    told.errorCode == EventNotification::kEventsDropped)
                    return true;
            }
            return false;
        });
    }
    // One send that goes through, and the bodies it posted, as text (each may be some eight megabytes).
    std::vector<std::string> sendAndTakePosts()
    {
        postsSucceed();
        const std::size_t before = m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath).size();
        const AsyncResult<void*> sent = impl().sendEvents();
        EXPECT_TRUE(sent.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(sent.hasSucceeded()) << text(sent.getError().m_message);
        std::vector<std::string> bodies;
        const std::vector<cstest::ReceivedRequest> all =
            m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
        for (std::size_t n = before; n < all.size(); ++n)
            bodies.push_back(all[n].body);
        return bodies;
    }

    EventClient& events() { return m_facade->getEventClient(); }
    EventClientImpl& impl() { return events().getEventClientImpl(); }

    std::vector<nlohmann::json> posts()
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& post : m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath))
            bodies.push_back(nlohmann::json::parse(post.body));
        return bodies;
    }

    std::vector<int> notificationTypes()
    {
        std::vector<int> types;
        while (m_listener.isNotificationAvailable())
            types.push_back(m_listener.popNotification().type);
        return types;
    }

    cstest::SessionFixture m_session;
    cstest::ServicesTestServer m_services;
    std::optional<cstest::ConfiguredServices> m_library;
    std::optional<Facade> m_facade;
    ListenerHandler<EventNotification> m_listener;
    // The level of the services' event log from the library's start, where a test reads its lines.
    std::optional<LogLevel::Enum> m_eventLogLevel;
};

TEST_F(EventClientTest, TheHostsEventsAndTheNewsReportsReachTheServiceBehindThePlayerStart)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(impl().isPeriodicJobRunning());
    EXPECT_EQ(notificationTypes(), std::vector<int>{EventNotificationType::ConfigReceived});
    EXPECT_TRUE(events().isEventPushable(EventType::Custom, "lvl"));
    EXPECT_FALSE(events().isEventPushable(EventType::Custom, "other")) << "the configuration does not list it";

    EXPECT_EQ(events().pushEvent(EventInfoCustom("lvl", Json(R"({"a":1})"))), PushEventResult::Success);
    EXPECT_EQ(events().pushEvent(EventInfoCustom("other", String())), PushEventResult::Success)
        << "a filtered event is dropped, not refused";
    EXPECT_EQ(events().pushEvent(EventInfoPlayerPosition(String())), PushEventResult::Success);
    EXPECT_TRUE(m_facade->getNewsClient().reportNewsAction("n1", "top", "open", String()));
    EXPECT_TRUE(m_facade->getNewsClient().reportNewsImpression("n1", "top", 4, Json(R"({"seen":true})")));

    const AsyncResult<void*> sent = impl().sendEvents();
    ASSERT_TRUE(sent.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(sent.hasSucceeded()) << text(sent.getError().m_message);
    const std::vector<nlohmann::json> bodies = posts();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(eventTypesOf(bodies[0]),
              (std::vector<std::string>{"player.start", "custom.lvl", "player.position", "player.news.action",
                                        "player.news.impression"}));
    EXPECT_EQ(bodies[0]["playerSessionId"], m_session.sessionId);
    EXPECT_EQ(bodies[0]["gameSessionId"], m_session.sessionId) << "the process's first player session";
    EXPECT_FALSE(bodies[0].contains("offline"));
    const nlohmann::json& impression = bodies[0]["events"][4];
    EXPECT_EQ(impression["typeData"], nlohmann::json::parse(R"({"newsId":"n1","placement":"top","duration":4})"));
    EXPECT_EQ(impression["obj"], nlohmann::json::parse(R"({"seen":true})"));
    EXPECT_EQ(bodies[0]["events"][1]["seqId"].get<int>() + 1, bodies[0]["events"][2]["seqId"].get<int>());
    EXPECT_EQ(notificationTypes(), std::vector<int>{EventNotificationType::EventsSent});
}

TEST_F(EventClientTest, AFailedPostIsToldToListenersAndItsEventsGoOutWithTheNextSend)
{
    ASSERT_NO_FATAL_FAILURE(start());
    notificationTypes();
    m_services.http().route(cstest::ServicesTestServer::kEventsPath, {ScriptedResponse::withBody(500, cstest::serviceErrorJson(500, 6001, "no")),
                                          ScriptedResponse::withBody(200, "{}")});
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const AsyncResult<void*> failed = impl().sendEvents();
    ASSERT_TRUE(failed.wait(cstest::kCallDeadlineMs));
    EXPECT_EQ(failed.getError().m_code, 2819u);
    ASSERT_TRUE(eventually([this] { return m_listener.isNotificationAvailable(); }));
    const EventNotification told = m_listener.popNotification();
    EXPECT_EQ(told.type, EventNotificationType::EventsNotSent);
    EXPECT_EQ(told.errorCode, 2819);

    const AsyncResult<void*> resent = impl().sendEvents();
    ASSERT_TRUE(resent.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(resent.hasSucceeded()) << text(resent.getError().m_message);
    const std::vector<nlohmann::json> bodies = posts();
    ASSERT_EQ(bodies.size(), 2u);
    // The date follows the services' clock at each send; the rest stays as it was.
    nlohmann::json resentEvents = bodies[1]["events"];
    nlohmann::json firstEvents = bodies[0]["events"];
    for (auto* events : {&resentEvents, &firstEvents})
        for (auto& event : *events)
            event.erase("createdDate");
    EXPECT_EQ(resentEvents, firstEvents) << "the same events, sequence ids and all";
    EXPECT_EQ(bodies[1]["offline"], true);
}

TEST_F(EventClientTest, ThePeriodicSendFollowsTheConfiguredPeriod)
{
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano());
    clock.follow();
    cstest::takeLogTexts();
    m_eventLogLevel = LogLevel::Info;
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<std::string> lines;
    ASSERT_TRUE(eventually([&lines] {
        for (const std::string& line : cstest::takeLogTexts())
            lines.push_back(line);
        return cstest::anyContains(lines, "Periodic will send the next request in 30000 ms.");
    }));
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    clock.hold();
    ASSERT_FALSE(eventually([this] { return !posts().empty(); }, std::chrono::milliseconds(300)))
        << "nothing before the period";
    clock.advance(31ull * 1000 * 1000 * 1000);
    clock.follow();
    ASSERT_TRUE(eventually([this] { return !posts().empty(); }));
    EXPECT_EQ(eventTypesOf(posts()[0]), (std::vector<std::string>{"player.start", "custom.lvl"}));
    // The library ends under the clock it ran with.
    m_facade.reset();
    m_library.reset();
}

TEST_F(EventClientTest, OnceTheGamesEventsEndNothingMoreIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(start());
    cstest::takeLogTexts();
    m_facade->getFacadeInternal()->getManager().setEventSystemStopped();
    EXPECT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::EventSystemStopped);
    EXPECT_FALSE(events().isEventPushable(EventType::Custom, "lvl"));
    EXPECT_FALSE(m_facade->getNewsClient().reportNewsAction("n1", "top", "open", Json(R"({"a":1})")));
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(),
                                    "reportNewsAction failed to push EventInfoPlayerNewsAction: 5"));
}

TEST_F(EventClientTest, APlayTimePastTheSignedRangeIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(start());
    cstest::takeLogTexts();
    events().updatePlayTimeClock(2147483648u);
    EXPECT_FALSE(impl().getEventQueue().isPlayTimeSet());
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "The given value will be ignore."));
    events().updatePlayTimeClock(2147483647u);
    EXPECT_TRUE(impl().getEventQueue().isPlayTimeSet());
    EXPECT_EQ(impl().getEventQueue().getPlayTime().absolute, 2147483647u);
}

TEST_F(EventClientTest, ADeletedSessionSendsWhatWasQueuedAndTheNextSessionStartsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const AsyncResult<void*> deleted = m_facade->deleteSession();
    ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(deleted.hasSucceeded()) << text(deleted.getError().m_message);
    ASSERT_TRUE(eventually([this] { return !posts().empty(); }));
    EXPECT_EQ(eventTypesOf(posts()[0]), (std::vector<std::string>{"player.start", "custom.lvl"}));
    EXPECT_FALSE(impl().isPeriodicJobRunning());

    const AsyncResult<void*> created = cstest::createTestSession(*m_facade);
    ASSERT_TRUE(created.hasSucceeded()) << text(created.getError().m_message);
    ASSERT_TRUE(eventually([this] { return impl().getEventSessionStart().hasSucceeded(); }));
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const AsyncResult<void*> sent = impl().sendEvents();
    ASSERT_TRUE(sent.wait(cstest::kCallDeadlineMs));
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(eventTypesOf(posts()[1]), (std::vector<std::string>{"player.start", "custom.lvl"}));
}

TEST_F(EventClientTest, APopWhoseLastSendSucceedsGivesTheEmptyText)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const AsyncResult<String> popped = events().popUnsentEvents(String(), true);
    ASSERT_TRUE(popped.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(popped.hasSucceeded()) << text(popped.getError().m_message);
    EXPECT_EQ(text(popped.getResult()), "");
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(eventTypesOf(posts()[0]), (std::vector<std::string>{"player.start", "custom.lvl"}));
    EXPECT_TRUE(impl().isPeriodicJobRunning());
}

// The host keeps what a failed pop hands back in a file of its own and hands it back with its next pop.
TEST_F(EventClientTest, APopWhoseLastSendFailsHandsBackEveryEventAndSendsItLater)
{
    ASSERT_NO_FATAL_FAILURE(start());
    m_services.http().route(cstest::ServicesTestServer::kEventsPath,
                            {ScriptedResponse::withBody(503, cstest::serviceErrorJson(503, 6000, "down")),
                             ScriptedResponse::withBody(200, "{}")});
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", Json(R"({"a":"CS\tDLIM"})"))), PushEventResult::Success);
    const AsyncResult<String> failed = events().popUnsentEvents(String());
    ASSERT_TRUE(failed.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(failed.hasSucceeded()) << text(failed.getError().m_message);
    EXPECT_FALSE(impl().isPeriodicJobRunning()) << "offline after a failed pop";
    const std::string path = ::testing::TempDir() + "EventClientTest-unsent.txt";
    std::ofstream(path, std::ios::binary) << text(failed.getResult());
    std::ifstream file(path, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    EXPECT_NE(kept.find("CS\tETAG\tplayer.start"), std::string::npos);
    EXPECT_NE(kept.find("CS\tETAG\tcustom.lvl"), std::string::npos);

    const AsyncResult<String> resent = events().popUnsentEvents(String(kept.c_str()));
    ASSERT_TRUE(resent.wait(cstest::kCallDeadlineMs));
    EXPECT_EQ(text(resent.getResult()), "");
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(eventTypesOf(posts()[1]), (std::vector<std::string>{"player.start", "custom.lvl"}));
    EXPECT_EQ(posts()[1]["offline"], true);
    EXPECT_EQ(posts()[1]["events"][1]["obj"], nlohmann::json::parse(R"({"a":"CS\tDLIM"})"));
    EXPECT_TRUE(impl().isPeriodicJobRunning()) << "a pop that sent everything restarts periodic sending";
}

TEST_F(EventClientTest, APopWhoseLastSendOutlastsItsTimeOutCancelsItAndHandsBackTheEvents)
{
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano());
    clock.follow();
    ASSERT_NO_FATAL_FAILURE(start());
    ScriptedResponse held = ScriptedResponse::withBody(200, "{}");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(cstest::ServicesTestServer::kEventsPath, {held});
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const AsyncResult<String> popped = events().popUnsentEvents(String());
    ASSERT_TRUE(held.hold->waitForHeld(1, cstest::kWaitDeadline));
    clock.advance(4ull * 1000 * 1000 * 1000);
    ASSERT_TRUE(popped.wait(cstest::kCallDeadlineMs));
    held.hold->release();
    EXPECT_NE(std::string(text(popped.getResult())).find("CS\tETAG\tcustom.lvl"), std::string::npos);
    EXPECT_TRUE(impl().getSend().hasFailed()) << "the send was cancelled";
    EXPECT_FALSE(impl().isPeriodicJobRunning());
    m_facade.reset();
    m_library.reset();
}

TEST_F(EventClientTest, TheEndOfTheGameHandsBackEverythingAndStopsTheEventSystem)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    const std::string kept = text(events().popUnsentEventsEndOfGame(String()));
    EXPECT_NE(kept.find("CS\tETAG\tcustom.lvl"), std::string::npos);
    EXPECT_NE(kept.find("CS\tPSID\t" + m_session.sessionId), std::string::npos);
    EXPECT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::EventSystemStopped);
    EXPECT_TRUE(cstest::failedWith(events().popUnsentEvents(String()), 2821,
                                   "Cannot call this method once popUnsentEventsEndOfGame is called"));
    EXPECT_EQ(text(events().popUnsentEventsEndOfGame(String(kept.c_str()))), kept)
        << "a second call hands back only what it was given";
    EXPECT_TRUE(posts().empty());
}

// The end of the game may come while a send is in the middle of a step: held at its post's log line, the send
// is cancelled there. It ends with the cancel instead of running the step again for ever (the library then could
// not shut down), its events come back in the kept text, and nothing is posted.
TEST_F(EventClientTest, TheEndOfTheGameInTheMiddleOfASendEndsTheSendAndKeepsItsEvents)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    LoggingHelper::setLevel(LogLevel::Debug);
    std::vector<std::string> lines;
    const auto sawLine = [&lines](const std::string& part, const std::string& alsoPart) {
        for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
            lines.push_back(line.text);
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& text) {
            return text.find(part) != std::string::npos && text.find(alsoPart) != std::string::npos;
        });
    };
    std::string kept;
    {
        cstest::LogGate gate("Sending an event request.");
        impl().sendEvents();
        ASSERT_TRUE(gate.waitUntilReached());
        kept = text(events().popUnsentEventsEndOfGame(String()));
    }
    EXPECT_NE(kept.find("CS\tETAG\tcustom.lvl"), std::string::npos);
    EXPECT_TRUE(eventually([&] {
        return sawLine("Transitioning to Complete", "Step Title: JobQueueAndSendEvents::sendRequest");
    })) << "the send's job never ended";
    LoggingHelper::setLevel(LogLevel::Warning);
    EXPECT_FALSE(sawLine("left its job running", ""));
    EXPECT_TRUE(posts().empty());
    m_facade.reset();
    EXPECT_TRUE(m_library->uninitialize());
}

// The host pushes far more than the queue may hold, and hands back a kept text of more than may wait: the newest
// events are kept, the listeners hear of the drops (type 2 with kEventsDropped), and the text the end of the game
// hands back stays within the bounds.
TEST_F(EventClientTest, TheQueueKeepsTheNewestEventsWithinItsBoundsAndTellsOfTheDrops)
{
    ASSERT_NO_FATAL_FAILURE(start(kEventsConfigSendingDaily));
    notificationTypes();
    const std::uint64_t pushes = EventQueue::kMostQueuedEvents + 3;
    // Only the first and the last pushes are told apart: the others are the same event.
    const Json plain;
    for (std::uint64_t n = 0; n < pushes; ++n) {
        const bool marked = n < 4 || n == pushes - 1;
        const Json data = marked ? Json(("{\"n\":" + std::to_string(n) + "}").c_str()) : plain;
        ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", data)), PushEventResult::Success);
    }
    ASSERT_TRUE(m_listener.isNotificationAvailable());
    const EventNotification dropped = m_listener.popNotification();
    EXPECT_EQ(dropped.type, EventNotificationType::EventsNotSent);
    EXPECT_EQ(dropped.errorCode, EventNotification::kEventsDropped);
    EXPECT_TRUE(notificationTypes().empty()) << "told once, not at each drop";

    // Three kept records of a third of the waiting bound each, the oldest first as the host kept them.
    std::string previous;
    const std::uint64_t third = EventQueue::kMostWaitingEvents / 3 + 1;
    for (const char* session : {"player-1", "player-2", "player-3"}) {
        previous += std::string("CS\tGSID\tgame-1CS\tDLIM\rCS\tPSID\t") + session + "CS\tDLIM\r";
        for (std::uint64_t n = 0; n < third; ++n)
            previous += "CS\tETAG\tcustom.lvlCS\tDLIM\rCS\tJSON\t{}CS\tDLIM\rCS\tTMSP\t1620123630005000000CS\tDLIM\r";
        previous += "CS\tREND\r";
    }
    const std::string kept = text(events().popUnsentEventsEndOfGame(String(previous.c_str())));
    EXPECT_EQ(kept.find("CS\tPSID\tplayer-1"), std::string::npos) << "the oldest record went";
    EXPECT_NE(kept.find("CS\tPSID\tplayer-2"), std::string::npos);
    EXPECT_NE(kept.find("CS\tPSID\tplayer-3"), std::string::npos);
    EXPECT_EQ(kept.find("{\"n\":2}"), std::string::npos) << "the oldest pushes went";
    EXPECT_NE(kept.find("{\"n\":3}"), std::string::npos);
    EXPECT_NE(kept.find("{\"n\":" + std::to_string(pushes - 1) + "}"), std::string::npos);
    std::uint64_t events = 0;
    for (std::size_t at = kept.find("CS\tETAG\t"); at != std::string::npos; at = kept.find("CS\tETAG\t", at + 1))
        ++events;
    EXPECT_EQ(events, 2 * third + EventQueue::kMostQueuedEvents + 1) << "with the player.start";
    ASSERT_TRUE(m_listener.isNotificationAvailable());
    EXPECT_EQ(m_listener.popNotification().errorCode, EventNotification::kEventsDropped);
}

// Events of large custom data: the queue keeps the newest of them within its byte bound, a kept record the host
// hands back that is over the waiting bound by itself keeps its newest events and its sessions, and the text the
// end of the game hands back stays within the two bounds.
TEST_F(EventClientTest, LargeEventsStayWithinTheByteBoundsAndAKeptRecordOverThemKeepsItsNewestEvents)
{
    ASSERT_NO_FATAL_FAILURE(start(kEventsConfigSendingDaily));
    const std::string filler(256 * 1024, 'x');
    constexpr int kPushes = 500;
    for (int n = 0; n < kPushes; ++n) {
        const Json data(("{\"n\":" + std::to_string(n) + ",\"d\":\"" + filler + "\"}").c_str());
        ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", data)), PushEventResult::Success);
    }
    constexpr int kKept = 80;
    std::string previous = "CS\tGSID\tgame-1CS\tDLIM\rCS\tPSID\tplayer-1CS\tDLIM\r";
    for (int n = 0; n < kKept; ++n) {
        previous += "CS\tETAG\tcustom.lvlCS\tDLIM\rCS\tJSON\t{\"m\":" + std::to_string(n) + ",\"d\":\"" + filler +
                    "\"}CS\tDLIM\rCS\tTMSP\t1620123630005000000CS\tDLIM\r";
    }
    previous += "CS\tREND\r";
    ASSERT_GT(previous.size(), EventQueue::kMostWaitingBytes);

    const std::string kept = text(events().popUnsentEventsEndOfGame(String(previous.c_str())));
    EXPECT_LE(kept.size(), EventQueue::kMostQueuedBytes + EventQueue::kMostWaitingBytes);
    EXPECT_NE(kept.find("CS\tPSID\tplayer-1"), std::string::npos) << "the record was kept, not dropped whole";
    EXPECT_EQ(kept.find("{\"m\":0,"), std::string::npos) << "its oldest events went";
    EXPECT_NE(kept.find("{\"m\":" + std::to_string(kKept - 1) + ","), std::string::npos);
    EXPECT_EQ(kept.find("\"n\":0,"), std::string::npos) << "the oldest pushes went";
    EXPECT_NE(kept.find("\"n\":" + std::to_string(kPushes - 1) + ","), std::string::npos);
}

// An event larger than the queue's whole byte bound is refused with a result of its own before anything else: the
// context start so refused opens no context, the events after it carry none, its stop finds nothing to close,
// and the host hears of no dropped events, since none were.
TEST_F(EventClientTest, AnEventOverTheByteBoundIsRefusedBeforeItOpensItsContext)
{
    ASSERT_NO_FATAL_FAILURE(start(R"({"publicConfig":{"sendPeriodSeconds":86400},"types":["player.start","custom.lvl",)"
                                  R"("context.start.level","context.stop.level"]})"));
    notificationTypes();
    const std::string whole = "{\"d\":\"" + std::string(EventQueue::kMostQueuedBytes, 'x') + "\"}";
    EXPECT_EQ(events().pushEvent(EventInfoContextStart("level", "cave", Json(whole.c_str()))),
              PushEventResult::EventTooLarge);
    EXPECT_EQ(events().pushEvent(EventInfoCustom("lvl", String())), PushEventResult::Success);
    EXPECT_EQ(events().pushEvent(EventInfoContextStop("level", "cave", String())), PushEventResult::ContextNotStarted);
    EXPECT_EQ(events().pushEvent(EventInfoContextStart("level", "cave", String())), PushEventResult::Success)
        << "the refused start holds no name";

    const AsyncResult<void*> sent = impl().sendEvents();
    ASSERT_TRUE(sent.wait(cstest::kCallDeadlineMs));
    const std::vector<nlohmann::json> bodies = posts();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(eventTypesOf(bodies[0]), (std::vector<std::string>{"player.start", "custom.lvl", "context.start.level"}));
    EXPECT_EQ(bodies[0]["events"][1]["contexts"], nlohmann::json::array()) << bodies[0]["events"][1].dump();
    EXPECT_EQ(bodies[0]["events"][2]["typeData"]["contextId"], 0) << "the first context the queue opened";
    for (const int type : notificationTypes())
        EXPECT_NE(type, EventNotificationType::EventsNotSent);
}

// A context start the byte bound drops ends its context before anything is sent: the events queued after it lose
// its id, its stop is refused, and the service gets no context of which it never saw the start.
TEST_F(EventClientTest, AContextWhoseStartTheByteBoundDroppedIsNeverSentInPart)
{
    ASSERT_NO_FATAL_FAILURE(start(R"({"publicConfig":{"sendPeriodSeconds":86400},"types":["player.start","custom.lvl",)"
                                  R"("context.start.level","context.stop.level"]})"));
    notificationTypes();
    const Json heavy(("{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}").c_str());
    const auto pushHeavy = [&] { ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", heavy)), PushEventResult::Success); };
    ASSERT_EQ(events().pushEvent(EventInfoContextStart("level", "cave", String())), PushEventResult::Success);
    // Behind a heavy event, so that the room the start leaves with it is enough and this one stays queued.
    pushHeavy();
    ASSERT_EQ(events().pushEvent(EventInfoCustom("lvl", Json(R"({"in":"cave"})"))), PushEventResult::Success);
    const std::uint64_t enough = EventQueue::kMostQueuedBytes / (256 * 1024) + 2;
    bool dropped = false;
    for (std::uint64_t n = 0; n < enough && !dropped; ++n) {
        pushHeavy();
        const std::vector<int> types = notificationTypes();
        dropped = std::find(types.begin(), types.end(), EventNotificationType::EventsNotSent) != types.end();
    }
    ASSERT_TRUE(dropped) << "the byte bound never dropped the start";
    EXPECT_EQ(events().pushEvent(EventInfoContextStop("level", "cave", String())), PushEventResult::ContextNotStarted);

    const AsyncResult<void*> sent = impl().sendEvents();
    ASSERT_TRUE(sent.wait(cstest::kCallDeadlineMs));
    const std::vector<cstest::ReceivedRequest> sentPosts = m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
    ASSERT_EQ(sentPosts.size(), 1u);
    // Read as text: the post is some eight megabytes.
    const std::string& body = sentPosts[0].body;
    EXPECT_NE(body.find(R"({"in":"cave"})"), std::string::npos) << "the event queued behind the start was sent";
    EXPECT_EQ(body.find("\"context."), std::string::npos);
    EXPECT_EQ(body.find("\"contexts\":[0"), std::string::npos);
}

// An offline host meets the waiting requests' bound before the queue's: every send fails and puts its requests
// back. Once the request holding a context start is dropped there, the context ends everywhere: the events of the
// later requests and of the queue lose its id, its stop is refused, and the service gets none of it once a send
// goes through.
TEST_F(EventClientTest, AContextWhoseStartTheWaitingBoundDroppedAfterFailedSendsIsNeverSentInPart)
{
    ASSERT_NO_FATAL_FAILURE(start(kContextsConfig));
    notificationTypes();
    postsFail();
    // The start's request, then two full ones: the two fit the waiting bound, the start's request beside them not.
    ASSERT_NO_FATAL_FAILURE(push(EventInfoContextStart("level", "cave", String())));
    ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"in":"cave"})"))));
    ASSERT_NO_FATAL_FAILURE(pushHeavy(3));
    ASSERT_NO_FATAL_FAILURE(sendFails());
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(pushHeavy(heavyPerCut()));
        ASSERT_NO_FATAL_FAILURE(sendFails());
    }
    ASSERT_TRUE(dropReported()) << "the waiting bound never dropped the start's request";
    EXPECT_EQ(events().pushEvent(EventInfoContextStop("level", "cave", String())), PushEventResult::ContextNotStarted);
    ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"after":"drop"})"))));

    const std::vector<std::string> bodies = sendAndTakePosts();
    ASSERT_FALSE(bodies.empty());
    bool afterSent = false;
    for (const std::string& body : bodies) {
        EXPECT_EQ(body.find(R"({"in":"cave"})"), std::string::npos) << "the start's request was the one dropped";
        EXPECT_EQ(body.find("\"context."), std::string::npos) << "a start or stop of the ended context was sent";
        EXPECT_EQ(body.find("\"contexts\":[0"), std::string::npos) << "an event carries the ended context's id";
        afterSent = afterSent || body.find(R"({"after":"drop"})") != std::string::npos;
    }
    EXPECT_TRUE(afterSent);
}

// The events a host hands back from an earlier run carry that run's contexts, numbered as that run's queue numbered
// them. The first run here failed a send with a context's start and an event in it, then queued another event in it
// and its stop, and kept them all as its game ended. The second run, under a session of its own, opens a context of
// its own, which its queue numbers 0 as the first run's was, and fails its sends until the waiting bound drops the
// record of the first run's start. That context ends in what is still waiting: its stop goes, the event of it
// still waiting loses its id, and the service gets none of it; the second run's own context, with the same number,
// is another run's and goes out whole.
TEST_F(EventClientTest, AnEarlierRunsContextWhoseStartTheWaitingBoundDroppedEndsInTheEventsHandedBack)
{
    ASSERT_NO_FATAL_FAILURE(start(kContextsConfig));
    postsFail();
    ASSERT_NO_FATAL_FAILURE(openCaveWithHeavyEvents());
    ASSERT_NO_FATAL_FAILURE(sendFails());
    ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"still":"cave"})"))));
    ASSERT_NO_FATAL_FAILURE(push(EventInfoContextStop("level", "cave", String())));
    const std::string kept = text(events().popUnsentEventsEndOfGame(String()));
    ASSERT_NE(kept.find("CS\tETAG\tcontext.stop.level"), std::string::npos);
    ASSERT_NE(kept.find(R"({"still":"cave"},"contexts":[0])"), std::string::npos);
    endRun();

    m_session.sessionId = "5e6f7081-92a3-4bc4-8d5e-6f708192a3b4";
    ASSERT_NO_FATAL_FAILURE(start(kContextsConfig, kept));
    notificationTypes();
    postsFail();
    ASSERT_NO_FATAL_FAILURE(push(EventInfoContextStart("level", "lake", String())));
    ASSERT_NO_FATAL_FAILURE(failTwoFullCuts());
    EXPECT_EQ(events().pushEvent(EventInfoContextStop("level", "lake", String())), PushEventResult::Success)
        << "the second run's own context, numbered as the first run's, was ended with it";

    std::size_t stillSent = 0;
    std::size_t lakeSent = 0;
    for (const std::string& body : sendAndTakePosts()) {
        EXPECT_EQ(body.find(R"({"in":"cave"})"), std::string::npos) << "the start's record was the one dropped";
        EXPECT_EQ(body.find(R"("contextName":"cave")"), std::string::npos) << "the stop of the ended context was sent";
        EXPECT_EQ(body.find(R"({"still":"cave"},"contexts":[0)"), std::string::npos)
            << "an event carries the ended context's id";
        stillSent += body.find(R"({"still":"cave"},"contexts":[])") != std::string::npos ? 1 : 0;
        for (std::size_t at = body.find(R"("contextName":"lake")"); at != std::string::npos;
             at = body.find(R"("contextName":"lake")", at + 1))
            ++lakeSent;
    }
    EXPECT_EQ(stillSent, 1u) << "the event of the ended context was not sent, or sent twice";
    EXPECT_EQ(lakeSent, 2u) << "the second run's own context was not sent whole";
}

// A host may hand back the events of this very run, kept at the end of one session and handed to the next, while a
// context they hold the start of is still open in the queue. Once the waiting bound drops that start, the context
// ends as one of the queue's own whose start a bound dropped: the events pushed in it lose its id, its stop is
// refused, and the service gets none of it.
TEST_F(EventClientTest, AnOpenContextWhoseStartTheHostHandedBackEndsWhenTheWaitingBoundDropsIt)
{
    ASSERT_NO_FATAL_FAILURE(start(kContextsConfig));
    postsFail();
    ASSERT_NO_FATAL_FAILURE(openCaveWithHeavyEvents());
    const AsyncResult<String> popped = events().popUnsentEvents(String());
    ASSERT_TRUE(popped.wait(cstest::kCallDeadlineMs));
    const std::string kept = text(popped.getResult());
    ASSERT_NE(kept.find("CS\tETAG\tcontext.start.level"), std::string::npos);
    const AsyncResult<void*> deleted = m_facade->deleteSession();
    ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    ASSERT_NO_FATAL_FAILURE(createSession(kept));
    notificationTypes();

    ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"still":"cave"})"))));
    ASSERT_NO_FATAL_FAILURE(failTwoFullCuts());
    EXPECT_EQ(events().pushEvent(EventInfoContextStop("level", "cave", String())), PushEventResult::ContextNotStarted);
    ASSERT_NO_FATAL_FAILURE(push(EventInfoCustom("lvl", Json(R"({"after":"drop"})"))));

    bool stillSent = false;
    bool afterSent = false;
    for (const std::string& body : sendAndTakePosts()) {
        EXPECT_EQ(body.find(R"({"in":"cave"})"), std::string::npos) << "the start's record was the one dropped";
        EXPECT_EQ(body.find("\"context."), std::string::npos) << "a start or stop of the ended context was sent";
        EXPECT_EQ(body.find("\"contexts\":[0"), std::string::npos) << "an event carries the ended context's id";
        stillSent = stillSent || body.find(R"({"still":"cave"})") != std::string::npos;
        afterSent = afterSent || body.find(R"({"after":"drop"})") != std::string::npos;
    }
    EXPECT_TRUE(stillSent);
    EXPECT_TRUE(afterSent);
}

// A record handed back that is over the waiting bounds by itself keeps its newest events: when the oldest it drops
// hold the start of one of its run's contexts, the stop and the events of that context it keeps lose it, and the
// service gets none of it.
TEST_F(EventClientTest, ARecordHandedBackOverTheWaitingBoundsEndsTheContextsWhoseStartsItsTrimmingDrops)
{
    ASSERT_NO_FATAL_FAILURE(start(kContextsConfig));
    int sequence = 0;
    const auto event = [&sequence](const std::string& type, const std::string& data, const std::string& contexts,
                                   const std::string& typeData = std::string()) {
        const std::string json = R"({"createdDate":"OFFLINE_TIMESTAMP_PLACEHOLDER","seqId":)" +
                                 std::to_string(sequence++) + R"(,"obj":)" + data + "," + typeData +
                                 R"("contexts":[)" + contexts + R"(],"type":")" + type + "\"}";
        return "CS\tETAG\t" + type + "CS\tDLIM\rCS\tJSON\t" + json +
               "CS\tDLIM\rCS\tTMSP\t1620123630005000000CS\tDLIM\r";
    };
    const std::string heavy = "{\"d\":\"" + std::string(256 * 1024, 'x') + "\"}";
    std::string previous = "CS\tGSID\tearlier-gameCS\tDLIM\rCS\tPSID\tplayer-1CS\tDLIM\r";
    previous += event("context.start.level", "{}", "", R"("typeData":{"contextName":"cave","contextId":4},)");
    previous += event("custom.lvl", R"({"in":"cave"})", "4");
    while (previous.size() <= EventQueue::kMostWaitingBytes)
        previous += event("custom.lvl", heavy, "4");
    previous += event("custom.lvl", R"({"still":"cave"})", "4");
    previous += event("context.stop.level", "{}", "4",
                      R"("typeData":{"contextName":"cave","contextDuration":9,"contextId":4},)");
    previous += "CS\tREND\r";

    postsSucceed();
    const std::size_t before = m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath).size();
    const AsyncResult<String> popped = events().popUnsentEvents(String(previous.c_str()));
    ASSERT_TRUE(popped.wait(cstest::kCallDeadlineMs));
    EXPECT_EQ(text(popped.getResult()), "");
    const std::vector<cstest::ReceivedRequest> posts =
        m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath);
    bool stillSent = false;
    for (std::size_t n = before; n < posts.size(); ++n) {
        const std::string& body = posts[n].body;
        EXPECT_EQ(body.find(R"({"in":"cave"})"), std::string::npos) << "the oldest events were the ones dropped";
        EXPECT_EQ(body.find("\"context."), std::string::npos) << "a start or stop of the ended context was sent";
        EXPECT_EQ(body.find("\"contexts\":[4"), std::string::npos) << "an event carries the ended context's id";
        stillSent = stillSent || body.find(R"({"still":"cave"},"contexts":[])") != std::string::npos;
    }
    EXPECT_TRUE(stillSent);
}

}  // namespace
}  // namespace corservices
