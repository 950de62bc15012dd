// The session's notification connection against a loopback REST server (the "websocket/notifications" request) and
// a loopback websocket server: opening with the session's parameters, the dispatch of every kind of message to its
// listeners, the marking of recoverable failures, reconnection after a loss or a maintenance notice, retries, and
// termination.
#include "tests/client-sdk/websocket/ConnectionTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestPki.h"

#include "corservices/core/tasks/Scheduler.h"
#include "corservices/services/notification/ConnectionErrorHandler.h"
#include "corservices/services/notification/ReconnectDelay.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::ClientFrame;
using cstest::LoopbackHttpServer;
using cstest::LoopbackWebSocketServer;
using cstest::ScriptedResponse;
using cstest::WebSocketPeer;
using Type = NotificationCorServicesType::Enum;

const char* kResourcePath = "/v2/websocket/notifications";
const char* kOtherSpace = "11111111-2222-3333-4444-555555555555";

ConnectionSettings quickSettings()
{
    ConnectionSettings settings;
    settings.m_initialDelayMsec = 0;
    settings.m_incrementFactorMsec = 0;
    settings.m_randomDelayMsec = 0;
    settings.m_connectionLostDelayMsec = 0;
    settings.m_timeoutInitialMsec = 5000;
    return settings;
}

NotificationParams gameParams()
{
    return NotificationParams({"GAME_EVENT"}, "player-object", {SpaceId(kOtherSpace)});
}

// The library with a REST server that names the websocket server in its reply, and the session's clients.
class NotificationConnectionTest : public ::testing::Test {
protected:
    NotificationConnectionTest()
    {
        m_library.instance().showPlainLines();
        m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
        routeReply(200, "{\"url\":\"" + m_websocket.url("/notifications", "localhost") + "\"}");
    }

    void routeReply(int status, const std::string& body)
    {
        m_rest.route(kResourcePath, {ScriptedResponse::withBody(status, body)});
    }

    AsyncResult<void*> open(const ConnectionSettings& settings = quickSettings())
    {
        AsyncResult<void*> result = m_clients.connection.initiateConnection(gameParams(), settings);
        EXPECT_TRUE(cstest::completes(result));
        return result;
    }

    // The library's notifications the host's listener got so far.
    std::vector<Type>& states()
    {
        while (m_states.isNotificationAvailable())
            m_received.push_back(m_states.popNotification().m_type);
        return m_received;
    }
    // Holds the engine between the end of the connection the job watches and the telling of that end, until the
    // job has run a whole slice of its `step` in between or told Reconnecting; then Reconnecting must come after
    // Disconnected. The job logs each of its slices' ends ("Transitioning to Waiting") with the step's title.
    void checkTheJobWaitsForTheToldEnd(cstest::EndTellingLatch& latch, const std::string& step)
    {
        ASSERT_TRUE(latch.waitUntilHeld()) << "the connection never ended";
        cstest::takeLogTexts();
        std::size_t slices = 0;
        ASSERT_TRUE(cstest::eventually([&] {
            for (const std::string& line : cstest::takeLogTexts())
                slices += line.find("Transitioning to Waiting") != std::string::npos &&
                          line.find("Step Title: " + step) != std::string::npos;
            const std::vector<Type>& seen = states();
            return slices >= 2 ||
                   std::find(seen.begin(), seen.end(), NotificationCorServicesType::Reconnecting) != seen.end();
        }));
        latch.release();
        ASSERT_TRUE(waitForState(NotificationCorServicesType::Reconnecting));
        const std::vector<Type>& seen = states();
        const auto disconnected = std::find(seen.begin(), seen.end(), NotificationCorServicesType::Disconnected);
        const auto reconnecting = std::find(seen.begin(), seen.end(), NotificationCorServicesType::Reconnecting);
        EXPECT_LT(disconnected, reconnecting) << "Reconnecting was told before the host heard Disconnected";
    }

