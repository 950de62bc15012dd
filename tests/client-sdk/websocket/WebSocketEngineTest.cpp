// The websocket engine against the loopback websocket server: the upgrade, messages of every shape the server may
// send, the client's side of the wire, closes from either side, a dropped connection, and cancellation.
#include "tests/client-sdk/websocket/WebSocketTestSupport.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/ManualSteadySource.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <set>
#include <vector>

namespace corservices {
namespace {

using cstest::ClientFrame;
using cstest::LoopbackWebSocketServer;
using cstest::WebSocketPeer;

std::string textOf(const SmartPtr<WebSocketBuffer>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize());
}

// A server session that reads the client's frames for a while without answering any of them.
void readWithoutAnswering(WebSocketPeer& peer)
{
    ClientFrame frame;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && !peer.hasEnded())
        peer.readFrame(frame, std::chrono::milliseconds(50));
}

// A server session that closes with `code` and waits for the client's echo of the close.
void closeAndAwaitTheEcho(WebSocketPeer& peer, std::uint16_t code)
{
    peer.sendClose(code);
    ClientFrame answer;
    while (peer.readFrame(answer, cstest::kWaitDeadline) && answer.opcode != 0x8) {
    }
}

SmartPtr<WebSocketConnection> openOrFail(WebSocketEngine& engine, const WebSocketConnectionOptions& options,
                                         const SmartPtr<NotificationQueue<NotificationCorServices>>& queue = {})
{
    AsyncResult<SmartPtr<WebSocketConnection>> result = engine.openConnection(options, queue);
    EXPECT_TRUE(cstest::completes(result));
    EXPECT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
    return result.getResult();
}

SmartPtr<WebSocketBuffer> waitForMessage(WebSocketConnection& connection)
{
    SmartPtr<WebSocketBuffer> message;
    cstest::eventually([&] {
        message = connection.popData();
        return message.isValid();
    });
    return message;
}

TEST(WebSocketEngineTest, MessagesOfEveryShapeArriveWhole)
{
    cstest::WebSocketLibrary library;
    const std::string medium(126, 'm');
    const std::string large(65536, 'L');
    // After what its session reads, so that it ends its sessions before those go.
    LoopbackWebSocketServer server;
    server.setSession([&](WebSocketPeer& peer) {
        peer.sendText("hello");
        peer.sendText(medium);
        peer.sendBinary(large);
        peer.sendFrame(0x1, "frag", false);
        peer.sendPing("in between");
        peer.sendFrame(0x0, "men", false);
        peer.sendFrame(0x0, "ted", true);
        peer.sendBinary(std::string("\0\1\2", 3));
    });
    cstest::StateListener states;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")), states.queue());
    ASSERT_TRUE(connection.isValid());
    EXPECT_TRUE(states.waitFor(NotificationCorServicesType::Connected));

    struct Expected {
        WebSocketFrame::Enum kind;
        std::string bytes;
    };
    const Expected expected[] = {{WebSocketFrame::Text, "hello"},
                                 {WebSocketFrame::Text, medium},
                                 {WebSocketFrame::Binary, large},
                                 {WebSocketFrame::Text, "fragmented"},
                                 {WebSocketFrame::Binary, std::string("\0\1\2", 3)}};
    for (const Expected& message : expected) {
        const SmartPtr<WebSocketBuffer> received = waitForMessage(*connection);
        ASSERT_TRUE(received.isValid());
        EXPECT_EQ(received->getKind(), message.kind);
        EXPECT_EQ(textOf(received), message.bytes);
    }
    EXPECT_TRUE(server.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0xA && frame.payload == "in between"; },
                                    cstest::kWaitDeadline));
    EXPECT_TRUE(connection->isConnected());
}

