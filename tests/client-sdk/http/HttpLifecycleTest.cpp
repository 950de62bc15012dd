// The engine's life around its requests: cancelling a request in flight, shutting down with requests held, the
// threads it starts, the host memory libcurl takes and gives back, many callers at once, and log lines that never
// carry a credential.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpRequestExecutorThread.h"
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/core/threads/RunningThreadCount.h"
#include "tests/client-sdk/http/HttpTestSupport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestHost.h"
#include "tests/support/client-sdk/TestPki.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/memory/AllocationKind.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::completes;
using cstest::countContaining;
using cstest::LoopbackHttpServer;
using cstest::quickRetries;
using cstest::ScriptedResponse;

bool waitUntilNoRequests(HttpEngine& engine)
{
    return cstest::eventually([&] { return engine.getNumberOfRequests() == 0; });
}

class HttpLifecycleTest : public ::testing::Test {
protected:
    HttpLifecycleTest()
    {
        m_library.instance().showPlainLines();
        m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
        cstest::takeLogTexts();
    }

    cstest::HttpLibrary m_library;
    LoopbackHttpServer m_server;
};

TEST_F(HttpLifecycleTest, CancellingARequestInFlightEndsItsTransferAndCompletesTheCallerAtOnce)
{
    ScriptedResponse hang;
    hang.hang = true;
    m_server.route("/hang", {hang});
    AsyncResult<HttpResponse> result =
        m_library.send(HttpGet(m_server.url("/hang?ticket=secret-ticket").c_str(), HttpHeader()), quickRetries(2, 60000));
    ASSERT_TRUE(m_server.waitForRequests(1, cstest::kWaitDeadline));
    EXPECT_EQ(m_library.engine().getNumberOfRequests(), 1u);
    result.cancel();
    EXPECT_TRUE(result.isCanceled());
    EXPECT_EQ(result.getError().m_code, Errors::CANCELED);
    EXPECT_TRUE(m_server.waitForClosedDuringReply(1, cstest::kWaitDeadline));
    EXPECT_TRUE(waitUntilNoRequests(m_library.engine()));
    EXPECT_EQ(m_server.hits("/hang"), 1u);
    const std::vector<std::string> texts = cstest::takeLogTexts();
    const std::string expected = "[CorServices - Debug| HttpEngine]: Cancelling a request to " +
                                 m_server.url("/hang?ticket=***") + " \n";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), expected), 1) << "the cancel line, with the URL's ticket masked";
}

TEST_F(HttpLifecycleTest, ACancelOnResumeFromSuspensionCarriesItsOwnCode)
{
    ScriptedResponse hang;
    hang.hang = true;
    m_server.route("/hang", {hang});
    AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url("/hang").c_str(), HttpHeader()), quickRetries(0, 60000));
    ASSERT_TRUE(m_server.waitForRequests(1, cstest::kWaitDeadline));
    InstancesManager::getInstanceNoCheck()->getScheduler().cancelAll(2);
    ASSERT_TRUE(completes(result));
    EXPECT_EQ(result.getError().m_code, Errors::CANCELED_BY_RESUME);
    EXPECT_TRUE(m_server.waitForClosedDuringReply(1, cstest::kWaitDeadline));
    EXPECT_TRUE(waitUntilNoRequests(m_library.engine()));
}

TEST_F(HttpLifecycleTest, CancellingACompletedRequestChangesNothing)
{
    m_server.route("/done", {ScriptedResponse::withBody(200, "done")});
    AsyncResult<HttpResponse> result = m_library.send(HttpGet(m_server.url("/done").c_str(), HttpHeader()));
    ASSERT_TRUE(completes(result));
    cstest::takeLogTexts();
    result.cancel();
    EXPECT_TRUE(result.hasSucceeded());
    EXPECT_EQ(result.getResult().getBodyAsString(), String("done"));
    // Nothing to wait for: 50 ms in which a cancel sent to the engine's thread would have been logged.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(countContaining(cstest::takeLogTexts(), "Cancelling a request"), 0u);
}