    bool waitForState(Type type, std::size_t occurrences = 1)
    {
        // One read per try: a second read may grow the list and leave the first read's iterators behind.
        return cstest::eventually([&] {
            const std::vector<Type>& seen = states();
            return std::count(seen.begin(), seen.end(), type) >= std::ptrdiff_t(occurrences);
        });
    }

    cstest::WebSocketLibrary m_library;
    LoopbackHttpServer m_rest;
    LoopbackWebSocketServer m_websocket;
    cstest::SessionClients m_clients{m_rest.url(kResourcePath)};
    ListenerHandler<NotificationCorServices> m_states = m_clients.notifications.createNotificationListenerCorServices();
    std::vector<Type> m_received;
};

TEST_F(NotificationConnectionTest, TheConnectionIsAskedForWithTheSessionsParametersAndTicket)
{
    LoopbackWebSocketServer secure(cstest::TestPki::get().services);
    routeReply(200, "{\"url\":\"" + secure.url("/notifications", "localhost") + "\"}");
    const AsyncResult<void*> result = open();
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
    EXPECT_TRUE(waitForState(NotificationCorServicesType::Connected));
    ASSERT_TRUE(m_clients.connection.getConnection().isValid());
    EXPECT_EQ(m_clients.connection.getCurrentNotificationParams().m_obj, String("player-object"));

    const cstest::ReceivedRequest request = m_rest.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Authorization"), "Cor_v1 t=SESSION-TICKET");
    const Json body(request.body.c_str());
    std::vector<std::string> types;
    for (const Json& type : body["notificationTypes"].getItems())
        types.push_back(type.getValueString().getUtf8());
    for (const char* wanted : {"CS_APPLICATION_CONFIGURATION_UPDATE", "CS_CLIENT_SECONDARY_STORE_UPDATE", "CLUB_BADGE_ACQUIRED",
                               "CLUB_REWARD_PURCHASED", "GAME_EVENT"})
        EXPECT_NE(std::find(types.begin(), types.end(), wanted), types.end()) << wanted;
    EXPECT_EQ(std::string(body["obj"].getValueString().getUtf8()), "player-object");
    std::vector<std::string> spaces;
    for (const Json& space : body["spaceIds"].getItems())
        spaces.push_back(space.getValueString().getUtf8());
    EXPECT_EQ(spaces, (std::vector<std::string>{kOtherSpace, cstest::kGameSpace}));
    // The websocket is on the services' own host over TLS, so the upgrade carries the session's credentials.
    ASSERT_TRUE(secure.waitForHandshakes(1, cstest::kWaitDeadline));
    EXPECT_EQ(secure.handshakes().front().header("Authorization"), "Cor_v1 t=SESSION-TICKET");
    EXPECT_EQ(secure.handshakes().front().target, "/notifications");
    AsyncResult<void*> terminated;
    m_clients.connection.terminateConnectionInternal(terminated, 0);
    EXPECT_TRUE(cstest::completes(terminated));
}

// Neither to another host nor in clear to the services' own host.
TEST_F(NotificationConnectionTest, CredentialsNeverGoToAWebsocketOfAnotherHostOrWithoutTls)
{
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        LoopbackWebSocketServer plain;
        routeReply(200, "{\"url\":\"" + plain.url("/notifications", host) + "\"}");
        ASSERT_TRUE(open().hasSucceeded());
        ASSERT_TRUE(plain.waitForHandshakes(1, cstest::kWaitDeadline));
        EXPECT_FALSE(plain.handshakes().front().hasHeader("Authorization"));
        AsyncResult<void*> terminated;
        m_clients.connection.terminateConnectionInternal(terminated, 0);
        ASSERT_TRUE(cstest::completes(terminated));
    }
}

