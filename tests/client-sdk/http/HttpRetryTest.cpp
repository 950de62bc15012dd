// Retries and time-outs as the engine applies them to real tries: the status sequence a server scripts, the
// delays between tries, the per-try time-outs, and the failures that end a request without a reply.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/log/EventLog.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <corservices/core/http/HttpDelete.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpPut.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::completes;
using cstest::LoopbackHttpServer;
using cstest::quickRetries;
using cstest::ScriptedResponse;
using Clock = std::chrono::steady_clock;

std::vector<std::string> retryLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        if (text.find("Retrying a request") != std::string::npos)
            lines.push_back(text);
    }
    return lines;
}

// A loopback port nothing listens on.
std::uint16_t closedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpRetryTest : public ::testing::Test {
protected:
    HttpRetryTest()
    {
        m_library.instance().showPlainLines();
        m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
        cstest::takeLogTexts();
    }

    cstest::HttpLibrary m_library;
    LoopbackHttpServer m_server;
};

// A POST answered is never sent again: the server may have acted on it (a purchase answered 503 may have gone
// through). Nor is a PUT carrying the revision it replaces: once applied, it would be refused as a conflict. The
// other requests may reach the server twice without harm.
TEST_F(HttpRetryTest, RepliesAreRetriedAsTheRulesTheMethodAndTheCountAllow)
{
    const ScriptedResponse unavailable = ScriptedResponse::withBody(503, "busy");
    const ScriptedResponse doNotRetry = ScriptedResponse::withBody(503, "{\"errorCode\":5003}");
    const ScriptedResponse ok = ScriptedResponse::withBody(200, "done");
    struct Case {
        HttpRequest::Method method;
        std::vector<ScriptedResponse> replies;
        bool checkServiceErrorCode;
        unsigned maxCount;
        std::size_t hits;
        std::uint32_t finalStatus;
        // Carries the revision it replaces.
        bool conditional = false;
    };
    const Case cases[] = {
        {HttpRequest::Get, {unavailable, unavailable, ok}, true, 2, 3, 200},
        {HttpRequest::Get, {doNotRetry, ok}, true, 2, 1, 503},
        {HttpRequest::Get, {doNotRetry, ok}, false, 2, 2, 200},
        {HttpRequest::Get, {ScriptedResponse::withBody(501, ""), ok}, true, 2, 1, 501},
        {HttpRequest::Get, {ScriptedResponse::withBody(404, ""), ok}, true, 2, 1, 404},
        {HttpRequest::Get, {ScriptedResponse::withBody(500, "")}, true, 2, 3, 500},
        {HttpRequest::Get, {unavailable, ok}, true, 0, 1, 503},
        {HttpRequest::Post, {unavailable, ok}, true, 2, 1, 503},
        {HttpRequest::Post, {ScriptedResponse::withBody(500, ""), ok}, false, 2, 1, 500},
        {HttpRequest::Post, {ScriptedResponse::withBody(504, ""), ok}, true, 2, 1, 504},
        {HttpRequest::Put, {unavailable, ok}, true, 2, 2, 200},
        {HttpRequest::Put, {unavailable, ok}, true, 2, 1, 503, true},
        {HttpRequest::Delete, {ScriptedResponse::withBody(502, ""), ok}, true, 2, 2, 200},
    };
    int routeIndex = 0;
    for (const Case& c : cases) {
        const std::string path = "/retry/" + std::to_string(routeIndex++);
        m_server.route(path, c.replies);
        const String url(m_server.url(path).c_str());
        std::unique_ptr<HttpRequest> request;
        switch (c.method) {
        case HttpRequest::Post:
            request = std::make_unique<HttpPost>(url, HttpHeader(), "{}");
            break;
        case HttpRequest::Put:
            request = std::make_unique<HttpPut>(url, HttpHeader(), "{}");
            break;
        case HttpRequest::Delete:
            request = std::make_unique<HttpDelete>(url, HttpHeader());
            break;
        default:
            request = std::make_unique<HttpGet>(url, HttpHeader());
            break;
        }
        request->setConditional(c.conditional);
        AsyncResult<HttpResponse> result = m_library.send(*request, quickRetries(c.maxCount), c.checkServiceErrorCode);
        ASSERT_TRUE(completes(result));
        ASSERT_TRUE(result.hasSucceeded()) << path;
        EXPECT_EQ(result.getResult().getStatusCode(), c.finalStatus) << path;
        EXPECT_EQ(m_server.hits(path), c.hits) << path;
        const std::vector<std::string> lines = retryLines(cstest::takeLogTexts());
        ASSERT_EQ(lines.size(), c.hits - 1) << path;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string expected = "[CorServices - Debug| HttpEngine]: [" + std::to_string(i + 1) +
                                         "] Retrying a request http code " +
                                         std::to_string(c.replies[std::min(i, c.replies.size() - 1)].status) + " \n";
            EXPECT_EQ(lines[i], expected);
        }
    }
}

