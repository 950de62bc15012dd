// Jobs on the real clock and real threads: the scheduler's own thread, threads blocked in wait and woken by a
// completion, a waiting thread that runs the jobs itself when the scheduler has no thread, shutdown and the
// release of the instance.
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/Scheduler.h"
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <pthread.h>
#include <unistd.h>

namespace corservices {
namespace {

using ::testing::StartsWith;
using cstest::IdleSchedulerLibrary;
using cstest::makeJob;
using cstest::ScriptedJob;
using cstest::startJob;
using cstest::TestHost;

constexpr auto kBound = cstest::kWaitDeadline;
constexpr std::uint64_t kBoundMilliseconds = cstest::kCallDeadlineMs;

std::string currentThreadName()
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

// The library started as a host starts it: its scheduler dispatches on its own thread.
class StartedLibraryTest : public ::testing::Test {
protected:
    cstest::StartedLibrary m_library;
};

TEST_F(StartedLibraryTest, JobsRunOnTheSchedulersThreadAndTheWaiterReadsTheValue)
{
    ASSERT_TRUE(m_library.scheduler().workerThreadIsRunning());
    AsyncResultInternal<int> caller("Test::threaded");
    std::string runOn;
    startJob(caller, [&runOn](ScriptedJob& self) {
        runOn = currentThreadName();
        self.succeed(31);
    });
    // A no-op while the scheduler's thread runs.
    m_library.scheduler().singleThreadDispatch(0);
    const AsyncResult<int> returned(caller);
    EXPECT_TRUE(returned.wait(kBoundMilliseconds));
    EXPECT_TRUE(returned.hasSucceeded());
    EXPECT_EQ(returned.getResult(), 31);
    EXPECT_EQ(runOn, "CSScheduler");
}

TEST_F(StartedLibraryTest, WaitTellsWhetherTheCallLeftProcessing)
{
    const AsyncResultInternal<int> available("Test::available");
    EXPECT_FALSE(available.wait(AsyncResultBase::s_WAIT_INFINITE));
    AsyncResultInternal<int> failed("Test::failed");
    failed.setToComplete(ErrorDetails(9, "failed", nullptr, 0));
    EXPECT_TRUE(failed.wait(AsyncResultBase::s_WAIT_INFINITE));

    AsyncResultInternal<int> running("Test::running");
    startJob(running, [](ScriptedJob& self) { self.setToWaiting(60000); });
    EXPECT_FALSE(running.wait(0));
    EXPECT_FALSE(running.wait(20));
    running.cancel();
    EXPECT_TRUE(running.wait(0));
}

TEST_F(StartedLibraryTest, AThreadBlockedInWaitWakesWhenTheCallCompletes)
{
    AsyncResultInternal<int> running("Test::awaited");
    startJob(running, [](ScriptedJob& self) { self.setToWaiting(60000); });
    const AsyncResult<int> hostHandle(running);
    auto waiter = std::async(std::launch::async, [&hostHandle] {
        return hostHandle.wait(AsyncResultBase::s_WAIT_INFINITE) && hostHandle.isCanceled();
    });
    running.cancel();
    ASSERT_EQ(waiter.wait_for(kBound), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
}

// The release of the instance waits for the queues to be empty: a job the scheduler's thread is still destroying
// (its last reference dropped there) must keep them busy, or the instance goes while the job's destruction reads it.
TEST_F(StartedLibraryTest, AJobStillBeingDestroyedOnTheSchedulersThreadKeepsTheQueuesBusy)
{
    class SlowToEnd {
    public:
        SlowToEnd(std::promise<void>& ending, std::shared_future<void> mayEnd) : m_ending(ending), m_mayEnd(mayEnd) {}
        ~SlowToEnd()
        {
            m_ending.set_value();
            m_mayEnd.wait();
        }

    private:
        std::promise<void>& m_ending;
        std::shared_future<void> m_mayEnd;
    };
    std::promise<void> ending;
    std::promise<void> mayEnd;
    AsyncResultInternal<int> caller("Test::slowToEnd");
    {
        const auto slow = std::make_shared<SlowToEnd>(ending, mayEnd.get_future().share());
        const SmartPtr<ScriptedJob> job = makeJob(caller, [slow](ScriptedJob& self) { self.succeed(0); });
        m_library.scheduler().queue(*job);
    }
    ASSERT_EQ(ending.get_future().wait_for(kBound), std::future_status::ready)
        << "waited for the job's destruction on the scheduler's thread";
    EXPECT_FALSE(m_library.scheduler().areQueuesEmpty());
    mayEnd.set_value();
    EXPECT_TRUE(cstest::eventually([&] { return m_library.scheduler().areQueuesEmpty(); }))
        << "waited for the queues to be empty once the job's destruction ended";
}

TEST(LibraryReleaseTest, ReleasingTheInstanceEndsTheJobsStillQueued)
{
    std::optional<AsyncResultInternal<int>> caller;
    SmartPtr<ScriptedJob> job;
    {
        const cstest::StartedLibrary library;
        caller.emplace("Test::released");
        job = startJob(*caller, [](ScriptedJob& self) { self.setToWaiting(60000); });
    }
    EXPECT_EQ(job->getState(), Job::Complete);
    EXPECT_TRUE(caller->isCanceled());
    EXPECT_EQ(caller->getError().m_code, Errors::CANCELED);
    job = SmartPtr<ScriptedJob>();
    caller.reset();
}

TEST(LibraryReleaseTest, TheLastReleaseCancelsOnceAndAnswersPendingUntilTheSchedulerHasNothingLeft)
{
    std::optional<AsyncResultInternal<int>> caller;
    SmartPtr<ScriptedJob> job;
    {
        IdleSchedulerLibrary library;
        caller.emplace("Test::pendingRelease");
        library.instance().eventLog().setLogLevel(LogLevel::Debug);
        job = startJob(*caller, [](ScriptedJob& self) { self.setToWaiting(60000); });
        cstest::takeLogTexts();

        EXPECT_EQ(InstancesManager::releaseInstance(), UninitializeResult::PendingJobs);
        EXPECT_EQ(InstancesManager::releaseInstance(), UninitializeResult::PendingJobs);
        const std::vector<std::string> lines = cstest::takeLogTexts();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("releaseInstance canceling jobs") != std::string::npos;
                                }),
                  1)
            << ::testing::PrintToString(lines);
        ASSERT_NE(InstancesManager::getInstanceNoCheck(), nullptr);