TEST_F(NotificationConnectionTest, EveryMessageReachesTheListenersOfItsClient)
{
    const std::string storeUpdate = "{\"notificationType\":\"CS_CLIENT_SECONDARY_STORE_UPDATE\",\"items\":[1, 2]}";
    const std::vector<std::string> messages = {
        "{\"notificationType\":\"CS_APPLICATION_CONFIGURATION_UPDATE\",\"content\":{\"configuration\":{\"a\":1}}}",
        "{\"notificationType\":\"CS_APPLICATION_CONFIGURATION_UPDATE\",\"content\":{\"nothing\":0}}",
        storeUpdate,
        "{\"type\":\"CS_CLIENT_SECONDARY_STORE_UPDATE\",\"legacy\":true}",
        "{\"notificationType\":\"CLUB_BADGE_ACQUIRED\",\"spaceId\":\"" + std::string(kOtherSpace) + "\",\"content\":{}}",
        "{\"notificationType\":\"CLUB_CHALLENGE_BANKED\",\"spaceId\":\"not an id\"}",
        "{\"notificationType\":\"CLUB_PROGRESSION_REACHED\",\"content\":{\"type\":\"xp\"}}",
        "{\"notificationType\":\"CLUB_PROGRESSION_REACHED\",\"content\":{\"type\":\"Level\"}}",
        "{\"notificationType\":\"CLUB_PROGRESSION_REACHED\"}",
        "{\"notificationType\":\"CLUB_REWARD_PURCHASED\"}",
        "{\"notificationType\":\"club_badge_acquired\"}",
        "{\"notificationType\":\"SOMETHING_NEW\"}",
        "this is not JSON",
        "{\"notificationType\":\"GAME_EVENT\",\"value\":7}",
    };
    m_websocket.setSession([messages](WebSocketPeer& peer) {
        for (const std::string& message : messages)
            peer.sendText(message);
    });
    ListenerHandler<NotificationCustom> first = m_clients.notifications.createNotificationListenerCustom();
    ListenerHandler<NotificationCustom> second = m_clients.notifications.createNotificationListenerCustom();
    ListenerHandler<ClubNotification> club = m_clients.session.m_clubSource.createListener();
    ListenerHandler<SecondaryStoreNotification> store = m_clients.session.m_storeSource.createListener();
    ASSERT_TRUE(open().hasSucceeded());

    // The game's message comes last: once it is in, everything before it was dispatched.
    ASSERT_TRUE(cstest::eventually([&] { return first.isNotificationAvailable(); }));
    const NotificationCustom custom = first.popNotification();
    EXPECT_EQ(custom.m_type, String("GAME_EVENT"));
    EXPECT_EQ(custom.m_content, String("{\"notificationType\":\"GAME_EVENT\",\"value\":7}"));
    EXPECT_EQ(second.popNotification().m_content, custom.m_content);
    EXPECT_FALSE(first.isNotificationAvailable());
    ListenerHandler<NotificationCustom> late = m_clients.notifications.createNotificationListenerCustom();
    EXPECT_FALSE(late.isNotificationAvailable());

    const std::vector<Type>& seen = states();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), NotificationCorServicesType::ConfigurationUpdated), 2);
    const SecondaryStoreNotification storeNotification = store.popNotification();
    EXPECT_EQ(storeNotification.m_type, SecondaryStoreNotificationType::InventoryUpdate);
    EXPECT_EQ(storeNotification.m_content, String("{\"notificationType\":\"CS_CLIENT_SECONDARY_STORE_UPDATE\",\"items\":[1,2]}"));
    EXPECT_EQ(store.popNotification().m_content, String("{\"type\":\"CS_CLIENT_SECONDARY_STORE_UPDATE\",\"legacy\":true}"));
    EXPECT_FALSE(store.isNotificationAvailable());

    std::vector<ClubNotificationType::Enum> clubTypes;
    while (club.isNotificationAvailable())
        clubTypes.push_back(club.popNotification().m_type);
    EXPECT_EQ(clubTypes, (std::vector<ClubNotificationType::Enum>{ClubNotificationType::BadgeAcquired,
                                                                   ClubNotificationType::ChallengeBanked,
                                                                   ClubNotificationType::ActionsXpReached,
                                                                   ClubNotificationType::RewardPurchased}));
    const std::vector<std::string> calls = m_clients.session.takeCalls();
    const std::vector<std::string> expectedCalls = {
        "configuration {\"configuration\":{\"a\":1}}",
        "configuration {\"nothing\":0}",
        "remote Warning Connection Failed parsing configuration from notifications.  Config was not updated.",
        // A badge or a progression reached: the session's progressions before the lists cut from them, the badges
        // and the rewards that require them.
        "panel " + std::string(kOtherSpace), "cache 8", "cache 0", "cache 1", "cache 9", "cache 10", "cache 2",
        "panel all", "cache 5", "cache 6", "cache 4", "cache 3",
        "panel all", "cache 8", "cache 0", "cache 1", "cache 9", "cache 10", "cache 2",
        // A progression of a kind unknown here, or with no details, is not told but drops the same.
        "panel all", "cache 8", "cache 0", "cache 1", "cache 9", "cache 10", "cache 2",
        "panel all", "cache 8", "cache 0", "cache 1", "cache 9", "cache 10", "cache 2",
        // A reward bought elsewhere: the rewards, and the badges that require them.
        "panel all", "cache 2", "cache 0",
        "remote Warning Connection A notification that is not a JSON object was dropped.",
    };
    EXPECT_EQ(calls, expectedCalls);
    const std::vector<std::string> texts = cstest::takeLogTexts();
    EXPECT_TRUE(anyContains(texts, "Failed parsing configuration from notifications.  Config was not updated."));
    EXPECT_TRUE(anyContains(texts, "corservices::JobManageConnection::pushNotification CLUB_PROGRESSION_REACHED details JSON progression type is invalid (not told; its views go)."));
    EXPECT_TRUE(anyContains(texts, "corservices::JobManageConnection::pushNotification CLUB_PROGRESSION_REACHED details JSON content is invalid (not told; its views go)."));
    EXPECT_TRUE(anyContains(texts, "unknown type \"SOMETHING_NEW\""));
    EXPECT_TRUE(anyContains(texts, "not a JSON object"));
    EXPECT_TRUE(m_clients.connection.getConnection()->isConnected());
}