TEST(WebSocketEngineTest, OnlyAProperUpgradeOpensTheConnection)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    using Kind = cstest::HandshakeScript::Kind;
    struct Case {
        const char* name;
        cstest::HandshakeScript script;
        Errors::ErrorCode code;
        std::uint32_t refusalStatus;
    };
    const Case cases[] = {
        {"accepted", {Kind::Accept, 0, ""}, Errors::SUCCESS, 0},
        {"wrong accept key", {Kind::WrongAcceptKey, 0, ""}, HttpErrors::TRANSFER_FAILED, 0},
        {"no upgrade field", {Kind::NoUpgradeField, 0, ""}, HttpErrors::TRANSFER_FAILED, 0},
        {"refused with 503", {Kind::Refuse, 503, "{\"errorCode\":1234}"}, HttpErrors::HTTP_ERROR_STATUS, 503},
        {"refused with 200", {Kind::Refuse, 200, "plain page"}, HttpErrors::HTTP_ERROR_STATUS, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setHandshake(c.script);
        AsyncResult<SmartPtr<WebSocketConnection>> result =
            library.engine().openConnection(cstest::testOptions(server.url("/socket?t=1")), {});
        ASSERT_TRUE(cstest::completes(result));
        EXPECT_EQ(result.getError().m_code, c.code) << result.getError().m_message.getUtf8();
        if (c.code == Errors::SUCCESS) {
            EXPECT_TRUE(result.getResult()->isConnected());
            continue;
        }
        EXPECT_TRUE(result.hasFailed());
        if (c.refusalStatus != 0) {
            ASSERT_TRUE(result.getResult().isValid());
            EXPECT_EQ(result.getResult()->getRefusalStatus(), c.refusalStatus);
            EXPECT_EQ(std::string(result.getResult()->getRefusalBody().getUtf8()), c.script.body);
        }
    }
    // Every upgrade request was a proper one, each with a key of its own, asking for the path and query given.
    const std::vector<cstest::ReceivedRequest> requests = server.handshakes();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(server.handshakeValidity()[i]);
        EXPECT_EQ(requests[i].target, "/socket?t=1");
        EXPECT_EQ(requests[i].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(requests[i].header("Sec-WebSocket-Key"), requests[j].header("Sec-WebSocket-Key"));
    }
}

