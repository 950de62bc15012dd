// The scheduler on a steady clock the test moves: the timed queue, the log of a job's road, cancel-all, suspend,
// the long-delay warning, call ids and the retry counts of a running tree.
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/Scheduler.h"
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/memory/AllocationKind.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::makeJob;
using cstest::ManualTimeLibrary;
using cstest::ScriptedJob;
using cstest::startJob;
using cstest::takeLogTexts;
using cstest::TestHost;

using Trace = std::vector<std::string>;

// The quoted texts of the "Processing State" lines among `texts`, in order.
std::vector<std::string> stateTexts(const std::vector<std::string>& texts)
{
    // Only lines that begin with exactly this level, category and wording count, so warnings and
    // other scheduler messages do not disturb the expected lists.
    const std::string prefix = "[CorServices - Info| Scheduler]: Processing State '";
    std::vector<std::string> states;
    for (const std::string& text : texts) {
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test.
        if (text.rfind(prefix, 0) != 0)
            continue;
        // The search starts behind the prefix and ends at the closing quote together with the
        // words after it. A line reading "Processing State 'QUEUING' for Job: " yields QUEUING.
        const std::size_t end = text.find("' for Job: ", prefix.size());
        states.push_back(text.substr(prefix.size(), end - prefix.size()));
    }
    return states;
}

// Time moves and jobs run when the test says so, so every delay can be checked on both sides of
// its limit. Tests drain the log as they go, so that each expectation sees just the lines written
// since the last drain.
class SchedulerTest : public ::testing::Test {
protected:
    // The "Processing State" lines are Info lines. With the threshold at Warning they would not
    // reach the host and stateTexts would find nothing.
    SchedulerTest() { m_library.instance().eventLog().setLogLevel(LogLevel::Info); }

    ManualTimeLibrary m_library;
};

TEST_F(SchedulerTest, AStartedJobRunsOnceItsDelayHasPassed)
{
    AsyncResultInternal<int> caller("Test::call");
    // The started job gets a delay of 10 ms. The dispatches at 0 and 9 ms neither run it nor log
    // anything; the one at 10 ms does both.
    const SmartPtr<ScriptedJob> job = startJob(caller, [](ScriptedJob& self) { self.succeed(5); });
    EXPECT_EQ(stateTexts(takeLogTexts()), Trace{"QUEUING"});
    m_library.dispatch();
    m_library.advanceAndDispatch(9);
    EXPECT_TRUE(job->trace.empty());
    EXPECT_TRUE(takeLogTexts().empty());
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(job->trace, Trace{"startRequest"});
    EXPECT_TRUE(caller.hasSucceeded());
    // Both lines come from the one dispatch that finds the delay over: the job leaves its wait,
    // runs, and is dropped because it completed.
    EXPECT_EQ(stateTexts(takeLogTexts()), (Trace{"QUEUING (back/NEWLY-WAITING)", "PROCESSING & DELETING"}));
    EXPECT_TRUE(m_library.scheduler().areQueuesEmpty());
}

TEST_F(SchedulerTest, AJobThatWaitsRunsAgainNoEarlierThanItsDelay)
{
    AsyncResultInternal<int> caller("Test::call");
    const SmartPtr<ScriptedJob> job = startJob(caller, [](ScriptedJob& self) {
        // The trace entry is made before this lambda is called, so the size is 1 during the first
        // run and 2 during the second.
        if (self.trace.size() == 1)
            self.setToWaiting(200);
        else
            self.succeed(1);
    });
    m_library.advanceAndDispatch(10);
    EXPECT_EQ(stateTexts(takeLogTexts()),
              (Trace{"QUEUING", "QUEUING (back/NEWLY-WAITING)", "PROCESSING & QUEUING (back/NOT COMPLETE)"}));
    // The 200 ms count from the run at 10 ms: at 209 ms the job is still waiting, and at 210 ms it
    // runs.
    m_library.advanceAndDispatch(199);
    EXPECT_EQ(job->trace.size(), 1u);
    // A job that is waiting out its delay keeps the queues from being empty.
    EXPECT_FALSE(m_library.scheduler().areQueuesEmpty());
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(job->trace.size(), 2u);
    EXPECT_TRUE(caller.hasSucceeded());
    EXPECT_EQ(stateTexts(takeLogTexts()), (Trace{"QUEUING (back/NEWLY-WAITING)", "PROCESSING & DELETING"}));
}