TEST_F(NotificationConnectionTest, OnlyRetryableRefusalsAreMarkedRecoverable)
{
    struct Case {
        const char* name;
        int restStatus;
        std::string restBody;
        cstest::HandshakeScript upgrade;
        Errors::ErrorCode code;
        bool recoverable;
    };
    using Kind = cstest::HandshakeScript::Kind;
    const std::string goodReply = "{\"url\":\"" + m_websocket.url("/notifications", "localhost") + "\"}";
    const Case cases[] = {
        {"service unavailable", 503, "{\"errorCode\":17}", {}, ConnectionErrorHandler::kDefaultErrorCode, true},
        {"unavailable, do not retry", 503, "{\"errorCode\":5003}", {}, ConnectionErrorHandler::kDefaultErrorCode, false},
        {"unavailable, a code with a fraction", 503, "{\"errorCode\":5003.5}", {},
         ConnectionErrorHandler::kDefaultErrorCode, true},
        {"unauthorized", 401, "{\"errorCode\":1}", {}, ConnectionErrorHandler::kDefaultErrorCode, false},
        {"reply without a websocket", 200, "{\"url\":\"https://localhost/\"}", {}, ConnectionErrorHandler::kDefaultErrorCode, false},
        {"upgrade refused, unavailable", 200, goodReply, {Kind::Refuse, 502, "{}"}, ConnectionErrorHandler::kDefaultErrorCode, true},
        {"upgrade refused, forbidden", 200, goodReply, {Kind::Refuse, 403, "{}"}, ConnectionErrorHandler::kDefaultErrorCode, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routeReply(c.restStatus, c.restBody);
        m_websocket.setHandshake(c.upgrade);
        const AsyncResult<void*> result = open();
        ASSERT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, c.code);
        const std::string message = result.getError().m_message.getUtf8();
        EXPECT_EQ(message.rfind("Recoverable websocket connection error : ", 0) == 0, c.recoverable) << message;
        EXPECT_FALSE(m_clients.connection.getConnection().isValid());
    }
}