TEST(WebSocketEngineTest, UnreachableServersFailWithTheStageThatFailed)
{
    cstest::WebSocketLibrary library;
    std::uint16_t closedPort;
    {
        LoopbackWebSocketServer gone;
        closedPort = gone.port();
    }
    struct Case {
        std::string url;
        Errors::ErrorCode code;
    };
    const Case cases[] = {
        {"ws://127.0.0.1:" + std::to_string(closedPort) + "/socket", HttpErrors::CONNECTION_FAILED},
        {"ws://nonexistent.invalid/socket", HttpErrors::NAME_RESOLUTION_FAILED},
        {"http://127.0.0.1/socket", HttpErrors::INVALID_REQUEST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        AsyncResult<SmartPtr<WebSocketConnection>> result =
            library.engine().openConnection(cstest::testOptions(c.url), {});
        ASSERT_TRUE(cstest::completesWithin(result, 20000));
        EXPECT_EQ(result.getError().m_code, c.code);
    }
}

TEST(WebSocketEngineTest, ServerFramesThatBreakTheRulesCloseWithTheirCode)
{
    struct Case {
        const char* name;
        std::function<void(WebSocketPeer&)> send;
        std::uint16_t closeCode;
    };
    const Case cases[] = {
        {"masked frame", [](WebSocketPeer& peer) { peer.sendFrame(0x1, "masked", true, 0, true); }, 1002},
        {"reserved bit", [](WebSocketPeer& peer) { peer.sendFrame(0x1, "rsv", true, 0x40); }, 1002},
        {"reserved opcode", [](WebSocketPeer& peer) { peer.sendFrame(0x3, "custom"); }, 1002},
        {"fragmented ping", [](WebSocketPeer& peer) { peer.sendFrame(0x9, "ping", false); }, 1002},
        {"long ping", [](WebSocketPeer& peer) { peer.sendFrame(0x9, std::string(126, 'p')); }, 1002},
        {"continuation out of place", [](WebSocketPeer& peer) { peer.sendFrame(0x0, "alone"); }, 1002},
        {"oversized message", [](WebSocketPeer& peer) { peer.sendBinary(std::string(2048, 'x')); }, 1009},
        {"oversized once joined",
         [](WebSocketPeer& peer) {
             peer.sendFrame(0x2, std::string(700, 'x'), false);
             peer.sendFrame(0x0, std::string(700, 'x'), true);
         },
         1009},
        {"text that is not UTF-8", [](WebSocketPeer& peer) { peer.sendText("bad \xC3\x28 text"); }, 1007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cstest::WebSocketLibrary library;
        LoopbackWebSocketServer server;
        server.setSession([&](WebSocketPeer& peer) {
            peer.sendText("before");
            c.send(peer);
        });
        cstest::StateListener states;
        WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
        options.m_maxMessageBytes = 1024;
        const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options, states.queue());
        ASSERT_TRUE(connection.isValid());
        EXPECT_TRUE(server.waitForFrame([&](const ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == c.closeCode; },
                                        cstest::kWaitDeadline));
        EXPECT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
        EXPECT_EQ(connection->getCloseCode(), c.closeCode);
        EXPECT_FALSE(connection->isConnected());
        // What came before the broken frame is delivered; nothing of the broken frame is.
        const SmartPtr<WebSocketBuffer> first = connection->popData();
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(textOf(first), "before");
        EXPECT_FALSE(connection->popData().isValid());
    }
}

TEST(WebSocketEngineTest, AServerCloseIsEchoedWithItsCode)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    server.setSession([](WebSocketPeer& peer) { closeAndAwaitTheEcho(peer, 1001); });
    cstest::StateListener states;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")), states.queue());
    ASSERT_TRUE(connection.isValid());
    EXPECT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
    EXPECT_EQ(connection->getCloseCode(), 1001);
    // The echo may reach the server after the client already reported the close.
    ASSERT_TRUE(server.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x8; }, cstest::kWaitDeadline));
    const std::vector<ClientFrame> frames = server.frames();
    EXPECT_EQ(frames.back().opcode, 0x8);
    EXPECT_EQ(frames.back().closeCode(), 1001);
    EXPECT_TRUE(cstest::eventually([&] { return library.engine().getConnectionCount() == 0; }));
}

TEST(WebSocketEngineTest, ClientFramesAreMaskedWithFreshKeys)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")));
    ASSERT_TRUE(connection.isValid());
    const std::string texts[] = {"one", "two", "three", std::string(300, 'l'), std::string(70000, 'h')};
    for (const std::string& text : texts) {
        const Vector<unsigned char> bytes(text.begin(), text.end());
        AsyncResult<void*> written = library.engine().writeData(connection, WebSocketFrame::Text, bytes);
        ASSERT_TRUE(cstest::completes(written));
        EXPECT_TRUE(written.hasSucceeded());
    }
    ASSERT_TRUE(server.waitForFrame([&](const ClientFrame& frame) { return frame.payload.size() == 70000; },
                                    cstest::kWaitDeadline));
    const std::vector<ClientFrame> frames = server.frames();
    ASSERT_EQ(frames.size(), std::size(texts));
    std::set<std::array<unsigned char, 4>> keys;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i].masked);
        EXPECT_TRUE(frames[i].fin);
        EXPECT_EQ(frames[i].opcode, 0x1);
        EXPECT_EQ(frames[i].payload, texts[i]);
        keys.insert(frames[i].maskKey);
    }
    EXPECT_GT(keys.size(), 1u);
}

