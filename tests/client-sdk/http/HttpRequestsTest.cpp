// Requests through the engine to a real loopback server: what reaches the server byte for byte, how replies of
// every status come back, and what the engine refuses to send.
#include "corservices/core/http/HttpErrors.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"

#include <corservices/core/http/HttpDelete.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpPut.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corservices {
namespace {

using cstest::completes;
using cstest::LoopbackHttpServer;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;

class HttpRequestsTest : public ::testing::Test {
protected:
    cstest::HttpLibrary m_library;
    LoopbackHttpServer m_server;
};

TEST_F(HttpRequestsTest, MethodsFieldsAndBodiesReachTheServerAsTheyWereBuilt)
{
    m_server.route("/echo", {ScriptedResponse::withBody(200, "ok")});
    HttpHeader headers;
    headers["Cor-AppId"] = "app-1";
    HttpHeader json = headers;
    json["Content-Type"] = "application/json";
    HttpHeader withEmpty = headers;
    withEmpty["X-Empty"] = "";
    const std::string url = m_server.url("/echo");
    struct Case {
        std::unique_ptr<HttpRequest> request;
        const char* method;
        const char* target;
        const char* contentLength;
        std::string body;
        const char* contentType;
    };
    Case cases[] = {
        {std::make_unique<HttpGet>(String(url.c_str()) + "?sig=%2Fa%20b&x=1", withEmpty), "GET",
         "/echo?sig=%2Fa%20b&x=1", nullptr, "", nullptr},
        {std::make_unique<HttpPost>(url.c_str(), json, "{\"a\":1}"), "POST", "/echo", "7", "{\"a\":1}", "application/json"},
        {std::make_unique<HttpPost>(url.c_str(), headers, String("abc\0def", 7)), "POST", "/echo", "3", "abc", nullptr},
        {std::make_unique<HttpPost>(url.c_str(), headers, ""), "POST", "/echo", "0", "", nullptr},
        {std::make_unique<HttpPut>(url.c_str(), json, "put-body"), "PUT", "/echo", "8", "put-body", "application/json"},
        {std::make_unique<HttpDelete>(url.c_str(), headers), "DELETE", "/echo", nullptr, "", nullptr},
        {std::make_unique<HttpDelete>(url.c_str(), headers, ""), "DELETE", "/echo", nullptr, "", nullptr},
        {std::make_unique<HttpDelete>(url.c_str(), json, "gone"), "DELETE", "/echo", "4", "gone", "application/json"},
    };
    for (Case& c : cases) {
        AsyncResult<HttpResponse> result = m_library.send(*c.request);
        // The engine keeps its own copy: the caller's request may go at once.
        c.request.reset();
        ASSERT_TRUE(completes(result));
        ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_code;
        EXPECT_EQ(result.getResult().getBodyAsString(), String("ok"));
    }
    const std::vector<ReceivedRequest> received = m_server.requests();
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < received.size(); ++i) {
        const ReceivedRequest& request = received[i];
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.method) + " " + c.body);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.hasHeader("Content-Length"), c.contentLength != nullptr);
        if (c.contentLength) {
            EXPECT_EQ(request.header("Content-Length"), c.contentLength);
        }
        EXPECT_EQ(request.header("Content-Type"), c.contentType ? c.contentType : "");
        EXPECT_EQ(request.header("cor-appid"), "app-1");
        EXPECT_FALSE(request.hasHeader("Expect"));
        EXPECT_EQ(request.header("User-Agent"), "corservices/1.0.0");
    }
    EXPECT_TRUE(received[0].hasHeader("X-Empty"));
    EXPECT_EQ(received[0].header("X-Empty"), "");
    const HttpTrafficStats traffic = m_library.client().getTrafficStatistics().getTotals();
    EXPECT_GT(traffic.m_bytesSent, 400u);
    EXPECT_GT(traffic.m_bytesReceived, 8u * 2u);
}

TEST_F(HttpRequestsTest, EveryStatusComesBackAsAReplyAndRedirectsAreNotFollowed)
{
    struct Case {
        int status;
        const char* body;
    };
    const Case cases[] = {{200, "fine"}, {204, ""}, {299, "edge"}, {300, "choose"}, {301, "moved"},
                          {404, "{\"errorCode\":1}"}, {500, "broken"}};
    for (const Case& c : cases) {
        const std::string path = "/status/" + std::to_string(c.status);
        ScriptedResponse response = ScriptedResponse::withBody(c.status, c.body);
        response.headers.emplace_back("Location", m_server.url("/elsewhere"));
        response.headers.emplace_back("X-Status", std::to_string(c.status));
        m_server.route(path, {response});
        AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url(path).c_str(), HttpHeader()));
        ASSERT_TRUE(completes(result));
        ASSERT_TRUE(result.hasSucceeded()) << c.status << " " << result.getError().m_code;
        EXPECT_EQ(result.getResult().getStatusCode(), static_cast<std::uint32_t>(c.status));
        EXPECT_EQ(result.getResult().getBodyAsString(), String(c.body));
        EXPECT_EQ(result.getResult().getHeaders().getValue("x-status"), String(std::to_string(c.status).c_str()));
        EXPECT_EQ(m_server.hits(path), 1u);
    }
    EXPECT_EQ(m_server.hits("/elsewhere"), 0u);
}

TEST_F(HttpRequestsTest, ARequestWhoseFieldsCouldSplitItIsNotSent)
{
    HttpHeader headers;
    headers["X-Injected"] = "value\r\nX-Other: smuggled";
    AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url("/echo").c_str(), headers));
    ASSERT_TRUE(completes(result));
    EXPECT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, HttpErrors::TRANSFER_FAILED);
    EXPECT_EQ(result.getError().m_message, String("Failure on request"));
    EXPECT_TRUE(m_server.requests().empty());
}

}  // namespace
}  // namespace corservices
