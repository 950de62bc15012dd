// Secure websockets: the same trust rules as the HTTP engine's (chain and host name verified for every host, a
// pinned key for the services' own host), and the way through a CONNECT proxy, which sees only the target and is
// never the party TLS verifies.
#include "tests/client-sdk/websocket/WebSocketTestSupport.h"
#include "tests/support/client-sdk/LoopbackConnectProxy.h"
#include "tests/support/client-sdk/LoopbackWebSocketServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/client-sdk/TrustCases.h"

#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/http/HttpErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::PinChoice;
using cstest::pinsFor;
using cstest::TestPki;

// These tests open real TLS connections to a loopback websocket server and judge each one by its
// result, by the handshakes the server saw and by the log. The server's handshake list is the key
// evidence: when it is empty, the client gave up before its upgrade request got through. The first
// test runs the shared table of trust cases without a proxy. The fixture after it keeps the trust
// settings constant and varies the proxy, by replacing the library's HTTP engine just before a
// connection is opened.
TEST(WebSocketTlsTest, EveryHostIsVerifiedAndTheServicesHostIsPinned)
{
    for (const cstest::TrustCase& c : cstest::trustCases()) {
        SCOPED_TRACE(c.name);
        cstest::LoopbackWebSocketServer server(*c.certificate);
        server.setSession([](cstest::WebSocketPeer& peer) { peer.sendText("secret"); });
        cstest::WebSocketLibrary library(pinsFor(c.pins));
        library.instance().showPlainLines();
        AsyncResult<SmartPtr<WebSocketConnection>> result =
            library.engine().openConnection(cstest::testOptions(server.url("/socket", c.host)), {});
        // An ASSERT leaves the whole test, not just this case, so the result and the error below
        // are read only once the operation has completed.
        ASSERT_TRUE(cstest::completes(result));
        const std::vector<std::string> texts = cstest::takeLogTexts();
        if (c.succeeds) {
            ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
            SmartPtr<WebSocketBuffer> message;
            // The message may arrive after the open completes, so the queue is polled. The
            // assignment inside the condition keeps the popped message, and the first valid one
            // ends the wait.
            EXPECT_TRUE(cstest::eventually([&] { return (message = result.getResult()->popData()).isValid(); }));
            // TLS allows no literal IP address in the server name field, so a name is expected for
            // "localhost" and none for any other host of the table.
            const std::string expectedName = std::string(c.host) == "localhost" ? "localhost" : "";
            EXPECT_EQ(server.handshakes().front().serverName, expectedName);
            continue;
        }
        EXPECT_EQ(result.getError().m_code, HttpErrors::TLS_FAILED);
        EXPECT_TRUE(server.handshakes().empty());
        // This compares two truths: the log must speak of the pin when the pin is unrelated, and
        // must not blame it when something else made the case fail.
        EXPECT_EQ(anyContains(texts, "has a pinned key"), c.pins == PinChoice::Unrelated);
    }
}

class WebSocketProxyTest : public ::testing::Test {
protected:
    WebSocketProxyTest() : m_server(TestPki::get().services), m_proxy("proxy-user", "PROXY-SECRET")
    {
        m_library.instance().showPlainLines();
        m_server.setSession([](cstest::WebSocketPeer& peer) { peer.sendText("through"); });
    }

    // Opens a connection with the library's HTTP settings replaced by `config`.
    AsyncResult<SmartPtr<WebSocketConnection>> openWith(const HttpConfig& config)
    {
        // The order matters: the engine is initialized before it is installed, and installed
        // before the connection is opened, so that the connection goes by `config`.
        HttpEngine* engine = newObject<HttpEngine>(CORSERVICES_HERE, ThreadingConfig());
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(engine->initialize(config));
        InstancesManager::replaceHttpEngine(engine);
        AsyncResult<SmartPtr<WebSocketConnection>> result =
            m_library.engine().openConnection(cstest::testOptions(m_server.url("/socket", "localhost")), {});
        EXPECT_TRUE(cstest::completes(result));
        return result;
    }

    // The user name matches the one the proxy was built with, so the password alone decides
    // whether it lets the client in.
    HttpProxyConfig proxyConfig(const char* password) const
    {
        return HttpProxyConfig("127.0.0.1", m_proxy.port(), "proxy-user", password);
    }

    // Declared first, so it is built before the server and the proxy and destroyed after them. It
    // pins the key of the certificate m_server presents, which leaves the proxy settings as what
    // differs between the tests.
    cstest::WebSocketLibrary m_library{{TestPki::get().services.pin}};
    cstest::LoopbackWebSocketServer m_server;
    cstest::LoopbackConnectProxy m_proxy;
};

TEST_F(WebSocketProxyTest, ASecureConnectionTunnelsThroughTheProxyAndVerifiesTheTarget)
{
    const AsyncResult<SmartPtr<WebSocketConnection>> result = openWith(HttpConfig(proxyConfig("PROXY-SECRET")));
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
    // Without this count a direct connection would pass the remaining checks too, since the server
    // is reachable without the proxy.
    EXPECT_EQ(m_proxy.tunnelsOpened(), 1u);
    EXPECT_EQ(m_proxy.targets(), std::vector<std::string>{"localhost:" + std::to_string(m_server.port())});
    EXPECT_EQ(m_server.handshakes().front().serverName, "localhost");
    EXPECT_EQ(m_server.handshakes().front().header("Host"), "localhost:" + std::to_string(m_server.port()));
}

TEST_F(WebSocketProxyTest, TheProxyRefusingTheCredentialsFailsTheConnectionWithoutShowingThePassword)
{
    // Set before the connection is opened, so that the search for the password below covers debug
    // lines as well.
    m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
    const AsyncResult<SmartPtr<WebSocketConnection>> result = openWith(HttpConfig(proxyConfig("WRONG-SECRET")));
    // The proxy refuses before a tunnel exists, so no TLS with the target has begun and the code
    // differs from that of a trust failure.
    EXPECT_EQ(result.getError().m_code, HttpErrors::CONNECTION_FAILED);
    EXPECT_EQ(m_proxy.refusedCredentials(), 1u);
    EXPECT_TRUE(m_server.handshakes().empty());
    const std::vector<std::string> texts = cstest::takeLogTexts();
    // 407 is HTTP's status for missing or refused proxy credentials. The log has to give that
    // reason while leaving out the password that was tried.
    EXPECT_TRUE(anyContains(texts, "407"));
    EXPECT_FALSE(anyContains(texts, "WRONG-SECRET"));
}

TEST_F(WebSocketProxyTest, AnIgnoredProxyIsNotUsed)
{
    // The settings are complete and the password is right, so the flag set next is the only thing
    // that can keep the tunnel count at zero.
    HttpConfig config(proxyConfig("PROXY-SECRET"));
    config.m_proxyIgnored = true;
    const AsyncResult<SmartPtr<WebSocketConnection>> result = openWith(config);
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
    EXPECT_EQ(m_proxy.tunnelsOpened(), 0u);
}

}  // namespace
}  // namespace corservices