// The worker's clock is the test's: pings go out at each interval, and the connection is lost exactly when the
// silence passes two intervals and a margin of one.
TEST(WebSocketEngineTest, PingsGoOutAtTheIntervalAndSilenceMeansTheConnectionIsLost)
{
    constexpr std::uint64_t kIntervalMsec = 10000;
    // The library runs under the test's clock from its start. The clock starts well behind the system's, so that
    // when it goes at the end, time moves on rather than back.
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano() - ClockSteady::getNanoFromMilli(10 * kIntervalMsec));
    clock.follow();
    cstest::WebSocketLibrary library;
    // However the test ends, the library shuts down with time moving.
    const std::unique_ptr<cstest::ManualSteadySource, void (*)(cstest::ManualSteadySource*)> followAtEnd(
        &clock, [](cstest::ManualSteadySource* source) { source->follow(); });
    LoopbackWebSocketServer server;
    std::promise<void> cue;
    std::shared_future<void> cued = cue.get_future().share();
    server.setSession([cued](WebSocketPeer& peer) {
        cued.wait_for(cstest::kWaitDeadline);
        peer.sendText("last words");
        readWithoutAnswering(peer);
    });
    cstest::StateListener states;
    WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
    options.m_pingIntervalMsec = kIntervalMsec;
    const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options, states.queue());
    ASSERT_TRUE(connection.isValid());
    // From here the worker's clock stands still unless moved; the server's last message starts the silence.
    clock.hold();
    cue.set_value();
    ASSERT_TRUE(waitForMessage(*connection).isValid());
    const auto pingNumber = [](std::uint8_t n) {
        return [n](const ClientFrame& frame) { return frame.opcode == 0x9 && frame.payload.size() == 4 && frame.payload[3] == n; };
    };
    for (std::uint8_t ping = 1; ping <= 3; ++ping) {
        clock.advance(ClockSteady::getNanoFromMilli(kIntervalMsec));
        ASSERT_TRUE(server.waitForFrame(pingNumber(ping), cstest::kWaitDeadline)) << "ping " << int(ping);
    }
    // The third ping went out at three intervals of silence, which is not yet too long; a moment more is.
    EXPECT_TRUE(connection->isConnected());
    clock.advance(ClockSteady::getNanoFromMilli(1));
    ASSERT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
    EXPECT_EQ(connection->getCloseCode(), 1006);
    for (const ClientFrame& frame : server.frames())
        EXPECT_TRUE(frame.masked);
}

// A server that floods pings and reads nothing gets a bounded number of pongs waiting for it, not one per ping: past
// the bound a new pong takes the place of the newest waiting one, so those that go out still answer their pings in
// order and the latest ping is answered; the worker gets to its other work between bounded read passes.
TEST(WebSocketEngineTest, AServerFloodingPingsGetsBoundedAnswersInOrderAndTheLatestOne)
{
    constexpr int kPings = 60000;
    const auto pingPayload = [](int n) {
        std::string payload = std::to_string(n);
        return payload + std::string(125 - payload.size(), '.');
    };
    cstest::WebSocketLibrary library;
    std::promise<std::size_t> pongCount;
    std::promise<std::string> lastPong;
    std::promise<bool> inOrder;
    // After what its session writes, so that it ends its sessions before those go.
    LoopbackWebSocketServer server;
    server.setSession([&](WebSocketPeer& peer) {
        for (int n = 1; n <= kPings; ++n)
            peer.sendPing(pingPayload(n));
        // Then it reads, until the latest ping's answer came.
        std::size_t pongs = 0;
        std::string last;
        int answeredUpTo = 0;
        bool ordered = true;
        ClientFrame frame;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (last != pingPayload(kPings) && std::chrono::steady_clock::now() < until) {
            if (peer.readFrame(frame, std::chrono::milliseconds(100)) && frame.opcode == 0xA) {
                ++pongs;
                last = frame.payload;
                const int answered = std::atoi(frame.payload.c_str());
                ordered = ordered && answered > answeredUpTo;
                answeredUpTo = answered;
            }
        }
        pongCount.set_value(pongs);
        lastPong.set_value(last);
        inOrder.set_value(ordered);
    });
    WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
    options.m_timeoutMsec = 60000;
    const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options);
    ASSERT_TRUE(connection.isValid());
    std::future<std::size_t> pongs = pongCount.get_future();
    ASSERT_EQ(pongs.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_LT(pongs.get(), std::size_t(kPings / 4));
    EXPECT_EQ(lastPong.get_future().get(), pingPayload(kPings)) << "the latest ping is answered";
    EXPECT_TRUE(inOrder.get_future().get()) << "each pong answers a later ping than the one before";
    EXPECT_TRUE(connection->isConnected());
}