TEST_F(HttpRetryTest, RetriesWaitTheirDelayAndTheCallerSeesTheRequestDelayed)
{
    // The server outlives the body, so its route owns what it records.
    struct Arrivals {
        std::mutex mutex;
        std::vector<Clock::time_point> times;
    };
    const auto recorded = std::make_shared<Arrivals>();
    m_server.route("/slow-retry", [recorded](const cstest::ReceivedRequest&) {
        std::lock_guard lock(recorded->mutex);
        recorded->times.push_back(Clock::now());
        return ScriptedResponse::withBody(recorded->times.size() < 3 ? 503 : 200, "x");
    });
    const HttpRetryConfig config(2, HttpRetryConfig::RetryParam(150, 150, 0), HttpRetryConfig::TimeoutParam(5000, 0));
    AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url("/slow-retry").c_str(), HttpHeader()), config);
    bool sawDelayed = false;
    std::uint32_t largestRetryCount = 0;
    while (!result.wait(5)) {
        sawDelayed = sawDelayed || result.isDelayed();
        largestRetryCount = std::max(largestRetryCount, result.getRetryCount());
    }
    ASSERT_TRUE(result.hasSucceeded());
    EXPECT_EQ(result.getResult().getStatusCode(), 200u);
    EXPECT_TRUE(sawDelayed);
    EXPECT_GE(largestRetryCount, 1u);
    std::vector<Clock::time_point> arrivals;
    {
        std::lock_guard lock(recorded->mutex);
        arrivals = recorded->times;
    }
    ASSERT_EQ(arrivals.size(), 3u);
    // The engine's clock counts whole milliseconds, so a wait can end up to one millisecond early.
    EXPECT_GE(arrivals[1] - arrivals[0], std::chrono::milliseconds(149));
    EXPECT_GE(arrivals[2] - arrivals[1], std::chrono::milliseconds(299));
    EXPECT_LT(arrivals[2] - arrivals[0], std::chrono::seconds(5));
}

TEST_F(HttpRetryTest, EachTryEndsAtItsGrowingTimeoutAndTheLastOneFailsTheRequest)
{
    // Later than the test's deadline: only the tries' time-outs end the request.
    ScriptedResponse late = ScriptedResponse::withBody(200, "late");
    late.delayBeforeHeaders = 2 * cstest::kWaitDeadline;
    m_server.route("/late", {late});
    const HttpRetryConfig config(2, HttpRetryConfig::RetryParam(0, 0, 0), HttpRetryConfig::TimeoutParam(150, 50));
    const Clock::time_point start = Clock::now();
    AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url("/late").c_str(), HttpHeader()), config);
    ASSERT_TRUE(completes(result));
    const auto elapsed = Clock::now() - start;
    EXPECT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, HttpErrors::TIMED_OUT);
    EXPECT_EQ(m_server.hits("/late"), 3u);
    // Tries of 150, 250 and 450 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(850));
}

