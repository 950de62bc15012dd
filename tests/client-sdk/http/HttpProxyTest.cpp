// The host's proxy setting: requests tunnel through a CONNECT proxy with its credentials, fail when the proxy
// refuses them, bypass it when it is ignored, and never show the proxy's password in a log line.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/log/EventLog.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackConnectProxy.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/core/http/HttpGet.h>

#include <gtest/gtest.h>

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
        HttpEngine engine{ThreadingConfig()};
        EXPECT_TRUE(engine.initialize(config));
        std::optional<HttpClientImpl> client;
        client.emplace(engine);
        AsyncResult<HttpResponse> result =
            client->sendRequest(HttpGet(m_server.url("/data", "localhost").c_str(), HttpHeader()),
                                HttpRetryHandler(cstest::quickRetries(0), true), HttpRequestConfig(LogCategory::Test, "proxy", 1));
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

}  // namespace
}  // namespace corservices