TEST_F(NotificationConnectionTest, ALostConnectionIsOpenedAgainNoSoonerThanTheFloor)
{
    const auto connections = std::make_shared<std::atomic<int>>(0);
    m_websocket.setSession([connections](WebSocketPeer& peer) {
        if (++*connections == 1) {
            peer.drop();
            return;
        }
        peer.sendText("{\"notificationType\":\"GAME_EVENT\",\"second\":true}");
    });
    ListenerHandler<NotificationCustom> custom = m_clients.notifications.createNotificationListenerCustom();
    ASSERT_TRUE(open().hasSucceeded());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Disconnected));
    const auto lost = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_websocket.waitForAcceptedConnections(2, cstest::kWaitDeadline));
    const auto again = std::chrono::steady_clock::now() - lost;
    // A lost-connection delay of 0 still waits the floor of a second. The wait began before this thread saw the
    // loss, by however long a busy machine kept it from running: half the floor tells a wait from none.
    EXPECT_GE(again, std::chrono::milliseconds(ReconnectDelay::kFloorMsec / 2));
    ASSERT_TRUE(cstest::eventually([&] { return custom.isNotificationAvailable(); }));
    EXPECT_EQ(custom.popNotification().m_content, String("{\"notificationType\":\"GAME_EVENT\",\"second\":true}"));
    EXPECT_EQ(m_rest.hits(kResourcePath), 2u);
    EXPECT_EQ(m_websocket.handshakes()[0].header("Sec-WebSocket-Key") == m_websocket.handshakes()[1].header("Sec-WebSocket-Key"), false);
    const std::vector<Type>& seen = states();
    EXPECT_EQ(std::vector<Type>(seen.begin(), seen.begin() + 4),
              (std::vector<Type>{NotificationCorServicesType::Connected, NotificationCorServicesType::Disconnected, NotificationCorServicesType::Reconnecting, NotificationCorServicesType::Connected}));
}

TEST_F(NotificationConnectionTest, AMaintenanceNoticeClosesAndOpensAgain)
{
    const auto connections = std::make_shared<std::atomic<int>>(0);
    m_websocket.setSession([connections](WebSocketPeer& peer) {
        if (++*connections == 1)
            peer.sendText("{\"notificationType\":\"CS_MAINTENANCE\",\"until\":\"soon\"}");
    });
    ASSERT_TRUE(open().hasSucceeded());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Maintenance));
    EXPECT_TRUE(m_websocket.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == 1000; },
                                         cstest::kWaitDeadline));
    ASSERT_TRUE(m_websocket.waitForAcceptedConnections(2, cstest::kWaitDeadline));
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Connected, 2));
    // The host hears the closed connection end before the reconnection starts.
    const std::vector<Type>& seen = states();
    EXPECT_EQ(std::vector<Type>(seen.begin(), seen.begin() + 5),
              (std::vector<Type>{NotificationCorServicesType::Connected, NotificationCorServicesType::Maintenance,
                                 NotificationCorServicesType::Disconnected, NotificationCorServicesType::Reconnecting,
                                 NotificationCorServicesType::Connected}));
}

// The server keeps its session and runs it on its own thread for every connection, so the reconnection the library
// is still opening when the body ends is answered and served while the fixture tears down, until the teardown ends
// it: everything the session touches it owns, and the body checks that the reconnection is indeed left to the
// teardown.
TEST_F(NotificationConnectionTest, AReconnectionStillOpeningWhenTheBodyEndsIsServedThroughTheTeardown)
{
    struct Served {
        std::atomic<int> opened{0};
        std::atomic<int> ended{0};
    };
    const auto served = std::make_shared<Served>();
    m_websocket.setSession([served](WebSocketPeer& peer) {
        if (served->opened++ == 0) {
            // Counted before the drop, so the body, which hears of the loss after it, reads it counted.
            ++served->ended;
            peer.drop();
            return;
        }
        ClientFrame frame;
        while (!peer.hasEnded()) {
            if (!peer.readFrame(frame, cstest::kWaitDeadline))
                continue;
            if (frame.opcode == 0x9)
                peer.sendFrame(0xA, frame.payload);
            if (frame.opcode == 0x8) {
                peer.sendFrame(0x8, frame.payload);
                break;
            }
        }
        ++served->ended;
    });
    ASSERT_TRUE(open().hasSucceeded());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Reconnecting));
    ASSERT_TRUE(m_websocket.waitForHandshakes(2, cstest::kWaitDeadline));
    EXPECT_EQ(served->ended.load(), 1) << "the reconnection ended before the body did";
}