TEST_F(HttpRetryTest, FailuresWithoutAReplyEndTheRequestWithTheirCode)
{
    ScriptedResponse dropped = ScriptedResponse::withBody(200, std::string(1000, 'x'));
    dropped.dropAfterBodyBytes = 100;
    ScriptedResponse lying = ScriptedResponse::withBody(200, "short");
    lying.declaredLength = 50;
    ScriptedResponse bigHeader = ScriptedResponse::withBody(200, "x");
    bigHeader.headers.emplace_back("X-Big", std::string(70 * 1024, 'h'));
    m_server.route("/dropped", {dropped});
    m_server.route("/lying", {lying});
    m_server.route("/big-header", {bigHeader});
    m_server.route("/gone", {[] {
        ScriptedResponse gone;
        gone.dropWithoutReply = true;
        return gone;
    }()});
    struct Case {
        std::string url;
        bool post;
        Errors::ErrorCode code;
        std::size_t tries;
        const char* path;
    };
    const Case cases[] = {
        // A POST, once sent, is not sent again: the server may have acted on it, and the caller is told so.
        {m_server.url("/gone"), true, HttpErrors::OUTCOME_UNKNOWN, 1, "/gone"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/x", false, HttpErrors::CONNECTION_FAILED, 0, nullptr},
        {m_server.url("/dropped"), false, HttpErrors::TRANSFER_FAILED, 2, "/dropped"},
        {m_server.url("/lying"), false, HttpErrors::TRANSFER_FAILED, 2, "/lying"},
        {m_server.url("/big-header"), false, HttpErrors::RESPONSE_TOO_LARGE, 1, "/big-header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::unique_ptr<HttpRequest> request;
        if (c.post)
            request = std::make_unique<HttpPost>(c.url.c_str(), HttpHeader(), "body");
        else
            request = std::make_unique<HttpGet>(c.url.c_str(), HttpHeader());
        AsyncResult<HttpResponse> result = m_library.send(*request, quickRetries(1));
        ASSERT_TRUE(completes(result));
        EXPECT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(result.getError().m_message,
                  String(c.post ? "Failure on request after it was sent: the service may have carried it out"
                                : "Failure on request"));
        if (c.path) {
            EXPECT_EQ(m_server.hits(c.path), c.tries);
        }
    }
    // A name that resolves nowhere; the try's time-out is long enough for a slow resolver to answer first.
    AsyncResult<HttpResponse> unresolved =
        m_library.send(HttpGet("http://nonexistent.invalid/x", HttpHeader()), quickRetries(0, 60000));
    ASSERT_TRUE(cstest::completesWithin(unresolved, 70000));
    EXPECT_EQ(unresolved.getError().m_code, HttpErrors::NAME_RESOLUTION_FAILED);
    EXPECT_EQ(m_library.engine().getNumberOfRequests(), 0u);
}

// A connection kept from an earlier request may die under the next one. libcurl would send that request again on
// a new connection by itself, beneath the retry rule. A request the server must not carry out twice (a POST, or a
// PUT or DELETE that holds only while the resource is as the caller saw it) rides a connection of its own, so the
// server that read it and dropped the connection sees it once, and the caller learns it may have gone through
// rather than a failure or, from a second arrival, a conflict. A plain PUT may take the kept connection and go
// again.
TEST_F(HttpRetryTest, ARequestUnsafeToRepeatDroppedWithoutAReplyWentOnceOnAConnectionOfItsOwn)
{
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    const ScriptedResponse ok = ScriptedResponse::withBody(200, "done");
    m_server.route("/warm", {ok});
    const auto withField = [](const char* name, const char* value) {
        HttpHeader headers;
        headers[name] = value;
        return headers;
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<HttpRequest>(const String& url)> make;
        bool repeatSafe;
    };
    const Case cases[] = {
        {"POST", [](const String& url) { return std::make_unique<HttpPost>(url, HttpHeader(), "{\"offer\":1}"); },
         false},
        {"PUT of a revision",
         [](const String& url) {
             auto put = std::make_unique<HttpPut>(url, HttpHeader(), "{\"revision\":7}");
             put->setConditional(true);
             return put;
         },
         false},
        {"PUT if it matches",
         [&](const String& url) { return std::make_unique<HttpPut>(url, withField("If-Match", "\"7\""), "{}"); }, false},
        {"DELETE if unchanged",
         [&](const String& url) {
             return std::make_unique<HttpDelete>(url, withField("If-Unmodified-Since", "Tue, 04 May 2021 10:20:30 GMT"));
         },
         false},
        {"plain PUT", [](const String& url) { return std::make_unique<HttpPut>(url, HttpHeader(), "{\"offer\":1}"); },
         true},
    };
    int routeIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/once/" + std::to_string(routeIndex++);
        m_server.route(path, {dropped, ok});
        // A connection to the server is kept once this completes.
        ASSERT_TRUE(completes(m_library.send(HttpGet(m_server.url("/warm").c_str(), HttpHeader()))));
        const std::size_t kept = m_server.requests().back().connection;
        const std::unique_ptr<HttpRequest> request = c.make(String(m_server.url(path).c_str()));
        AsyncResult<HttpResponse> result = m_library.send(*request, quickRetries(2));
        ASSERT_TRUE(completes(result));
        const std::vector<cstest::ReceivedRequest> sent = m_server.requestsOf(request->getMethod().getUtf8(), path);
        if (c.repeatSafe) {
            EXPECT_TRUE(result.hasSucceeded());
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[0].connection, kept);
            continue;
        }
        EXPECT_TRUE(result.hasFailed());
        EXPECT_EQ(result.getError().m_code, HttpErrors::OUTCOME_UNKNOWN);
        EXPECT_EQ(sent.size(), 1u) << "the server may have carried it out";
        for (const cstest::ReceivedRequest& other : m_server.requests()) {
            if (other.path() != path && !sent.empty()) {
                EXPECT_NE(other.connection, sent[0].connection) << other.target;
            }
        }
    }
}