TEST_F(SchedulerTest, AWokenJobRunsAtOnceWhetherItWaitsAlreadyOrNotYet)
{
    AsyncResultInternal<int> caller("Test::call");
    int runs = 0;
    const SmartPtr<ScriptedJob> job = startJob(caller, [&](ScriptedJob& self) {
        ++runs;
        // Woken while it runs: the wait it is about to start ends at once.
        if (runs == 2)
            m_library.scheduler().wakeUpJob(self);
        // The third run must return here. Falling through would set a completed job to Waiting,
        // which is an illegal transition.
        if (runs == 3) {
            self.succeed(3);
            return;
        }
        self.setToWaiting(60000);
    });
    m_library.advanceAndDispatch(10);
    // Nothing is due at this point: the job waits for 60000 ms, so this dispatch leaves the count
    // at 1.
    m_library.dispatch();
    EXPECT_EQ(runs, 1);
    m_library.scheduler().wakeUpJob(*job);
    // One dispatch makes two runs without the clock moving. The wake-up from outside starts run 2,
    // and the wake-up that run 2 gives itself cuts its new 60000 ms wait short, so run 3 follows.
    m_library.dispatch();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(caller.hasSucceeded());
    EXPECT_TRUE(m_library.scheduler().areQueuesEmpty());
    takeLogTexts();
}

TEST_F(SchedulerTest, JobsDueAtTheSameTimeRunInTheOrderTheyCame)
{
    Trace order;
    AsyncResultInternal<int> first("Test::first");
    AsyncResultInternal<int> second("Test::second");
    AsyncResultInternal<int> third("Test::third");
    // The job called "second" is started first on purpose, so the expected order follows from the
    // order of starting and not from names. The returned pointer is dropped, as the queue keeps
    // the job alive.
    startJob(second, [&order](ScriptedJob& self) {
        order.push_back("second");
        self.succeed(0);
    });
    startJob(first, [&order](ScriptedJob& self) {
        order.push_back("first");
        self.succeed(0);
    });
    // The first two jobs are due at 10 ms; the third is started at 5 ms and due at 15 ms. The
    // single dispatch at 25 ms finds all three due and must still keep their order.
    m_library.advance(5);
    startJob(third, [&order](ScriptedJob& self) {
        order.push_back("third");
        self.succeed(0);
    });
    m_library.advanceAndDispatch(20);
    EXPECT_EQ(order, (Trace{"second", "first", "third"}));
    takeLogTexts();
}

TEST_F(SchedulerTest, AJobThatHasEndedIsNotQueued)
{
    AsyncResultInternal<int> caller("Test::ended");
    const SmartPtr<ScriptedJob> job = makeJob(caller, [](ScriptedJob& self) { self.succeed(0); });
    // The job is run to its end by hand, outside the scheduler, so that queue receives a job that
    // is already Complete.
    cstest::runSlice(*job);
    ASSERT_EQ(job->getState(), Job::Complete);
    takeLogTexts();
    m_library.scheduler().queue(*job);
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Invalid Job State");
    EXPECT_TRUE(m_library.scheduler().areQueuesEmpty());
    m_library.dispatch();
    // Still the one entry from the hand-run slice: the refused job is not run by the dispatch.
    EXPECT_EQ(job->trace, Trace{"startRequest"});
    takeLogTexts();
}