// Ten pings in quick succession, all in one write or each cut into single bytes that come slowly: each gets a pong
// of its own with its payload, in order, as the strictest peers expect.
TEST(WebSocketEngineTest, EveryPingOfAQuickSuccessionGetsItsOwnPongInOrder)
{
    std::vector<std::string> payloads;
    std::string pings;
    for (int n = 0; n < 10; ++n) {
        payloads.push_back("ping " + std::to_string(n) + std::string(12 * n, '.'));
        pings += cstest::websocketFrameBytes(0x9, payloads.back());
    }
    const struct {
        const char* name;
        std::size_t pieceSize;
    } cases[] = {{"in one write", pings.size()}, {"a byte at a time", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cstest::WebSocketLibrary library;
        std::promise<std::vector<std::string>> answered;
        // After what its session writes, so that it ends its sessions before that goes.
        LoopbackWebSocketServer server;
        server.setSession([&](WebSocketPeer& peer) {
            peer.sendRawInPieces(pings, c.pieceSize, std::chrono::milliseconds(1));
            std::vector<std::string> pongs;
            ClientFrame frame;
            const auto until = std::chrono::steady_clock::now() + cstest::kWaitDeadline;
            while (pongs.size() < payloads.size() && std::chrono::steady_clock::now() < until && !peer.hasEnded()) {
                if (peer.readFrame(frame, std::chrono::milliseconds(100)) && frame.opcode == 0xA)
                    pongs.push_back(frame.payload);
            }
            answered.set_value(pongs);
        });
        const SmartPtr<WebSocketConnection> connection =
            openOrFail(library.engine(), cstest::testOptions(server.url("/socket")));
        ASSERT_TRUE(connection.isValid());
        std::future<std::vector<std::string>> pongs = answered.get_future();
        ASSERT_EQ(pongs.wait_for(2 * cstest::kWaitDeadline), std::future_status::ready) << "the server's reading";
        EXPECT_EQ(pongs.get(), payloads);
        EXPECT_TRUE(connection->isConnected());
    }
}

// The server's last message before its close (a maintenance notice) is in the queue by the time anyone can see
// the connection ended, as the notification connection reads it: the state first, then the queue.
TEST(WebSocketEngineTest, TheLastMessageBeforeACloseIsQueuedBeforeTheConnectionReadsAsEnded)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        cstest::WebSocketLibrary library;
        LoopbackWebSocketServer server;
        std::promise<void> go;
        std::shared_future<void> started = go.get_future().share();
        server.setSession([started](WebSocketPeer& peer) {
            started.wait_for(cstest::kWaitDeadline);
            peer.sendRaw(cstest::websocketFrameBytes(0x1, "maintenance") + cstest::websocketFrameBytes(0x8, "\x03\xE8"));
            ClientFrame answer;
            while (peer.readFrame(answer, cstest::kWaitDeadline) && answer.opcode != 0x8) {
            }
        });
        const SmartPtr<WebSocketConnection> connection =
            openOrFail(library.engine(), cstest::testOptions(server.url("/socket")));
        ASSERT_TRUE(connection.isValid());
        bool delivered = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        go.set_value();
        while (std::chrono::steady_clock::now() < deadline) {
            const bool connected = connection->isConnected();
            delivered = delivered || connection->popData().isValid();
            if (!connected)
                break;
        }
        ASSERT_TRUE(delivered) << "the connection read as ended before its last message was queued";
    }
}