        library.dispatch();
        EXPECT_EQ(InstancesManager::releaseInstance(), UninitializeResult::Success);
        EXPECT_EQ(InstancesManager::getInstanceNoCheck(), nullptr);
    }
    EXPECT_TRUE(caller->isCanceled());
    job = SmartPtr<ScriptedJob>();
    caller.reset();
}

class IdleSchedulerTest : public ::testing::Test {
protected:
    IdleSchedulerLibrary m_library;
};

TEST_F(IdleSchedulerTest, AWaitingThreadRunsTheDueJobsItselfWhenTheSchedulerHasNoThread)
{
    EXPECT_FALSE(m_library.scheduler().workerThreadIsRunning());
    AsyncResultInternal<int> caller("Test::selfServed");
    pid_t runOn = 0;
    startJob(caller, [&runOn](ScriptedJob& self) {
        runOn = gettid();
        self.succeed(8);
    });
    EXPECT_TRUE(caller.wait(kBoundMilliseconds));
    EXPECT_EQ(caller.getResult(), 8);
    EXPECT_EQ(runOn, gettid());
}

// A host blocked in wait on a call whose job has not run yet ends the job's start delay: on a clock that stands
// still the job runs all the same, on the waiting thread.
TEST(ManualTimeWaitTest, AHostBlockedInWaitEndsTheStartDelayOfTheCallsJob)
{
    cstest::ManualTimeLibrary library;
    AsyncResultInternal<int> caller("Test::startDelay");
    startJob(caller, [](ScriptedJob& self) { self.succeed(6); });
    const AsyncResult<int> hostHandle(caller);
    auto waiter = std::async(std::launch::async, [&hostHandle] { return hostHandle.wait(AsyncResultBase::s_WAIT_INFINITE); });
    const bool ranWhileTheClockStoodStill = waiter.wait_for(kBound) == std::future_status::ready;
    if (!ranWhileTheClockStoodStill)
        caller.cancel();
    EXPECT_TRUE(ranWhileTheClockStoodStill) << "waited " << kBound.count() << " s for the call's job to run";
    EXPECT_TRUE(waiter.get());
    EXPECT_EQ(hostHandle.getResult(), 6);
}

TEST_F(IdleSchedulerTest, AJobStepThatBlocksInWaitIsReportedAndRunsNoOtherJob)
{
    AsyncResultInternal<int> other("Test::other");
    AsyncResultInternal<int> blocking("Test::blocking");
    bool waited = true;
    std::size_t otherRunsDuringTheWait = 1;
    SmartPtr<ScriptedJob> otherJob;
    // Started first, so it runs first although the other job is due as well.
    startJob(blocking, [&](ScriptedJob& self) {
        waited = other.wait(5);
        otherRunsDuringTheWait = otherJob->trace.size();
        self.succeed(0);
    });
    otherJob = startJob(other, [](ScriptedJob& self) { self.succeed(0); });
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!blocking.hasSucceeded() && std::chrono::steady_clock::now() < deadline)
        m_library.scheduler().dispatch(100, true);
    ASSERT_TRUE(blocking.hasSucceeded());

    EXPECT_FALSE(waited);
    EXPECT_EQ(otherRunsDuringTheWait, 0u);
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Blocking the current thread is not allowed");
    EXPECT_EQ(asserts[0].expression, "scheduler.systemLock().validateOwnership(false)");
    EXPECT_TRUE(other.wait(kBoundMilliseconds));
}

TEST_F(IdleSchedulerTest, ShutdownEndsTheJobsQueuedEvenAfterItBegan)
{
    // A scheduler of its own, on the real clock: its thread dispatches until it is set idle.
    Scheduler scheduler(LockLevels::Execution);
    scheduler.setWorkerThreadIdle();
    m_library.instance().showPlainLines();
    m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
    scheduler.shutdown();
    auto texts = cstest::takeLogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], StartsWith("[CorServices - Debug| Scheduler]: Scheduler shutdown canceled all jobs in "));

    // Queued after the shutdown began: reported, and still run to its end by the next shutdown.
    AsyncResultInternal<int> caller("Test::late");
    const SmartPtr<ScriptedJob> job = makeJob(caller, [](ScriptedJob& self) { self.setToWaiting(60000); });
    scheduler.queue(*job);
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "No job shall be queued while uninitializing is started.");
    EXPECT_FALSE(scheduler.areQueuesEmpty());
    scheduler.shutdown();
    EXPECT_TRUE(scheduler.areQueuesEmpty());
    EXPECT_EQ(job->getState(), Job::Complete);
    cstest::takeLogTexts();
}

}  // namespace
}  // namespace corservices
