// Worker pools: the start and stop rules, work on every thread of the pool, and a stop that waits for the work in
// progress.
#include "corservices/core/threads/WorkerThreads.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>

#include <unistd.h>

namespace corservices {
namespace {

using cstest::LibraryInstance;
using cstest::TestHost;

// A minute: what a quiet machine does at once, a busy one may take seconds to.
constexpr auto kBound = std::chrono::seconds(60);

// Records which threads worked; signals once every thread of the pool has worked at least once.
class CountingPool : public WorkerThreads {
public:
    explicit CountingPool(std::size_t threadsExpected) : WorkerThreads("CountingPool"), m_expected(threadsExpected) {}
    ~CountingPool() override { stop(); }

    std::future<void> allWorked() { return m_allWorked.get_future(); }
    std::size_t startedCalls() const { return m_started.load(); }
    std::size_t finishedCalls() const { return m_finished.load(); }

private:
    void work() override
    {
        ++m_started;
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_threads.insert(gettid());
            if (m_threads.size() == m_expected && !m_signalled) {
                m_signalled = true;
                m_allWorked.set_value();
            }
        }
        ++m_finished;
    }

    const std::size_t m_expected;
    std::mutex m_mutex;
    std::set<pid_t> m_threads;
    bool m_signalled = false;
    std::promise<void> m_allWorked;
    std::atomic<std::size_t> m_started{0};
    std::atomic<std::size_t> m_finished{0};
};

class WorkerThreadsTest : public ::testing::Test {
protected:
    LibraryInstance m_instance;
};

TEST_F(WorkerThreadsTest, StartAndStopEachHappenOncePerCycle)
{
    CountingPool pool(1);
    const struct {
        bool start;
        bool accepted;
        bool runningAfter;
    } steps[] = {
        {false, false, false},  // stop of a pool never started
        {true, true, true},
        {true, false, true},    // start of a running pool
        {false, true, false},
        {false, false, false},  // stop of a stopped pool
        {true, true, true},     // started again after a stop
        {false, true, false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.start ? pool.start(1) : pool.stop(), step.accepted) << (step.start ? "start" : "stop");
        EXPECT_EQ(pool.isRunning(), step.runningAfter);
    }
}

TEST_F(WorkerThreadsTest, EveryThreadOfThePoolWorksUntilStopped)
{
    CountingPool pool(3);
    ASSERT_TRUE(pool.start(3));
    ASSERT_EQ(pool.allWorked().wait_for(kBound), std::future_status::ready);
    ASSERT_TRUE(pool.stop());
    // The stop waited for every work call in progress.
    EXPECT_EQ(pool.startedCalls(), pool.finishedCalls());
}

TEST_F(WorkerThreadsTest, AStartThatCannotMakeItsThreadFailsAndLeavesThePoolToBeStopped)
{
    CountingPool pool(1);
    TestHost::instance().refuseAllocationsAfter(0);
    EXPECT_FALSE(pool.start(1));
    TestHost::instance().acceptAllAllocations();
    EXPECT_TRUE(pool.isRunning());
    EXPECT_FALSE(pool.start(1));
    EXPECT_TRUE(pool.stop());
    EXPECT_EQ(pool.startedCalls(), 0u);
    EXPECT_TRUE(pool.start(1));
    ASSERT_EQ(pool.allWorked().wait_for(kBound), std::future_status::ready);
}

TEST_F(WorkerThreadsTest, TheFirstThreadsAffinityNeedsAStartedPool)
{
    CountingPool pool(1);
    EXPECT_FALSE(pool.setFirstThreadAffinity(1));
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "No thread is started. Did you forget to call start method?");
    EXPECT_EQ(asserts[0].expression, "!m_vecThreads.empty()");
}

}  // namespace
}  // namespace corservices
