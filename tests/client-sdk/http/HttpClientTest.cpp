// The session's HTTP client for the host's own requests: the fields it leaves to the library, the retry settings
// it takes from the session, and the implementation a test can put in its place.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"

#include <corservices/core/http/HttpClient.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

using cstest::ScriptedResponse;

class CountingClientImpl : public HttpClientImpl {
public:
    explicit CountingClientImpl(HttpEngine& engine, int& sends) : HttpClientImpl(engine), m_sends(sends) {}

protected:
    AsyncResult<HttpResponse> sendImpl(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                       const HttpRequestConfig& requestConfig) override
    {
        // Counts calls from the client, not attempts on the wire: a request answered by 503 and
        // then 200 adds one.
        ++m_sends;
        EXPECT_EQ(requestConfig.m_category, LogCategory::Http);
        EXPECT_EQ(requestConfig.m_description, String("Custom request"));
        EXPECT_FALSE(retryHandler.checksServiceErrorCode());
        return HttpClientImpl::sendImpl(request, retryHandler, requestConfig);
    }

private:
    int& m_sends;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The script tells a retry from a single attempt: without one the caller ends with 503, with
    // one it ends with 200.
    HttpClientTest() { m_server.route("/busy", {ScriptedResponse::withBody(503, "busy"), ScriptedResponse::withBody(200, "ok")}); }

    // Members are destroyed in reverse order, so the client goes before the facade it was built
    // on, and the library goes last.
    cstest::HttpLibrary m_library;
    cstest::LoopbackHttpServer m_server;
    FacadeInternal m_facade;
    HttpClient m_client{m_facade};
};

TEST_F(HttpClientTest, ARequestThatSetsContentLengthOrUserAgentIsRefused)
{
    // The second name is in lower case, so the match must not depend on case.
    for (const char* field : {"Content-Length", "user-agent"}) {
        HttpHeader headers;
        headers[field] = "1";
        AsyncResult<HttpResponse> result = m_client.sendRequest(HttpGet(m_server.url("/busy").c_str(), headers));
        // No wait comes first: the refusal must already be in the result when sendRequest returns.
        ASSERT_TRUE(result.hasFailed()) << field;
        EXPECT_EQ(result.getError().m_code, HttpErrors::INVALID_REQUEST);
        EXPECT_EQ(result.getError().m_message, String("Content-Length and User-Agent headers are set by the library"));
    }
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(HttpClientTest, RequestsAreRetriedOnlyOnceTheSessionsCustomSettingsHaveArrived)
{
    int sends = 0;
    m_client.setHttpClientImpl(newObject<CountingClientImpl>(CORSERVICES_HERE, m_library.engine(), sends));
    AsyncResult<HttpResponse> first = m_client.sendRequest(HttpGet(m_server.url("/busy").c_str(), HttpHeader()));
    ASSERT_TRUE(cstest::completes(first));
    EXPECT_EQ(first.getResult().getStatusCode(), 503u);
    EXPECT_EQ(m_server.hits("/busy"), 1u);

    // Starts the script again. Otherwise the 200 left over from the first request would answer the
    // second, which would then pass without any retry.
    m_server.route("/busy", {ScriptedResponse::withBody(503, "busy"), ScriptedResponse::withBody(200, "ok")});
    ConfigInfo config;
    config.m_custom.m_httpParam = ConfigInfoHttpParam(2, {}, {MilliDuration(5000), MilliDuration(0)});
    // The client is not rebuilt, so it has to pick up the settings from the session at the next
    // send.
    m_facade.getManager().setConfig(config);
    AsyncResult<HttpResponse> second = m_client.sendRequest(HttpGet(m_server.url("/busy").c_str(), HttpHeader()));
    ASSERT_TRUE(cstest::completes(second));
    EXPECT_EQ(second.getResult().getStatusCode(), 200u);
    EXPECT_EQ(sends, 2);
}

}  // namespace
}  // namespace corservices