TEST_F(SchedulerTest, CancelAllMakesWaitingJobsDueAndEndsThemWithTheCodeOfTheReason)
{
    for (const auto& c : cstest::kCancelReasons) {
        SCOPED_TRACE(c.reason);
        AsyncResultInternal<int> caller("Test::long");
        const SmartPtr<ScriptedJob> job = startJob(caller, [](ScriptedJob& self) { self.setToWaiting(60000); });
        m_library.advanceAndDispatch(10);
        takeLogTexts();
        // The cancel makes the job due at once, although 60000 ms of waiting lie ahead. It does
        // not end the job itself: the caller remains in processing until the next dispatch.
        m_library.scheduler().cancelAll(c.reason);
        EXPECT_EQ(stateTexts(takeLogTexts()), Trace{"CANCELLING (ALL)"});
        EXPECT_EQ(job->cancelStepCalls, 1);
        EXPECT_TRUE(caller.isProcessing());
        m_library.dispatch();
        EXPECT_EQ(job->getState(), Job::Complete);
        // The job ran once before the cancel. The run that takes up the cancel ends the job
        // without calling its step again.
        EXPECT_EQ(job->trace.size(), 1u);
        EXPECT_EQ(caller.getError().m_code, c.code);
        EXPECT_EQ(caller.getError().m_message, String("AsyncResult is canceled from performExection"));
        EXPECT_TRUE(m_library.scheduler().areQueuesEmpty());
        takeLogTexts();
    }
}

TEST_F(SchedulerTest, ACallCancelledByItsCallerEndsItsJobAtTheJobsNextRun)
{
    AsyncResultInternal<int> caller("Test::cancelled");
    const SmartPtr<ScriptedJob> job = startJob(caller, [](ScriptedJob& self) { self.setToWaiting(1000); });
    m_library.advanceAndDispatch(10);
    // Cancelling through the caller changes the call's state immediately, but unlike cancelAll it
    // does not shorten the job's wait. The job ends when its 1000 ms are over, not at 999.
    caller.cancel();
    EXPECT_TRUE(caller.isCanceled());
    EXPECT_EQ(job->cancelStepCalls, 1);
    EXPECT_EQ(job->cancelImplCalls, 0);
    m_library.advanceAndDispatch(999);
    EXPECT_EQ(job->cancelImplCalls, 0);
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(job->cancelImplCalls, 1);
    EXPECT_EQ(job->getState(), Job::Complete);
    EXPECT_EQ(job->trace.size(), 1u);
    // The text of the first cancel stays. When the job takes up the request later, it does not
    // replace the message with its own.
    EXPECT_EQ(caller.getError().m_message, String("Canceled from AsyncResultBase::cancel"));
    takeLogTexts();
}

TEST_F(SchedulerTest, WhileSuspendedNoJobRuns)
{
    AsyncResultInternal<int> caller("Test::suspended");
    const SmartPtr<ScriptedJob> job = startJob(caller, [](ScriptedJob& self) { self.succeed(0); });
    m_library.scheduler().suspend();
    // The delay runs out during the suspension, but the job is held back. After resume it is
    // already due, so a dispatch without any advance runs it.
    m_library.advanceAndDispatch(10);
    EXPECT_TRUE(job->trace.empty());
    m_library.scheduler().resume();
    m_library.dispatch();
    EXPECT_EQ(job->trace, Trace{"startRequest"});
    takeLogTexts();
}

TEST_F(SchedulerTest, ALongPauseBetweenDispatchesIsWarnedAbout)
{
    // The rows share one scheduler and run in order. The last row, with no pause, shows that each
    // gap is measured from the dispatch before it, so a warning is not repeated.
    const struct {
        std::uint64_t pause;
        bool warned;
    } cases[] = {{1000, false}, {1500, true}, {0, false}};
    // Sets the point from which the first pause is measured.
    m_library.dispatch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        m_library.advanceAndDispatch(c.pause);
        const auto texts = takeLogTexts();
        if (!c.warned) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "[CorServices - Warning| Scheduler]: A long delay has been observed between two calls to "
                            "Scheduler::dispatch (1500 ms) \n");
    }
}