// The job opens a lost connection again only once its end was told, never in the moment between the connection
// reading as ended and the telling of Disconnected, where the engine is held here: after a loss, and after the
// close that follows a maintenance notice.
TEST_F(NotificationConnectionTest, ALostConnectionIsOpenedAgainOnlyOnceItsEndWasTold)
{
    cstest::EndTellingLatch latch(m_library.engine());
    const auto connections = std::make_shared<std::atomic<int>>(0);
    m_websocket.setSession([connections](WebSocketPeer& peer) {
        if (++*connections == 1)
            peer.drop();
    });
    ASSERT_TRUE(open().hasSucceeded());
    checkTheJobWaitsForTheToldEnd(latch, "JobManageConnection::checkMessageAvailability");
}

TEST_F(NotificationConnectionTest, AConnectionClosedForMaintenanceIsOpenedAgainOnlyOnceItsEndWasTold)
{
    cstest::EndTellingLatch latch(m_library.engine());
    const auto connections = std::make_shared<std::atomic<int>>(0);
    m_websocket.setSession([connections](WebSocketPeer& peer) {
        if (++*connections == 1)
            peer.sendText("{\"notificationType\":\"CS_MAINTENANCE\",\"until\":\"soon\"}");
    });
    ASSERT_TRUE(open().hasSucceeded());
    checkTheJobWaitsForTheToldEnd(latch, "JobManageConnection::waitClosedForMaintenance");
}

TEST_F(NotificationConnectionTest, TerminatingClosesNormallyAndEndsTheConnectionJob)
{
    ASSERT_TRUE(open().hasSucceeded());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Connected));
    AsyncResult<void*> terminated;
    m_clients.connection.terminateConnectionInternal(terminated, ConnectionClient::kTerminateForResume);
    ASSERT_TRUE(cstest::completes(terminated));
    EXPECT_TRUE(terminated.hasSucceeded());
    EXPECT_EQ(terminated.getError().m_message, String("OK"));
    EXPECT_FALSE(m_clients.connection.getConnection().isValid());
    EXPECT_TRUE(m_websocket.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == 1000; },
                                         cstest::kWaitDeadline));
    EXPECT_TRUE(waitForState(NotificationCorServicesType::Disconnected));
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Terminating the notification connection (reason 1)"));
    // Terminating without a connection succeeds as well.
    AsyncResult<void*> again;
    m_clients.connection.terminateConnectionInternal(again, 0);
    ASSERT_TRUE(cstest::completes(again));
    EXPECT_TRUE(again.hasSucceeded());
}

// A second opening (a login's, while a resume's opening already connected) replaces the connection in use and
// closes it: the session stays connected, so the host hears the new connection's Connected last, not the end of the
// one it replaced.
TEST_F(NotificationConnectionTest, AConnectionReplacedByAnotherEndsUntold)
{
    ASSERT_TRUE(open().hasSucceeded());
    const SmartPtr<WebSocketConnection> first = m_clients.connection.getConnection();
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(open().hasSucceeded());
    EXPECT_TRUE(m_websocket.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == 1000; },
                                         cstest::kWaitDeadline));
    ASSERT_TRUE(cstest::eventually([&] { return first->hasToldItsEnd(); })) << "the replaced connection never ended";
    const SmartPtr<WebSocketConnection> second = m_clients.connection.getConnection();
    ASSERT_TRUE(second.isValid() && second != first.getPtr());
    EXPECT_TRUE(second->isConnected());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::Connected, 2));
    EXPECT_EQ(states(), (std::vector<Type>{NotificationCorServicesType::Connected, NotificationCorServicesType::Connected}));
}

