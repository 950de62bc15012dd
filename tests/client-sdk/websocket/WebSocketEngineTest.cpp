// The websocket engine against the loopback websocket server: the upgrade, messages of every shape the server may
// send, the client's side of the wire, closes from either side, a dropped connection, and cancellation.
#include "tests/client-sdk/websocket/WebSocketTestSupport.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/websocket/WebSocketStream.h"

#include <gtest/gtest.h>

namespace corservices {
namespace {

using cstest::ClientFrame;
using cstest::LoopbackWebSocketServer;
using cstest::WebSocketPeer;

std::string textOf(const SmartPtr<WebSocketBuffer>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize());
}

SmartPtr<WebSocketConnection> openOrFail(WebSocketEngine& engine, const WebSocketConnectionOptions& options,
                                         const SmartPtr<NotificationQueue<NotificationCorServices>>& queue = {})
{
    AsyncResult<SmartPtr<WebSocketConnection>> result = engine.openConnection(options, queue);
    EXPECT_TRUE(cstest::completesWithin(result));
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
    LoopbackWebSocketServer server;
    const std::string medium(126, 'm');
    const std::string large(65536, 'L');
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
                                    std::chrono::seconds(5)));
    EXPECT_TRUE(connection->isConnected());
}

}  // namespace
}  // namespace corservices
