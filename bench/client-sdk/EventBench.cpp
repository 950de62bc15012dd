// The telemetry road in a signed-in session against the services test server over loopback HTTPS: events pushed
// by the host on one thread (the filter, the copy, the stamp and the queue's locks; aim: a million a second), and
// one send of 500 queued events (the cut, each event's JSON, one post and its answer).
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/json/JsonNodesPoolManager.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventInfoCustom.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr std::uint64_t kEventWaitMs = 30000;
constexpr int kPushedEvents = 100000;
constexpr int kPostedEvents = 500;

cstest::ServicesTestServer& services()
{
    static cstest::ServicesTestServer server;
    return server;
}

// The library configured for the test server, and a facade signed in to it with its event session started, for
// the whole run.
class SignedInLibrary {
public:
    SignedInLibrary()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resources = {{"profiles/me/events", 3}, {"configs/events", 4}};
        configuration.switches = {{"Event", true}};
        services().serve(cstest::SessionFixture(), configuration);
        services().http().route(cstest::ServicesTestServer::kEventsConfigPath,
                                {cstest::ScriptedResponse::withBody(
                                    200, R"({"publicConfig":{"sendPeriodSeconds":3600},"types":["custom.bench"]})")});
        services().http().route(cstest::ServicesTestServer::kEventsPath,
                                {cstest::ScriptedResponse::withBody(200, "{}")});
        corservices::setupCJSON();
        m_configured = corservices::configureSdk(cstest::testGameConfig(), services().systemConfig()) ==
                       corservices::ConfigureResult::Success;
        if (!m_configured)
            return;
        m_facade = std::make_unique<corservices::Facade>();
        corservices::AsyncResult<void*> created = m_facade->createSession(
            corservices::PlayerCredentials("bench@example.com", "bench-pass", corservices::RememberMe::Disabled),
            corservices::SessionConfig());
        if (!created.wait(kEventWaitMs) || !created.hasSucceeded())
            return;
        const corservices::AsyncResult<void*> started = events().getEventSessionStart();
        m_ready = started.wait(kEventWaitMs) && started.hasSucceeded();
    }
    ~SignedInLibrary()
    {
        m_facade.reset();
        if (!m_configured)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (corservices::uninitializeSdk() != corservices::UninitializeResult::Success &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    bool ready() const { return m_ready; }
    corservices::EventClient& client() { return m_facade->getEventClient(); }
    corservices::EventClientImpl& events() { return client().getEventClientImpl(); }

    // What the queue holds leaves it without a post.
    void drain() { events().getRequests(corservices::String()); }

private:
    bool m_configured = false;
    bool m_ready = false;
    std::unique_ptr<corservices::Facade> m_facade;
};

SignedInLibrary* g_library = nullptr;

void BM_PushEvents(benchmark::State& state)
{
    if (!g_library || !g_library->ready()) {
        state.SkipWithError("the event session could not be started");
        return;
    }
    const corservices::EventInfoCustom event("bench", corservices::String(R"({"level":3})"));
    corservices::EventClient& client = g_library->client();
    for (auto _ : state) {
        for (int index = 0; index < kPushedEvents; ++index)
            benchmark::DoNotOptimize(client.pushEvent(event));
        state.PauseTiming();
        g_library->drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPushedEvents);
}

void BM_PostBatchOf500Events(benchmark::State& state)
{
    if (!g_library || !g_library->ready()) {
        state.SkipWithError("the event session could not be started");
        return;
    }
    const corservices::EventInfoCustom event("bench", corservices::String(R"({"level":3})"));
    for (auto _ : state) {
        state.PauseTiming();
        for (int index = 0; index < kPostedEvents; ++index)
            g_library->client().pushEvent(event);
        state.ResumeTiming();
        const corservices::AsyncResult<void*> sent = g_library->events().sendEvents();
        if (!sent.wait(kEventWaitMs) || !sent.hasSucceeded()) {
            state.SkipWithError("a send failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPostedEvents);
}

BENCHMARK(BM_PushEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostBatchOf500Events)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    int status = 0;
    {
        SignedInLibrary library;
        g_library = &library;
        status = benchhost::runBenchmarks(argc, argv);
        g_library = nullptr;
    }
    return status;
}