// A reply that follows a send which may have reached the server says so, whoever sent again: the library's retry
// after a server error or a try broken off once sent, or libcurl on a fresh connection when the kept one died
// before any reply. A refusal then answers the repeat only. A reply to a request's only send says nothing of the kind.
TEST_F(HttpRetryTest, AReplyThatFollowsASendWhichMayHaveReachedTheServerSaysSo)
{
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    const ScriptedResponse conflict = ScriptedResponse::withBody(409, "{}");
    m_server.route("/warm", {ScriptedResponse::withBody(200, "warm")});
    const struct {
        const char* name;
        std::vector<ScriptedResponse> replies;
        std::uint32_t retries;
        bool followsUnsettledTry;
    } cases[] = {
        {"refused at once", {conflict}, 2, false},
        {"a server error, then refused", {ScriptedResponse::withBody(500, "{}"), conflict}, 2, true},
        {"dropped on the kept connection, sent again by libcurl", {dropped, conflict}, 0, true},
        {"dropped, then dropped again and retried", {dropped, dropped, conflict}, 2, true},
    };
    int routeIndex = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/repeat/" + std::to_string(routeIndex++);
        m_server.route(path, c.replies);
        // A connection to the server is kept once this completes.
        ASSERT_TRUE(completes(m_library.send(HttpGet(m_server.url("/warm").c_str(), HttpHeader()))));
        AsyncResult<HttpResponse> result =
            m_library.send(HttpPut(String(m_server.url(path).c_str()), HttpHeader(), "{}"), quickRetries(c.retries));
        ASSERT_TRUE(completes(result));
        ASSERT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
        EXPECT_EQ(result.getResult().getStatusCode(), 409u);
        EXPECT_EQ(result.getResult().followsUnsettledTry(), c.followsUnsettledTry);
        EXPECT_EQ(m_server.requestsOf("PUT", path).size(), c.replies.size());
    }
}

// The engine alone (no scheduler runs: its thread would wait on the stopped clock) on a steady clock that moves
// only when the test says so: waits of seconds pass at once.
class HttpManualClockTest : public ::testing::Test {
protected:
    HttpManualClockTest() { EXPECT_TRUE(m_engine.initialize(HttpConfig())); }

    void advanceMilliseconds(std::uint64_t milliseconds) { m_clock.advance(milliseconds * 1000000u); }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
    HttpEngine m_engine{ThreadingConfig()};
    LoopbackHttpServer m_server;
    cstest::ManualSteadySource m_clock{1000000000000u};
};