TEST_F(HttpLifecycleTest, ShuttingDownCompletesTheRequestsStillHeldAsCancelled)
{
    ScriptedResponse hang;
    hang.hang = true;
    m_server.route("/hang", {hang});
    HttpEngine engine{ThreadingConfig()};
    ASSERT_TRUE(engine.initialize(HttpConfig()));
    std::optional<HttpClientImpl> client;
    client.emplace(engine);
    const HttpRetryHandler handler(quickRetries(0, 60000), false);
    const HttpRequestConfig requestConfig(LogCategory::Test, "HttpTest", 0);
    AsyncResult<HttpResponse> hanging = client->sendRequest(HttpGet(m_server.url("/hang").c_str(), HttpHeader()), handler, requestConfig);
    ASSERT_TRUE(m_server.waitForRequests(1, cstest::kWaitDeadline));
    engine.shutDown();
    EXPECT_EQ(engine.getNumberOfRequests(), 0u);
    ASSERT_TRUE(completes(hanging));
    EXPECT_EQ(hanging.getError().m_code, Errors::CANCELED);
    EXPECT_EQ(countContaining(cstest::takeLogTexts(), "[CorServices - Debug| HttpEngine]: HttpEngine shutting down."), 1u);
    // A request sent to a stopped engine is refused at once.
    AsyncResult<HttpResponse> refused = client->sendRequest(HttpGet(m_server.url("/hang").c_str(), HttpHeader()), handler, requestConfig);
    ASSERT_TRUE(completes(refused));
    EXPECT_EQ(refused.getError().m_code, HttpErrors::ENGINE_STOPPED);
    client.reset();
}

TEST_F(HttpLifecycleTest, ManyCallersAtOnceEachGetTheirOwnReply)
{
    m_server.route("/echo", [](const cstest::ReceivedRequest& request) {
        // Each reply waits its own while, the same in every run: the callers' requests end in another order than
        // they went out.
        ScriptedResponse response = ScriptedResponse::withBody(200, request.target);
        response.delayBeforeHeaders = std::chrono::milliseconds(std::hash<std::string>{}(request.target) % 20);
        return response;
    });
    constexpr int kThreads = 4;
    constexpr int kPerThread = 13;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&, t] {
            std::vector<AsyncResult<HttpResponse>> results;
            std::vector<std::string> targets;
            for (int i = 0; i < kPerThread; ++i) {
                targets.push_back("/echo?caller=" + std::to_string(t) + "&n=" + std::to_string(i));
                results.push_back(m_library.send(HttpGet(m_server.url(targets.back()).c_str(), HttpHeader())));
            }
            for (int i = 0; i < kPerThread; ++i) {
                if (!results[i].wait(cstest::kCallDeadlineMs) || !results[i].hasSucceeded() ||
                    results[i].getResult().getBodyAsString() != String(targets[i].c_str()))
                    ++mismatches;
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(m_server.requests().size(), std::size_t(kThreads * kPerThread));
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty()) << "no lock-order report";
}

// The executor's longest pass, set for a test's scope; at its end the executor is woken, so that a pass begun
// with the test's length does not outlast the test.
class ExecutorPass {
public:
    ExecutorPass(HttpEngine& engine, std::uint64_t milliseconds)
        : m_engine(engine), m_previous(HttpRequestExecutorThread::getLongestPassMilliseconds())
    {
        HttpRequestExecutorThread::setLongestPassMilliseconds(milliseconds);
    }
    ~ExecutorPass()
    {
        HttpRequestExecutorThread::setLongestPassMilliseconds(m_previous);
        m_engine.wakeUpTransfers();
    }
    ExecutorPass(const ExecutorPass&) = delete;
    ExecutorPass& operator=(const ExecutorPass&) = delete;

private:
    HttpEngine& m_engine;
    const std::uint64_t m_previous;
};

