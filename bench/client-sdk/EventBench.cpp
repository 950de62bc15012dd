// The telemetry road in a signed-in session against the services test server over loopback HTTPS: events pushed
// by the host on one thread (the filter, the copy, the stamp and the queue's locks; aim: a million a second), and
// one send of 500 queued events (the cut, each event's JSON, one post and its answer).
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/event/EventClient.h>
#include <corservices/services/event/EventInfoCustom.h>

#include "SignedInBenchLibrary.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t kEventWaitMs = 30000;
constexpr int kPushedEvents = 100000;
constexpr int kPostedEvents = 500;

cstest::ServicesTestServer& services()
{
    static cstest::ServicesTestServer server;
    return server;
}

// The test server answering the session and the events, and the library signed in to it with its event session
// started, for the whole run.
class SignedInLibrary {
public:
    SignedInLibrary() : m_library((serveEvents(), services()), kEventWaitMs)
    {
        if (!m_library.signedIn())
            return;
        const corservices::AsyncResult<void*> started = events().getEventSessionStart();
        m_ready = started.wait(kEventWaitMs) && started.hasSucceeded();
    }

    bool ready() const { return m_ready; }
    corservices::EventClient& client() { return m_library.facade().getEventClient(); }
    corservices::EventClientImpl& events() { return client().getEventClientImpl(); }

    // What the queue holds leaves it without a post.
    void drain() { events().getRequests(corservices::String()); }

private:
    static void serveEvents()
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
    }

    benchhost::SignedInBenchLibrary m_library;
    bool m_ready = false;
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

BENCHMARK(BM_PushEvents)->Name("EventPush/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostBatchOf500Events)->Name("EventPostBatchOf500/ours")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchhost::runWithLibrary(g_library, argc, argv);
}