TEST_F(SchedulerTest, CallIdsRiseWithEveryStartedCallAndGoBackToZeroAtCompletion)
{
    AsyncResultInternal<int> first("Test::first");
    AsyncResultInternal<int> second("Test::second");
    startJob(first, [](ScriptedJob& self) { self.succeed(0); });
    startJob(second, [](ScriptedJob& self) { self.setToWaiting(60000); });
    const unsigned long firstId = std::stoul(cstest::printedField(first, "CallId"));
    EXPECT_NE(firstId, 0u);
    // The ids are consecutive in the order of starting, so the test compares differences and does
    // not depend on the first value.
    EXPECT_EQ(std::stoul(cstest::printedField(second, "CallId")), firstId + 1);
    EXPECT_EQ(cstest::printedField(first, "Job"), "Test::first");
    EXPECT_EQ(cstest::printedField(first, "State"), "Processing");
    // At 10 ms the first job completes, while the second goes into its long wait and keeps its
    // call in processing.
    m_library.advanceAndDispatch(10);
    EXPECT_EQ(cstest::printedField(first, "CallId"), "0");
    // The leading line break ties the search to the start of a line: once the call is complete,
    // its printout has no Job line.
    EXPECT_EQ(cstest::printout(first).find("\nJob: "), std::string::npos);
    AsyncResultInternal<int> third("Test::third");
    startJob(third, [](ScriptedJob& self) { self.succeed(0); });
    // The first call's id has gone back to 0 but is not handed out again; the count simply goes
    // on.
    EXPECT_EQ(std::stoul(cstest::printedField(third, "CallId")), firstId + 2);
    takeLogTexts();
}

TEST_F(SchedulerTest, ARootReportsTheLargestRetryCountOfItsTreeWhileProcessing)
{
    AsyncResultInternal<int> root("Test::root");
    AsyncResultInternal<int> child("Test::child");
    AsyncResultInternal<int> grandchild("Test::grandchild");
    startJob(root, [](ScriptedJob& self) { self.setToWaiting(60000); });
    root.addChildAsync(child);
    child.addChildAsync(grandchild);
    // The root has set no retries of its own. It reports the largest count below it, so 2 and 1
    // give 2, not their sum.
    grandchild.setRetryCount(2);
    child.setRetryCount(1);
    EXPECT_EQ(root.getRetryCount(), 2u);
    EXPECT_EQ(grandchild.getRetryCount(), 2u);
    // A delay deep in the tree is visible through the root's isDelayed, but its printed state
    // stays Processing until the root itself is marked as delayed.
    grandchild.setIsDelayed(true);
    EXPECT_TRUE(root.isDelayed());
    EXPECT_EQ(cstest::printedField(root, "State"), "Processing");
    root.setIsDelayed(true);
    EXPECT_EQ(cstest::printedField(root, "State"), "Delayed");

    // The cancel clears the counts of the whole tree: root and child report 0 although nobody set
    // them back.
    root.cancel();
    EXPECT_EQ(root.getRetryCount(), 0u);
    EXPECT_EQ(child.getRetryCount(), 0u);
    EXPECT_EQ(cstest::printedField(root, "State"), "CallCancelled");
    m_library.dispatch();
    takeLogTexts();
}

TEST_F(SchedulerTest, ACallAttachedUnderASecondCallerStaysItsChildWhenTheFirstCallerGoes)
{
    // Two jobs wait on one call, as on a call shared through a cache: it hangs below the caller that took it last.
    AsyncResultInternal<int> shared("Test::shared");
    AsyncResultInternal<int> second("Test::second");
    startJob(second, [](ScriptedJob& self) { self.setToWaiting(60000); });
    {
        AsyncResultInternal<int> first("Test::first");
        first.addChildAsync(shared);
    }
    // The first caller's call lives on through the shared call's link, and goes when the second caller takes it.
    const std::size_t objectsBefore = TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation);
    // Attaching the shared call here moves it to a new parent and drops its link to the first
    // caller's call. The test asks just for fewer live objects, not for an exact number.
    second.addChildAsync(shared);
    EXPECT_LT(TestHost::instance().liveBlocks(AllocationKind::ObjectAllocation), objectsBefore);
    shared.setRetryCount(4);
    EXPECT_EQ(second.getRetryCount(), 4u);
    EXPECT_EQ(shared.getRetryCount(), 4u);

    // A call that brings retries of its own when it is attached keeps them in its new root's table.
    AsyncResultInternal<int> retried("Test::retried");
    // Set while the call is still a root of its own. After attaching, the second caller holds 4
    // from the shared call and 6 from this one, and reports 6.
    retried.setRetryCount(6);
    second.addChildAsync(retried);
    EXPECT_EQ(second.getRetryCount(), 6u);
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
    second.cancel();
    m_library.dispatch();
    takeLogTexts();
}

}  // namespace
}  // namespace corservices