// The other way round: a host that heard Disconnected finds the connection ended. The worker is held between the
// two steps of the end, where a host looks as it would at any moment: Disconnected must not have been told while
// the connection still reads as open.
TEST(WebSocketEngineTest, WhoeverHeardDisconnectedFindsTheConnectionEnded)
{
    cstest::WebSocketLibrary library;
    cstest::EndTellingLatch latch(library.engine());
    LoopbackWebSocketServer server;
    server.setSession([](WebSocketPeer& peer) { closeAndAwaitTheEcho(peer, 1000); });
    cstest::StateListener states;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")), states.queue());
    ASSERT_TRUE(connection.isValid());
    ASSERT_TRUE(latch.waitUntilHeld()) << "the connection never ended";
    EXPECT_FALSE(states.heard(NotificationCorServicesType::Disconnected) && connection->isConnected())
        << "Disconnected was told while the connection still read as open";
    latch.release();
    ASSERT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected)) << "Disconnected never came";
    EXPECT_FALSE(connection->isConnected());
}

// A connection opened with its state withheld, whose owner may still refuse it, is told only from the owner's
// beginning on: Connected then, and its end after it, also when it ended before. A telling stopped before it began
// never begins; one that began goes on, so that the end of a connection told open is told too.
TEST(WebSocketEngineTest, AWithheldStateIsToldOnlyOnceItsOwnerBeginsTellingIt)
{
    using Type = NotificationCorServicesType::Enum;
    const std::vector<Type> openThenEnded = {NotificationCorServicesType::Connected,
                                             NotificationCorServicesType::Disconnected};
    struct Case {
        const char* name;
        // The server drops the connection before the owner begins.
        bool endsFirst;
        // The owner stops what was not begun before it begins, or after.
        bool stopsBefore;
        bool stopsAfter;
        std::vector<Type> heard;
    };
    const Case cases[] = {
        {"begun while open", false, false, false, openThenEnded},
        {"begun once it ended", true, false, false, openThenEnded},
        {"stopped before it began", false, true, false, {}},
        {"stopped once it began", false, false, true, openThenEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cstest::WebSocketLibrary library;
        LoopbackWebSocketServer server;
        server.setSession([endsFirst = c.endsFirst](WebSocketPeer& peer) {
            if (endsFirst)
                peer.drop();
        });
        cstest::StateListener states;
        WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
        options.m_withholdsState = true;
        const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options, states.queue());
        ASSERT_TRUE(connection.isValid());
        if (c.endsFirst) {
            ASSERT_TRUE(cstest::eventually([&] { return connection->hasToldItsEnd(); }));
        }
        EXPECT_EQ(states.drain(), std::vector<Type>()) << "told while its state was withheld";
        if (c.stopsBefore)
            connection->stopTellingUnlessBegun();
        connection->beginTelling();
        if (c.stopsAfter)
            connection->stopTellingUnlessBegun();
        if (!c.endsFirst) {
            ASSERT_TRUE(cstest::completes(library.engine().closeConnection(connection, 1000)));
            ASSERT_TRUE(cstest::eventually([&] { return connection->hasToldItsEnd(); }));
        }
        EXPECT_EQ(states.drain(), c.heard);
    }
}

TEST(WebSocketEngineTest, AnsweredPingsKeepTheConnection)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
    options.m_pingIntervalMsec = 50;
    const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options);
    ASSERT_TRUE(connection.isValid());
    ASSERT_TRUE(server.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x9 && frame.payload.size() == 4 && frame.payload[3] == 8; },
                                    cstest::kWaitDeadline));
    EXPECT_TRUE(connection->isConnected());
}

TEST(WebSocketEngineTest, ADroppedConnectionIsReportedLost)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    server.setSession([](WebSocketPeer& peer) {
        peer.sendText("last words");
        peer.drop();
    });
    cstest::StateListener states;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")), states.queue());
    ASSERT_TRUE(connection.isValid());
    ASSERT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
    EXPECT_EQ(connection->getCloseCode(), 1006);
    const SmartPtr<WebSocketBuffer> message = connection->popData();
    ASSERT_TRUE(message.isValid());
    EXPECT_EQ(textOf(message), "last words");
    // Writing to it fails at once rather than waiting.
    AsyncResult<void*> written = library.engine().writeData(connection, WebSocketFrame::Text, Vector<unsigned char>(3, 'x'));
    ASSERT_TRUE(cstest::completes(written));
    EXPECT_EQ(written.getError().m_code, HttpErrors::CONNECTION_FAILED);
}