TEST_F(HttpManualClockTest, ARetryWaitsForItsDelayOnTheLibrarysClock)
{
    m_server.route("/later", {ScriptedResponse::withBody(503, "busy"), ScriptedResponse::withBody(200, "done")});
    const HttpRetryConfig config(2, HttpRetryConfig::RetryParam(5000, 5000, 5000), HttpRetryConfig::TimeoutParam(10000, 5000));
    cstest::EngineRequest request(m_engine, HttpGet(m_server.url("/later").c_str(), HttpHeader()), config);
    ASSERT_TRUE(m_server.waitForRequests(1, cstest::kWaitDeadline));
    EXPECT_FALSE(m_server.waitForRequests(2, std::chrono::milliseconds(300)));
    EXPECT_TRUE(request.context().isWaitingForRetry());
    EXPECT_TRUE(request.context().isProcessing());
    EXPECT_EQ(request.context().getRetryCount(), 1u);
    advanceMilliseconds(4999);
    EXPECT_FALSE(m_server.waitForRequests(2, std::chrono::milliseconds(300)));
    advanceMilliseconds(5002);
    ASSERT_TRUE(request.waitForCompletion(cstest::kWaitDeadline));
    EXPECT_EQ(request.context().getErrorCode(), Errors::SUCCESS);
    EXPECT_EQ(request.context().getResponse().getStatusCode(), 200u);
    EXPECT_FALSE(request.context().isProcessing());
    EXPECT_EQ(m_server.hits("/later"), 2u);
}

// A refused connection carried nothing to the server: a POST is tried again, on a connection of its own.
TEST_F(HttpManualClockTest, APostWhoseConnectionWasRefusedIsTriedAgain)
{
    LoopbackHttpServer refusing(cstest::LoopbackListener::Start::RefusingUntilOpened);
    refusing.route("/purchase", {ScriptedResponse::withBody(200, "bought")});
    const HttpRetryConfig config(1, HttpRetryConfig::RetryParam(1000, 0, 0), HttpRetryConfig::TimeoutParam(30000, 0));
    cstest::EngineRequest request(m_engine, HttpPost(refusing.url("/purchase").c_str(), HttpHeader(), "{}"), config);
    ASSERT_TRUE(cstest::eventually(
        [&] { return request.context().isWaitingForRetry() || !request.context().isProcessing(); }));
    ASSERT_TRUE(request.context().isWaitingForRetry()) << "the refused try is retried";
    refusing.open();
    advanceMilliseconds(1001);
    ASSERT_TRUE(request.waitForCompletion(cstest::kWaitDeadline));
    EXPECT_EQ(request.context().getErrorCode(), Errors::SUCCESS);
    EXPECT_EQ(request.context().getResponse().getBodyAsString(), String("bought"));
    EXPECT_EQ(refusing.requestsOf("POST", "/purchase").size(), 1u);
}

TEST_F(HttpManualClockTest, ATryEndsWhenItsTimeoutHasPassedOnTheLibrarysClock)
{
    ScriptedResponse hang;
    hang.hang = true;
    m_server.route("/hang", {hang});
    const HttpRetryConfig config(0, HttpRetryConfig::RetryParam(0, 0, 0), HttpRetryConfig::TimeoutParam(30000, 0));
    cstest::EngineRequest request(m_engine, HttpGet(m_server.url("/hang").c_str(), HttpHeader()), config);
    ASSERT_TRUE(m_server.waitForRequests(1, cstest::kWaitDeadline));
    EXPECT_FALSE(request.waitForCompletion(std::chrono::milliseconds(300)));
    advanceMilliseconds(30001);
    ASSERT_TRUE(request.waitForCompletion(cstest::kWaitDeadline));
    EXPECT_EQ(request.context().getErrorCode(), HttpErrors::TIMED_OUT);
    EXPECT_TRUE(m_server.waitForClosedDuringReply(1, cstest::kWaitDeadline));
}

}  // namespace
}  // namespace corservices