TEST_F(HttpLifecycleTest, ARequestSentAsTheLastOneEndsStartsAtOnce)
{
    // Each request goes out a little later after the one before ended, across the time the executor watches for
    // the next one and past it: whether it is seen while watched or wakes the executor, none waits for the
    // executor's next pass, which here comes only after the test's deadline.
    const ExecutorPass pass(m_library.engine(), 10 * cstest::kCallDeadlineMs);
    m_server.route("/small", {ScriptedResponse::withBody(200, "reply")});
    const HttpGet request(m_server.url("/small").c_str(), HttpHeader());
    // The pass under way when the test began may still have its old length: this request ends it.
    ASSERT_TRUE(cstest::EngineRequest(m_library.engine(), request, quickRetries(0)).waitForCompletion(cstest::kWaitDeadline));
    for (int gapMicroseconds = 0; gapMicroseconds <= 120; gapMicroseconds += 2) {
        const auto sendAt = std::chrono::steady_clock::now() + std::chrono::microseconds(gapMicroseconds);
        while (std::chrono::steady_clock::now() < sendAt) {
        }
        cstest::EngineRequest next(m_library.engine(), request, quickRetries(0));
        ASSERT_TRUE(next.waitForCompletion(cstest::kWaitDeadline)) << gapMicroseconds;
        EXPECT_EQ(next.context().getResponse().getBodyAsString(), String("reply")) << gapMicroseconds;
    }
}

TEST_F(HttpLifecycleTest, CredentialsNeverReachALogLine)
{
    m_server.route("/login", {ScriptedResponse::withBody(200, "{\"ticket\":\"SECRET-REPLY-TICKET\",\"sessionKey\":\"SECRET-KEY\"}")});
    HttpHeader headers;
    headers["Authorization"] = "Cor_v1 t=SECRET-HEADER-TICKET";
    const HttpPost login(m_server.url("/login?password=SECRET-URL").c_str(), headers, "{\"password\":\"SECRET-PASSWORD\"}");
    AsyncResult<HttpResponse> ok = m_library.send(login, quickRetries(0), true, HttpRequestConfig::RemoteLogEverything);
    ASSERT_TRUE(completes(ok));
    const HttpPost failing("http://127.0.0.1:1/login?password=SECRET-URL", headers, "{\"password\":\"SECRET-PASSWORD\"}");
    AsyncResult<HttpResponse> failed = m_library.send(failing, quickRetries(0), true, HttpRequestConfig::RemoteLogFailures);
    ASSERT_TRUE(completes(failed));
    ASSERT_TRUE(failed.hasFailed());
    const std::vector<std::string> texts = cstest::takeLogTexts();
    EXPECT_EQ(countContaining(texts, "Http request launched from: HttpTest"), 1u);
    EXPECT_EQ(countContaining(texts, "Failure on request: "), 1u);
    EXPECT_EQ(countContaining(texts, "SECRET"), 0u);
}

// The library's own start and end, twice over: the engine's two threads start with the instance and end with it,
// and libcurl's memory comes from the host and goes back to it.
TEST(HttpEngineLifetimeTest, TheEngineStartsItsThreadsOnceAndGivesBackEveryBlockLibcurlTook)
{
    LoopbackHttpServer server(cstest::TestPki::get().services);
    server.route("/ping", {ScriptedResponse::withBody(200, "pong")});
    for (int cycle = 0; cycle < 2; ++cycle) {
        cstest::TlsTrustOverride trust({});
        cstest::JsonPools jsonPools;
        std::optional<cstest::LibraryInstance> instance(std::in_place);
        const std::int32_t started = runningThreadCount();
        {
            HttpClientImpl client(InstancesManager::getInstanceNoCheck()->getHttpEngine());
            AsyncResult<HttpResponse> result = client.sendRequest(
                HttpGet(server.url("/ping", "localhost").c_str(), HttpHeader()), HttpRetryHandler(quickRetries(0), true),
                HttpRequestConfig(LogCategory::Test, "ping", 0));
            ASSERT_TRUE(completes(result));
            EXPECT_EQ(result.getResult().getBodyAsString(), String("pong")) << result.getError().m_code;
        }
        EXPECT_EQ(runningThreadCount(), started) << "a request starts no thread of its own";
        instance.reset();
        EXPECT_EQ(runningThreadCount(), 0);
    }
    std::size_t curlBlocks = 0;
    for (const cstest::HostAllocation& allocation : cstest::TestHost::instance().allocations()) {
        if (allocation.file == "core/http/CurlApi.cpp")
            ++curlBlocks;
    }
    EXPECT_GT(curlBlocks, 0u) << "libcurl allocates through the host";
    EXPECT_EQ(cstest::TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation), 0u);
}

}  // namespace
}  // namespace corservices