TEST(WebSocketEngineTest, OurCloseWaitsForTheServersAnswerButNotForever)
{
    struct Case {
        const char* name;
        bool serverAnswers;
    };
    for (const Case c : {Case{"answered", true}, Case{"never answered", false}}) {
        SCOPED_TRACE(c.name);
        cstest::WebSocketLibrary library;
        LoopbackWebSocketServer server;
        WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
        if (c.serverAnswers) {
            // A wait far beyond the test's deadline: the close completes because the server answered, not because
            // the wait ran out.
            options.m_closeWaitMsec = 10 * cstest::kCallDeadlineMs;
        } else {
            server.setSession(readWithoutAnswering);
        }
        const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options);
        ASSERT_TRUE(connection.isValid());
        const auto started = std::chrono::steady_clock::now();
        AsyncResult<void*> closed = library.engine().closeConnection(connection, 1000);
        ASSERT_TRUE(cstest::completes(closed));
        EXPECT_TRUE(closed.hasSucceeded());
        if (!c.serverAnswers) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(options.m_closeWaitMsec));
        }
        EXPECT_TRUE(server.waitForFrame([](const ClientFrame& frame) { return frame.opcode == 0x8 && frame.closeCode() == 1000; },
                                        cstest::kWaitDeadline));
        EXPECT_EQ(connection->getCloseCode(), 1000);
    }
}

TEST(WebSocketEngineTest, AWriteTheServerNeverTakesEndsTheConnection)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The server takes nothing until the test lets it go, however long a loaded machine takes to fill the sockets.
    server.setSession([released](WebSocketPeer&) { released.wait_for(std::chrono::seconds(90)); });
    WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
    options.m_timeoutMsec = 300;
    const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options);
    ASSERT_TRUE(connection.isValid());
    // Three times what the socket buffers of both ends hold by default.
    AsyncResult<void*> written =
        library.engine().writeData(connection, WebSocketFrame::Binary, Vector<unsigned char>(12u << 20, 'b'));
    EXPECT_TRUE(cstest::completesWithin(written, 60000));
    release.set_value();
    EXPECT_EQ(written.getError().m_code, HttpErrors::CONNECTION_FAILED);
    EXPECT_EQ(connection->getCloseCode(), 1006);
}

