// Steps that wait on another call: a finished call moves on at once, a running one is polled at most 50 ms apart
// as a child of the caller's result and its completion ends the wait, a call whose job has not run yet leaves its
// start delay, and cancelling the caller reaches the awaited call.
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

TEST_F(JobSequenceTest, ARunningCallIsPolledAtMost50MillisecondsApartAndItsCompletionEndsTheWait)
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

    // The awaited call succeeds 30 ms after a check: the job moves on in the same pass, not at its next check.
    m_library.advanceAndDispatch(920);
    EXPECT_EQ(job->trace, Trace{"A"});
    m_library.advanceAndDispatch(30);
    EXPECT_TRUE(m_pending.hasSucceeded());
    EXPECT_EQ(job->trace, (Trace{"A", "B"}));
    EXPECT_EQ(m_caller.getChildAsyncCount(), 0u);
    EXPECT_TRUE(m_caller.hasSucceeded());
}

// Only the call the step waits on ends the wait, and only that wait: a wait the job makes afterwards lasts its
// time whichever call below the caller completes meanwhile.
TEST_F(JobSequenceTest, AWaitLaterThanTheAwaitedCallsCompletionLastsItsTime)
{
    startPending(100);
    AsyncResultInternal<int> other("Test::other");
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    job->onA = [this](ScriptedJob& self) { self.waitOn(m_pending); };
    job->onB = [](ScriptedJob& self) {
        self.setToWaiting(1000);
        self.setStep(&ScriptedJob::stepA, "ScriptedJob::stepA");
        self.onA = [](ScriptedJob& again) { again.succeed(3); };
    };
    m_caller.startTask(asJob(job));
    m_library.advanceAndDispatch(10);
    m_caller.addChildAsync(other);
    m_library.advanceAndDispatch(100);
    ASSERT_EQ(job->trace, (Trace{"A", "B"}));

    other.setToComplete(ErrorDetails(0, "", nullptr, 0));
    m_library.dispatch();
    m_library.advanceAndDispatch(999);
    EXPECT_EQ(job->trace, (Trace{"A", "B"}));
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(job->trace, (Trace{"A", "B", "A"}));
    EXPECT_TRUE(m_caller.hasSucceeded());
}

// A call whose job has not run yet starts at once when a step waits on it, if its first wait is a start delay (up
// to 10 ms); a longer first wait is its schedule. Either way its completion ends the step's wait in the same pass.
TEST_F(JobSequenceTest, WaitingOnACallEndsItsJobsStartDelayButNotItsSchedule)
{
    const struct {
        std::uint64_t firstWait;
        bool startsAtOnce;
    } cases[] = {{0, true}, {10, true}, {11, false}, {60000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstWait);
        AsyncResultInternal<int> caller("Test::caller");
        AsyncResultInternal<int> pending("Test::pending");
        const SmartPtr<ScriptedJob> awaited = makeJob(pending, Job::Step(), c.firstWait);
        awaited->onStart = [](ScriptedJob& self) { self.succeed(4); };
        const SmartPtr<ScriptedJob> job = makeJob(caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"), 0);
        job->onA = [&pending, &awaited](ScriptedJob& self) {
            pending.startTask(asJob(awaited));
            self.waitOn(pending);
        };
        job->onB = [](ScriptedJob& self) { self.succeed(5); };
        caller.startTask(asJob(job));
        m_library.dispatch();
        EXPECT_EQ(awaited->trace.size(), c.startsAtOnce ? 1u : 0u);
        EXPECT_EQ(job->trace, c.startsAtOnce ? (Trace{"A", "B"}) : Trace{"A"});
        m_library.advanceAndDispatch(c.firstWait);
        EXPECT_TRUE(pending.hasSucceeded());
        EXPECT_EQ(job->trace, (Trace{"A", "B"}));
        EXPECT_TRUE(caller.hasSucceeded());
    }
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

// The calls started before the awaited one and still in their start delay start with it, in the order they came;
// a call started after it, or waiting on its schedule, keeps its time.
TEST_F(JobSequenceTest, CallsStartedEarlierLeaveTheirStartDelayFirst)
{
    std::vector<std::string> runs;
    const auto recordingJob = [&runs](AsyncResultInternal<int>& call, const char* name, std::uint64_t firstWait) {
        const SmartPtr<ScriptedJob> job = makeJob(call, Job::Step(), firstWait);
        job->onStart = [&runs, name](ScriptedJob& self) {
            runs.push_back(name);
            self.succeed(0);
        };
        return job;
    };
    AsyncResultInternal<int> earlier("Test::earlier");
    AsyncResultInternal<int> scheduled("Test::scheduled");
    AsyncResultInternal<int> awaited("Test::awaited");
    AsyncResultInternal<int> later("Test::later");
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"), 0);
    job->onA = [&](ScriptedJob& self) {
        earlier.startTask(asJob(recordingJob(earlier, "earlier", 10)));
        scheduled.startTask(asJob(recordingJob(scheduled, "scheduled", 11)));
        awaited.startTask(asJob(recordingJob(awaited, "awaited", 10)));
        later.startTask(asJob(recordingJob(later, "later", 10)));
        self.waitOn(awaited);
    };
    job->onB = [&runs](ScriptedJob& self) {
        runs.push_back("B");
        self.succeed(0);
    };
    m_caller.startTask(asJob(job));
    m_library.dispatch();
    EXPECT_EQ(runs, (std::vector<std::string>{"earlier", "awaited", "B"}));
    m_library.advanceAndDispatch(10);
    EXPECT_EQ(runs, (std::vector<std::string>{"earlier", "awaited", "B", "later"}));
    m_library.advanceAndDispatch(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"earlier", "awaited", "B", "later", "scheduled"}));
}

}  // namespace
}  // namespace corservices
