// The job machinery under load: trivial jobs completed per second through the scheduler (on its own thread, and
// run by the waiting host thread when the scheduler has none), and the time from the completion of a call to the
// wake-up of a thread blocked in AsyncResult::wait.
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobAsync.h"
#include "corservices/core/tasks/Scheduler.h"

#include <corservices/core/memory/Allocation.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

using corservices::AsyncResultBase;
using corservices::AsyncResultInternal;
using corservices::ErrorDetails;
using corservices::InstancesManager;
using corservices::Job;
using corservices::JobAsync;
using corservices::SmartPtr;

constexpr int kJobsPerBatch = 256;

// Succeeds at its first step.
class TrivialJob : public JobAsync<int> {
public:
    explicit TrivialJob(AsyncResultInternal<int>& caller) : JobAsync<int>(caller, Job::Step(), 0) {}

protected:
    void startRequest() override { reportSuccess(ErrorDetails(0, "", nullptr, 0), 1); }
};

// Waits until cancelled.
class ParkedJob : public JobAsync<int> {
public:
    explicit ParkedJob(AsyncResultInternal<int>& caller) : JobAsync<int>(caller, Job::Step(), 0) {}

protected:
    void startRequest() override { setToWaiting(60000); }
};

template <class J>
void start(AsyncResultInternal<int>& result)
{
    result.startTask(SmartPtr<Job>(corservices::newObject<J>(CORSERVICES_HERE, result)));
}

// The library instance with its scheduler for the length of one benchmark.
class StartedLibrary {
public:
    explicit StartedLibrary(bool schedulerThread)
    {
        namespace cs = corservices;
        // No game-start data: an invalid view needs no JSON node pools, which the benchmark does not set up.
        const cs::Json noStartData(static_cast<const char*>(nullptr));
        const cs::GameConfig game(cs::ApplicationId(cs::String("6a1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c01")), "", "1.0",
                                  noStartData, cs::Environment::Prod, cs::GameConfigConsole(), "", {});
        InstancesManager::createInstance(game, cs::SystemConfig());
        if (!schedulerThread)
            InstancesManager::getInstanceNoCheck()->getScheduler().setWorkerThreadIdle();
    }
    ~StartedLibrary() { InstancesManager::releaseInstance(); }
};

void runBatches(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<AsyncResultInternal<int>> results;
        results.reserve(kJobsPerBatch);
        for (int i = 0; i < kJobsPerBatch; ++i) {
            results.emplace_back("Bench::trivial");
            start<TrivialJob>(results.back());
        }
        for (const AsyncResultInternal<int>& result : results)
            result.wait(AsyncResultBase::s_WAIT_INFINITE);
    }
    state.SetItemsProcessed(state.iterations() * kJobsPerBatch);
}

void BM_TrivialJobsOnTheSchedulerThread(benchmark::State& state)
{
    const StartedLibrary library(true);
    runBatches(state);
}

void BM_TrivialJobsRunByTheWaitingThread(benchmark::State& state)
{
    const StartedLibrary library(false);
    runBatches(state);
}

void BM_CompletionToWakeUp(benchmark::State& state)
{
    const StartedLibrary library(true);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        AsyncResultInternal<int> result("Bench::awaited");
        start<ParkedJob>(result);
        std::atomic<bool> waiting{false};
        Clock::time_point wokeAt;
        std::thread waiter([&] {
            waiting.store(true);
            result.wait(AsyncResultBase::s_WAIT_INFINITE);
            wokeAt = Clock::now();
        });
        while (!waiting.load())
            std::this_thread::yield();
        // Long enough for the waiter to be blocked inside wait, not on its way there.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const Clock::time_point completedAt = Clock::now();
        result.cancel();
        waiter.join();
        state.SetIterationTime(std::chrono::duration<double>(wokeAt - completedAt).count());
    }
}

BENCHMARK(BM_TrivialJobsOnTheSchedulerThread)->Name("TrivialJobsOnTheSchedulerThread/ours")->UseRealTime();
BENCHMARK(BM_TrivialJobsRunByTheWaitingThread)->Name("TrivialJobsRunByTheWaitingThread/ours")->UseRealTime();
BENCHMARK(BM_CompletionToWakeUp)->Name("CompletionToWakeUp/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    return benchhost::runBenchmarks(argc, argv);
}
