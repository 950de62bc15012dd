// Steps that wait on another call: a finished call moves on at once, a running one is polled every 50 ms as a
// child of the caller's result, and cancelling the caller reaches the awaited call.
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include <corservices/core/errors/Errors.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::asJob;
using cstest::makeJob;
using cstest::ManualTimeLibrary;
using cstest::ScriptedJob;
using cstest::startJob;
using cstest::TestHost;

using Trace = std::vector<std::string>;

class JobSequenceTest : public ::testing::Test {
protected:
    // Starts a call whose job succeeds `finishAfter` milliseconds after its first run.
    void startPending(std::uint64_t finishAfter = 60000)
    {
        startJob(m_pending, [finishAfter](ScriptedJob& self) {
            if (self.trace.size() == 1)
                self.setToWaiting(finishAfter);
            else
                self.succeed(0);
        });
    }

    // Starts the job under test; its first step waits on the pending call, its next step ends it.
    SmartPtr<ScriptedJob> startWaitingJob()
    {
        const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
        job->onA = [this](ScriptedJob& self) { self.waitOn(m_pending); };
        job->onB = [this](ScriptedJob& self) {
            m_pendingSeenCancelled = m_pending.isCanceled();
            self.succeed(1);
        };
        m_caller.startTask(asJob(job));
        m_library.advanceAndDispatch(10);
        return job;
    }

    ManualTimeLibrary m_library;
    AsyncResultInternal<int> m_caller{"Test::caller"};
    AsyncResultInternal<int> m_pending{"Test::pending"};
    bool m_pendingSeenCancelled = false;
};

TEST_F(JobSequenceTest, AFinishedCallMakesTheNextStepRunAtOnce)
{
    const struct {
        Errors::ErrorCode code;
    } cases[] = {{0}, {5}, {Errors::CANCELED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AsyncResultInternal<int> caller("Test::caller");
        AsyncResultInternal<int> finished("Test::finished");
        finished.setToComplete(ErrorDetails(c.code, "", nullptr, 0));
        const SmartPtr<ScriptedJob> job = makeJob(caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
        job->onA = [&finished](ScriptedJob& self) { self.waitOn(finished); };
        job->onB = [](ScriptedJob& self) { self.succeed(2); };
        cstest::runSlice(*job);
        EXPECT_EQ(job->trace, (Trace{"A", "B"}));
        EXPECT_EQ(caller.getChildAsyncCount(), 0u);
        EXPECT_TRUE(caller.hasSucceeded());
    }
}

TEST_F(JobSequenceTest, ARunningCallIsPolledEvery50MillisecondsAsAChildOfTheCaller)
{
    startPending(1000);
    const SmartPtr<ScriptedJob> job = startWaitingJob();
    // The first check ran in the slice of the step that started the wait.
    EXPECT_EQ(job->trace, Trace{"A"});
    EXPECT_STREQ(job->getStep().getDescription(), "JobSequence<T>::waitAsync");
    EXPECT_EQ(job->getStep().getCount(), 1u);
    EXPECT_EQ(job->getState(), Job::Waiting);
    EXPECT_EQ(job->getWaitDelay(), 50u);
    EXPECT_EQ(m_caller.getChildAsyncCount(), 1u);

    m_library.advanceAndDispatch(49);
    EXPECT_EQ(job->getStep().getCount(), 1u);
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(job->getStep().getCount(), 2u);
    EXPECT_EQ(job->trace, Trace{"A"});

    // The job checks once more before the awaited call succeeds, then moves on at its next check.
    m_library.advanceAndDispatch(950);
    EXPECT_TRUE(m_pending.hasSucceeded());
    EXPECT_EQ(job->trace, Trace{"A"});
    m_library.advanceAndDispatch(50);
    EXPECT_EQ(job->trace, (Trace{"A", "B"}));
    EXPECT_EQ(m_caller.getChildAsyncCount(), 0u);
    EXPECT_TRUE(m_caller.hasSucceeded());
}

TEST_F(JobSequenceTest, WaitingOnACallThatWasNeverStartedIsReportedAndWaits)
{
    const SmartPtr<ScriptedJob> job = startWaitingJob();
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Design expectation");
    EXPECT_EQ(asserts[0].expression, "!asyncPending.isAvailable()");
    EXPECT_EQ(job->getState(), Job::Waiting);
    EXPECT_EQ(m_caller.getChildAsyncCount(), 1u);
    m_caller.cancel();
    m_library.advanceAndDispatch(50);
}

TEST_F(JobSequenceTest, CancellingTheCallerCancelsTheAwaitedCall)
{
    for (const bool cancelable : {true, false}) {
        SCOPED_TRACE(cancelable);
        AsyncResultInternal<int> caller("Test::caller");
        m_caller = caller;
        AsyncResultInternal<int> pending("Test::pending");
        m_pending = pending;
        m_pendingSeenCancelled = false;
        startPending();
        const SmartPtr<ScriptedJob> job = startWaitingJob();
        job->cancelable = cancelable;
        m_caller.cancel();
        EXPECT_EQ(job->cancelStepCalls, 1);
        EXPECT_TRUE(m_pending.isProcessing());

        m_library.advanceAndDispatch(50);
        EXPECT_TRUE(m_pending.isCanceled());
        EXPECT_EQ(job->getState(), Job::Complete);
        EXPECT_EQ(job->cancelImplCalls, 1);
        // A job that refuses the cancel moves on to its next step, which finds the awaited call cancelled.
        EXPECT_EQ(job->trace, cancelable ? Trace{"A"} : (Trace{"A", "B"}));
        EXPECT_EQ(m_pendingSeenCancelled, !cancelable);
        EXPECT_TRUE(m_caller.isCanceled());
        EXPECT_EQ(m_caller.getError().m_message, String("Canceled from AsyncResultBase::cancel"));
    }
}

}  // namespace
}  // namespace corservices