// Each large message after the first two is let go before the next is asked for, so the next is received into the
// storage it gave back; the two kept ones must still hold their own bytes.
TEST(WebSocketEngineTest, LargeMessagesReceivedIntoReusedStorageKeepTheirOwnBytes)
{
    cstest::WebSocketLibrary library;
    constexpr int kMessages = 6;
    const auto bytesOf = [](int index) { return std::string(100000 + index, static_cast<char>('a' + index)); };
    // After what its session calls, so that it ends its sessions before that goes.
    LoopbackWebSocketServer server;
    server.setSession([&](WebSocketPeer& peer) {
        ClientFrame request;
        for (int i = 0; i < kMessages && peer.readFrame(request, cstest::kWaitDeadline); ++i)
            peer.sendBinary(bytesOf(i));
    });
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(library.engine(), cstest::testOptions(server.url("/socket")));
    ASSERT_TRUE(connection.isValid());
    std::vector<SmartPtr<WebSocketBuffer>> kept;
    for (int i = 0; i < kMessages; ++i) {
        AsyncResult<void*> asked = library.engine().writeData(connection, WebSocketFrame::Text, Vector<unsigned char>(4, 'n'));
        ASSERT_TRUE(cstest::completes(asked));
        const SmartPtr<WebSocketBuffer> received = waitForMessage(*connection);
        ASSERT_TRUE(received.isValid());
        EXPECT_EQ(textOf(received), bytesOf(i)) << "message " << i;
        if (i < 2)
            kept.push_back(received);
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(textOf(kept[std::size_t(i)]), bytesOf(i)) << "kept message " << i;
}

// The worker hands over what one pass read at once; the bound holds within one pass and across passes, where the
// oldest already queued go first. A pong answered by the client ends a pass: what follows comes in the next one.
TEST(WebSocketEngineTest, MessagesNobodyReadsAreBounded)
{
    struct Case {
        std::vector<int> passes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{5}, {3, 4, 5}},
        {{2, 2}, {2, 3, 4}},
        {{2, 4}, {4, 5, 6}},
    };
    for (const Case& test : cases) {
        cstest::WebSocketLibrary library;
        LoopbackWebSocketServer server;
        server.setSession([&](WebSocketPeer& peer) {
            int sent = 0;
            for (const int count : test.passes) {
                for (int i = 0; i < count; ++i)
                    peer.sendText("message " + std::to_string(++sent));
                peer.sendPing("pass");
                ClientFrame pong;
                while (peer.readFrame(pong, cstest::kWaitDeadline) && pong.opcode != 0xA) {
                }
            }
            peer.sendClose(1000);
        });
        cstest::StateListener states;
        WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
        options.m_maxQueuedMessages = 3;
        const SmartPtr<WebSocketConnection> connection = openOrFail(library.engine(), options, states.queue());
        ASSERT_TRUE(connection.isValid());
        ASSERT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
        for (const int expected : test.expected) {
            const SmartPtr<WebSocketBuffer> message = connection->popData();
            ASSERT_TRUE(message.isValid());
            EXPECT_EQ(textOf(message), "message " + std::to_string(expected)) << test.passes.size() << " passes";
        }
        EXPECT_FALSE(connection->popData().isValid());
    }
}

TEST(WebSocketEngineTest, CancellingAStalledOpenEndsItAtOnce)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    server.setHandshake({cstest::HandshakeScript::Kind::Stall, 0, ""});
    WebSocketConnectionOptions options = cstest::testOptions(server.url("/socket"));
    options.m_timeoutMsec = 20000;
    AsyncResult<SmartPtr<WebSocketConnection>> result = library.engine().openConnection(options, {});
    ASSERT_TRUE(server.waitForHandshakes(1, cstest::kWaitDeadline));
    const auto cancelled = std::chrono::steady_clock::now();
    result.cancel();
    EXPECT_TRUE(result.isCanceled());
    EXPECT_EQ(result.getError().m_code, Errors::CANCELED);
    // The set-up thread stops at its next wait, long before the time-out, and nothing is registered.
    EXPECT_TRUE(cstest::eventually(
        [&] { return InstancesManager::getInstanceNoCheck()->getScheduler().areQueuesEmpty(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
    EXPECT_EQ(library.engine().getConnectionCount(), 0u);
}

TEST(WebSocketEngineTest, TheWorkerRunsFromTheFirstConnectionUntilTheEngineIsReleased)
{
    cstest::WebSocketLibrary library;
    LoopbackWebSocketServer server;
    WebSocketEngine& engine = library.engine();
    EXPECT_FALSE(engine.isWorkerRunning());
    cstest::StateListener states;
    const SmartPtr<WebSocketConnection> connection =
        openOrFail(engine, cstest::testOptions(server.url("/socket")), states.queue());
    ASSERT_TRUE(connection.isValid());
    EXPECT_TRUE(engine.isWorkerRunning());
    engine.releaseInstance();
    engine.releaseInstance();
    EXPECT_FALSE(engine.isWorkerRunning());
    EXPECT_FALSE(connection->isConnected());
    EXPECT_TRUE(states.waitFor(NotificationCorServicesType::Disconnected));
    AsyncResult<SmartPtr<WebSocketConnection>> refused = engine.openConnection(cstest::testOptions(server.url("/socket")), {});
    ASSERT_TRUE(cstest::completes(refused));
    EXPECT_EQ(refused.getError().m_code, HttpErrors::ENGINE_STOPPED);
}

}  // namespace
}  // namespace corservices