TEST_F(NotificationConnectionTest, RetriesStopAtTheCountAndSayTheyGaveUp)
{
    routeReply(503, "{\"errorCode\":17}");
    ConnectionSettings settings = quickSettings();
    settings.m_maxCount = 2;
    m_clients.connection.retryWebsocketInit(gameParams(), settings);
    m_clients.connection.retryWebsocketInit(gameParams(), settings);
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Retrying websocket connection is already retrying to connect (ignoring)."));
    ASSERT_TRUE(waitForState(NotificationCorServicesType::ConnectionFailed));
    EXPECT_EQ(m_rest.hits(kResourcePath), 2u);
    EXPECT_EQ(states().front(), NotificationCorServicesType::Reconnecting);

    // The retry job tells the host it gave up just before it ends, so a retry asked for at once may still find it
    // running and be ignored: ask until one is no longer ignored.
    m_clients.session.setValid(false);
    EXPECT_TRUE(cstest::eventually([&] {
        m_clients.connection.retryWebsocketInit(gameParams(), settings);
        return anyContains(cstest::takeLogTexts(), "Session information is invalid to retry websocket connection.");
    }));
}

// Opening a lost connection again tries as often as the settings allow, then tells the host it gave up and stops.
TEST_F(NotificationConnectionTest, ReopeningALostConnectionStopsAtTheCountAndSaysItGaveUp)
{
    m_rest.route(kResourcePath, {ScriptedResponse::withBody(200, "{\"url\":\"" + m_websocket.url("/notifications", "localhost") + "\"}"),
                                 ScriptedResponse::withBody(503, "{\"errorCode\":17}")});
    m_websocket.setSession([](WebSocketPeer& peer) { peer.drop(); });
    ConnectionSettings settings = quickSettings();
    settings.m_maxCount = 2;
    ASSERT_TRUE(open(settings).hasSucceeded());
    ASSERT_TRUE(waitForState(NotificationCorServicesType::ConnectionFailed));
    EXPECT_TRUE(cstest::eventually(
        [] { return InstancesManager::getInstanceNoCheck()->getScheduler().areQueuesEmpty(); }))
        << "the connection job ended";
    EXPECT_EQ(m_rest.hits(kResourcePath), 1u + settings.m_maxCount);
    EXPECT_FALSE(m_clients.connection.getConnection().isValid() && m_clients.connection.getConnection()->isConnected());
}

TEST(ReconnectDelayTest, TheRetryFormulaWithAFloorAndACap)
{
    struct Case {
        ReconnectDelay delay;
        std::uint32_t attempt;
        std::uint64_t randomValue;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 12345, 1000},
        {{300000, 5000, 300000}, 0, 7, 300007},
        {{5000, 5000, 5000}, 2, 5001, 15000},
        {{5000, 5000, 5000}, 2, 5000, 20000},
        {{3000000, 1000000, 0}, 3, 0, 3600000},
        {{200, 100, 0}, 3, 99, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.delay.compute(c.attempt, c.randomValue), c.expected);
}

TEST(NotificationTypeTest, TheTypeIsTheNotificationTypeOrElseTheType)
{
    cstest::JsonPools pools;
    struct Case {
        const char* message;
        const char* type;
    };
    const Case cases[] = {
        {"{\"notificationType\":\"A\"}", "A"},
        {"{\"type\":\"B\"}", "B"},
        {"{\"type\":\"B\",\"notificationType\":\"A\"}", "A"},
        {"{\"notificationType\":7,\"type\":\"B\"}", "B"},
        {"{\"other\":\"C\"}", ""},
        {"[\"notificationType\"]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationCorServices::parseType(Json(c.message)), String(c.type)) << c.message;
}

}  // namespace
}  // namespace corservices
