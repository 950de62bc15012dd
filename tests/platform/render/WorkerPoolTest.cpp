// The kit's worker threads: every job once per batch, each thread on the same jobs batch after
// batch, and batches started to run while the caller goes on; whether the threads watch for each
// batch or sleep between batches and are woken.
#include "platform/render/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using platform::render::WorkerPool;

// Threads that watch for the next batch, and threads that sleep as soon as they are idle.
constexpr std::chrono::microseconds kWatchTimes[] = {WorkerPool::kWatchTime, std::chrono::microseconds(0)};

TEST(WorkerPool, RunsEveryJobExactlyOnceWhateverTheCount)
{
    const struct {
        uint32_t threads;
        uint32_t count;
    } cases[] = {
        {1, 5}, {4, 0}, {4, 1}, {4, 3}, {4, 4}, {4, 5}, {4, 240}, {3, 1000}, {8, 7},
    };
    for (const auto watch : kWatchTimes) {
        for (const auto& c : cases) {
            WorkerPool pool(c.threads, watch);
            // Several batches in a row, so a worker late for one cannot run jobs of the next.
            for (int batch = 0; batch < 20; ++batch) {
                std::vector<std::atomic<int>> runs(c.count);
                pool.Run(c.count, [&](uint32_t i) { runs[i].fetch_add(1); });
                for (uint32_t i = 0; i < c.count; ++i)
                    ASSERT_EQ(runs[i].load(), 1) << c.threads << " threads, " << c.count << " jobs, job " << i
                                                 << ", watching " << watch.count() << " us";
            }
        }
    }
}

// Each thread's first job of a batch waits until every thread is in one, so none can take over
// another's share: what each thread starts on is then its own share, which must not move
// between batches.
TEST(WorkerPool, EachThreadStartsOnTheSameJobEveryBatch)
{
    constexpr uint32_t kThreads = 4;
    constexpr uint32_t kJobs = 240;
    for (const auto watch : kWatchTimes) {
        WorkerPool pool(kThreads, watch);
        std::map<std::thread::id, uint32_t> firstOfEarlierBatch;
        for (int batch = 0; batch < 5; ++batch) {
            std::mutex mutex;
            std::map<std::thread::id, uint32_t> first;
            std::atomic<uint32_t> arrived{0};
            std::atomic<bool> allArrived{true};
            pool.Run(kJobs, [&](uint32_t i) {
                {
                    std::lock_guard lock(mutex);
                    if (!first.emplace(std::this_thread::get_id(), i).second)
                        return;
                }
                arrived.fetch_add(1);
                // Bounded, so a pool that leaves a thread out fails instead of hanging.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (arrived.load() < kThreads) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        allArrived.store(false);
                        return;
                    }
                    std::this_thread::yield();
                }
            });
            ASSERT_TRUE(allArrived.load()) << "batch " << batch << ", watching " << watch.count() << " us";
            ASSERT_EQ(first.size(), kThreads) << "batch " << batch;
            EXPECT_EQ(first.at(std::this_thread::get_id()), 0u) << "the caller starts on the first job";
            std::set<uint32_t> starts;
            for (const auto& [thread, job] : first)
                starts.insert(job);
            EXPECT_EQ(starts.size(), kThreads) << "batch " << batch;
            if (batch > 0) {
                EXPECT_EQ(first, firstOfEarlierBatch) << "batch " << batch;
            }
            firstOfEarlierBatch = first;
        }
    }
}

// The jobs of a started batch wait until the caller, back from Start, lets them go: Start must
// not wait for them. A batch run or started next begins only once the started one is done.
TEST(WorkerPool, AStartedBatchRunsWhileTheCallerGoesOnAndFinishesBeforeTheNext)
{
    for (const auto watch : kWatchTimes) {
        for (uint32_t threads : {2u, 4u}) {
            WorkerPool pool(threads, watch);
            for (int round = 0; round < 10; ++round) {
                constexpr uint32_t kJobs = 30;
                std::vector<std::atomic<int>> runs(kJobs);
                std::atomic<bool> released{false};
                std::atomic<bool> timedOut{false};
                std::atomic<uint32_t> finished{0};
                std::atomic<bool> overlapped{false};
                pool.Start(kJobs, [&](uint32_t i) {
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                    while (!released.load()) {
                        if (std::chrono::steady_clock::now() > deadline) {
                            timedOut.store(true);
                            break;
                        }
                        std::this_thread::yield();
                    }
                    runs[i].fetch_add(1);
                    finished.fetch_add(1);
                });
                released.store(true);
                const auto next = [&](uint32_t) { overlapped.store(overlapped.load() || finished.load() != kJobs); };
                if (round % 2 == 0) {
                    pool.Run(8, next);
                } else {
                    pool.Start(8, next);
                    pool.Wait();
                }
                ASSERT_FALSE(timedOut.load()) << threads << " threads: Start waited for its jobs";
                EXPECT_FALSE(overlapped.load()) << threads << " threads, round " << round;
                for (uint32_t i = 0; i < kJobs; ++i)
                    ASSERT_EQ(runs[i].load(), 1) << threads << " threads, job " << i;
            }
        }
    }
}

TEST(WorkerPool, APoolOfOneRunsAStartedBatchBeforeStartReturns)
{
    WorkerPool pool(1);
    std::vector<int> runs(5);
    pool.Start(5, [&](uint32_t i) { ++runs[i]; });
    EXPECT_EQ(runs, std::vector<int>(5, 1));
    pool.Wait();
}

}  // namespace
