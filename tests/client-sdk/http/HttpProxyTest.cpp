// The host's proxy setting: requests tunnel through a CONNECT proxy with its credentials, fail when the proxy
// refuses them, bypass it when it is ignored, and never show the proxy's password in a log line. A POST the proxy
// never let through is not one that may have gone through.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/log/EventLog.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackConnectProxy.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/LoopbackListener.h"
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

namespace corservices {
namespace {

using cstest::ScriptedResponse;

class HttpProxyTest : public ::testing::Test {
protected:
    HttpProxyTest() : m_server(cstest::TestPki::get().services), m_proxy("proxy-user", "PROXY-SECRET")
    {
        m_library.instance().showPlainLines();
        m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
        m_server.route("/data", {ScriptedResponse::withBody(200, "through")});
    }

    // A request on an engine of its own, started with `config`.
    AsyncResult<HttpResponse> sendWith(const HttpConfig& config)
    {
        return sendWith(config, HttpGet(m_server.url("/data", "localhost").c_str(), HttpHeader()), cstest::quickRetries(0));
    }

    static AsyncResult<HttpResponse> sendWith(const HttpConfig& config, const HttpRequest& request,
                                              const HttpRetryConfig& retries)
    {
        HttpEngine engine{ThreadingConfig()};
        EXPECT_TRUE(engine.initialize(config));
        std::optional<HttpClientImpl> client;
        client.emplace(engine);
        AsyncResult<HttpResponse> result = client->sendRequest(request, HttpRetryHandler(retries, true),
                                                               HttpRequestConfig(LogCategory::Test, "proxy", 1));
        EXPECT_TRUE(cstest::completes(result));
        return result;
    }

    HttpProxyConfig proxyConfig(const char* password) const
    {
        return HttpProxyConfig("127.0.0.1", m_proxy.port(), "proxy-user", password);
    }

    cstest::HttpLibrary m_library;
    cstest::LoopbackHttpServer m_server;
    cstest::LoopbackConnectProxy m_proxy;
};

TEST_F(HttpProxyTest, ARequestTunnelsThroughTheProxyWithItsCredentials)
{
    const AsyncResult<HttpResponse> result = sendWith(HttpConfig(proxyConfig("PROXY-SECRET")));
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
    EXPECT_EQ(result.getResult().getBodyAsString(), String("through"));
    EXPECT_EQ(m_proxy.targets(), std::vector<std::string>{"localhost:" + std::to_string(m_server.port())});
    // The TLS session runs end to end: the server, not the proxy, was asked for "localhost".
    EXPECT_EQ(m_server.requests().front().serverName, "localhost");
}

TEST_F(HttpProxyTest, ARefusedProxyFailsTheRequestAndItsPasswordIsNeverLogged)
{
    const AsyncResult<HttpResponse> result = sendWith(HttpConfig(proxyConfig("WRONG-SECRET")));
    EXPECT_TRUE(result.hasFailed());
    EXPECT_NE(result.getError().m_code, Errors::SUCCESS);
    EXPECT_EQ(m_proxy.refusedCredentials(), 1u);
    EXPECT_EQ(m_proxy.tunnelsOpened(), 0u);
    EXPECT_TRUE(m_server.requests().empty());
    for (const std::string& text : cstest::takeLogTexts())
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
}

TEST_F(HttpProxyTest, AnIgnoredProxyIsNotUsed)
{
    HttpConfig config(proxyConfig("PROXY-SECRET"));
    config.m_proxyIgnored = true;
    const AsyncResult<HttpResponse> result = sendWith(config);
    ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
    EXPECT_EQ(m_proxy.tunnelsOpened(), 0u);
    EXPECT_EQ(m_server.requests().size(), 1u);
}

// The CONNECT a proxy is sent counts as bytes sent, yet a POST whose tunnel was refused, could not reach the
// server or was never answered did not reach the service: it failed as any request that never left, and may be
// sent again. One that went through the tunnel and was dropped unanswered may have been carried out.
TEST_F(HttpProxyTest, APostThatNeverLeftTheProxyIsNotOneThatMayHaveGoneThrough)
{
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    ScriptedResponse unanswered;
    unanswered.hang = true;
    m_server.route("/purchase", {dropped});
    m_server.route("/slow-purchase", {unanswered});
    // Reads the CONNECT and never answers it.
    cstest::LoopbackListener silentProxy([&](int fd) {
        char buffer[4096];
        while (recv(fd, buffer, sizeof(buffer), 0) > 0) {
        }
    });
    // Bound and never listening, so the proxy's connection to it is refused.
    const int closedFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in closedAddress{};
    closedAddress.sin_family = AF_INET;
    closedAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t closedLength = sizeof(closedAddress);
    ASSERT_EQ(bind(closedFd, reinterpret_cast<sockaddr*>(&closedAddress), sizeof(closedAddress)), 0);
    ASSERT_EQ(getsockname(closedFd, reinterpret_cast<sockaddr*>(&closedAddress), &closedLength), 0);
    const std::string closedPort = std::to_string(ntohs(closedAddress.sin_port));
    struct Case {
        const char* name;
        std::uint16_t proxyPort;
        const char* password;
        std::string url;
        Errors::ErrorCode code;
        std::size_t serverSaw;
        const char* path = "/purchase";
    };
    const Case cases[] = {
        {"refused credentials", m_proxy.port(), "WRONG-SECRET", m_server.url("/purchase", "localhost"),
         HttpErrors::TRANSFER_FAILED, 0},
        {"unreachable server", m_proxy.port(), "PROXY-SECRET", "https://localhost:" + closedPort + "/purchase",
         HttpErrors::TRANSFER_FAILED, 0},
        {"unanswered CONNECT", silentProxy.port(), "PROXY-SECRET", m_server.url("/purchase", "localhost"),
         HttpErrors::TIMED_OUT, 0},
        {"dropped by the server", m_proxy.port(), "PROXY-SECRET", m_server.url("/purchase", "localhost"),
         HttpErrors::OUTCOME_UNKNOWN, 1},
        {"unanswered by the server", m_proxy.port(), "PROXY-SECRET", m_server.url("/slow-purchase", "localhost"),
         HttpErrors::OUTCOME_UNKNOWN, 1, "/slow-purchase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = m_server.requestsOf("POST", c.path).size();
        const AsyncResult<HttpResponse> result =
            sendWith(HttpConfig(HttpProxyConfig("127.0.0.1", c.proxyPort, "proxy-user", c.password)),
                     HttpPost(c.url.c_str(), HttpHeader(), "{\"offer\":1}"), cstest::quickRetries(2, 500));
        ASSERT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(m_server.requestsOf("POST", c.path).size() - before, c.serverSaw);
    }
    close(closedFd);
}

}  // namespace
}  // namespace corservices
