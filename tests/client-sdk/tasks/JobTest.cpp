// Jobs run slice by slice by hand: the first step, chains of steps in one slice, the state machine, the cancel
// paths and the outcome reports.
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/Job.h"
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/types/StringStream.h>

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using ::testing::StartsWith;
using cstest::LibraryInstance;
using cstest::makeJob;
using cstest::runSlice;
using cstest::ScriptedJob;
using cstest::TestHost;

using Trace = std::vector<std::string>;

// Renders a job through its stream operator and returns the UTF-8 text, so that a test can compare
// the complete printout, line breaks included, with one literal.
std::string printed(const Job& job)
{
    StringStream stream;
    stream << job;
    return stream.getContent().getUtf8();
}

// The instance is declared before the caller, so it is constructed first and destroyed last: the
// caller lives entirely inside the instance's lifetime. Keep that order. Tests that need a fresh
// outcome per case build their own caller instead of using m_caller.
class JobTest : public ::testing::Test {
protected:
    LibraryInstance m_instance;
    AsyncResultInternal<int> m_caller{"Test::operation"};
};

TEST_F(JobTest, ANewJobWaitsWithItsDelayOnItsFirstStep)
{
    // The transition line is a Debug line, so the threshold must be lowered before the job is
    // made. Multi-line mode keeps the line breaks of the printed job, which the expected text
    // below relies on.
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    m_instance.eventLog().enableMultiLines(true);
    m_instance.showPlainLines();
    // An empty Step given at creation is replaced by the default one, whose description is
    // Job::startRequest. The job's own description comes from the name of its caller.
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(), 25);
    EXPECT_EQ(job->getState(), Job::Waiting);
    EXPECT_EQ(job->getWaitDelay(), 25u);
    EXPECT_STREQ(job->getStep().getDescription(), "Job::startRequest");
    EXPECT_STREQ(job->getDescription(), "Test::operation");
    EXPECT_EQ(job->getCount(), 0u);
    EXPECT_FALSE(job->isCanceled());
    // The first transition is logged before the first step is installed.
    const auto texts = cstest::takeLogTexts();
    ASSERT_EQ(texts.size(), 1u);
    // The job is printed while it still holds its old state, hence "State: Initial" in a line
    // about moving to Waiting. The match stops in front of the duration, whose value this test
    // does not fix.
    EXPECT_THAT(texts[0], StartsWith("[CorServices - Debug| Job]: Transitioning to Waiting: Job: \nState: Initial\n"
                                     "Count: 0\nStep Title: \nStep Duration: "));

    const SmartPtr<ScriptedJob> withStep = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    EXPECT_STREQ(withStep->getStep().getDescription(), "ScriptedJob::stepA");
    EXPECT_EQ(withStep->getStep().getCount(), 0u);
    cstest::takeLogTexts();
}

TEST_F(JobTest, TheDefaultFirstStepCallsTheJobsStartRequest)
{
    // No step is passed, so the lambda is reached through the default step: the slice calls
    // startRequest, which records its name in the trace and then runs the lambda.
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, [](ScriptedJob& self) { self.succeed(42); });
    runSlice(*job);
    EXPECT_EQ(job->trace, Trace{"startRequest"});
    EXPECT_EQ(job->getState(), Job::Complete);
    EXPECT_TRUE(m_caller.hasSucceeded());
    EXPECT_EQ(m_caller.getResult(), 42);
    EXPECT_EQ(job->getCount(), 1u);
}

TEST_F(JobTest, StepsThatStayRunningFollowEachOtherInOneSlice)
{
    // The manual clock is in place before the job is made and stands still until the test advances
    // it, so the step duration printed at the end is exact.
    cstest::ManualSteadySource clock(1000000000);
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    // Step A installs a successor and leaves the job Running, so the same slice goes straight on
    // to B. B ends the slice by setting the job to Waiting.
    job->onA = [](ScriptedJob& self) { self.setStep(&ScriptedJob::stepB, "ScriptedJob::stepB"); };
    job->onB = [](ScriptedJob& self) { self.setToWaiting(200); };
    runSlice(*job);
    EXPECT_EQ(job->trace, (Trace{"A", "B"}));
    EXPECT_EQ(job->getState(), Job::Waiting);
    EXPECT_EQ(job->getWaitDelay(), 200u);
    EXPECT_STREQ(job->getStep().getDescription(), "ScriptedJob::stepB");
    // Each installed step has a count of its own: two steps have run in this slice, but B has run
    // once and so shows 1.
    EXPECT_EQ(job->getStep().getCount(), 1u);
    // The second slice resumes at the installed step, B, and does not start again at A.
    runSlice(*job);
    EXPECT_EQ(job->trace, (Trace{"A", "B", "B"}));
    EXPECT_EQ(job->getStep().getCount(), 2u);
    // The job counts slices, not steps: three step calls (A, B, B) in two slices give 2.
    EXPECT_EQ(job->getCount(), 2u);
    // The clock counts in nanoseconds and the printout in milliseconds, so 7000000 is printed as a
    // duration of 7.
    clock.advance(7000000);
    EXPECT_EQ(printed(*job),
              "Job: \nState: Waiting\nCount: 2\nStep Title: ScriptedJob::stepB\nStep Duration: 7\nStep Count: 2\n");
}

TEST_F(JobTest, AnExtendedStepInstallsTheStepItReturns)
{
    const SmartPtr<ScriptedJob> job =
        makeJob(m_caller, Job::Step(&ScriptedJob::stepExtended, "ScriptedJob::stepExtended"));
    // The state is moved by hand because the step is processed here without a slice. Ready must
    // come in between, as going from Waiting directly to Running is an illegal transition.
    job->setToReady();
    job->setToRunning();
    // This is a copy. Processing it replaces the job's own step with stepB, so afterwards the copy
    // holds the count of the run (1) while the job's new step still stands at 0.
    Job::Step step = job->getStep();
    step.processStep(*job);
    EXPECT_EQ(step.getCount(), 1u);
    EXPECT_STREQ(job->getStep().getDescription(), "ScriptedJob::stepB");
    EXPECT_EQ(job->getStep().getCount(), 0u);
    EXPECT_EQ(job->trace, Trace{"Extended"});
    // Takes the job out of Running by a legal transition before it is released.
    job->setToWaiting(10);
}

TEST_F(JobTest, AStepWithoutMethodFailsTheJobInsteadOfLoopingForever)
{
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    // Unlike an empty Step at creation, one installed later is not replaced by the default. Step A
    // leaves the job Running, so the slice has to deal with a step that has nothing to call, and
    // it ends the job as failed.
    job->onA = [](ScriptedJob& self) { self.setStep(Job::Step()); };
    runSlice(*job);
    EXPECT_EQ(job->getState(), Job::Complete);
    EXPECT_TRUE(m_caller.hasFailed());
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Missing requirement");
}

TEST_F(JobTest, IllegalTransitionsAreReportedAndMadeAnyway)
{
    m_instance.showPlainLines();
    // Each row is one transition and whether it is accepted silently. Staying in the same state is
    // legal for Waiting, but not for Ready or Running.
    const struct {
        Job::State from;
        Job::State to;
        bool legal;
    } cases[] = {
        {Job::Waiting, Job::Waiting, true},   {Job::Waiting, Job::Ready, true},     {Job::Ready, Job::Complete, true},
        {Job::Running, Job::Waiting, true},   {Job::Ready, Job::Ready, false},      {Job::Running, Job::Running, false},
        {Job::Complete, Job::Waiting, false}, {Job::Waiting, Job::Initial, false},  {Job::Waiting, Job::Running, false},
        {Job::Running, Job::Ready, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Job::getStateName(c.from)) + " to " + Job::getStateName(c.to));
        const SmartPtr<ScriptedJob> job = makeJob(m_caller);
        // Reaching the start state can itself be illegal: a new job is Waiting, so the rows that
        // start from Running already cause a report here. The two calls below discard it, so that
        // what is counted later belongs to the tested transition alone.
        job->setState(c.from);
        TestHost::instance().takeHostAsserts();
        cstest::takeLogTexts();
        job->setState(c.to);
        // Checked for legal and illegal rows alike: the report does not stop the state from
        // changing.
        EXPECT_EQ(job->getState(), c.to);
        const auto asserts = TestHost::instance().takeHostAsserts();
        const auto texts = cstest::takeLogTexts();
        if (c.legal) {
            EXPECT_TRUE(asserts.empty());
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_EQ(asserts[0].message, "Illegal job state transition");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], std::string("[CorServices - Error| Job]: Illegal job state transition from ") +
                                Job::getStateName(c.from) + " to " + Job::getStateName(c.to) + " \n");
    }
}

TEST_F(JobTest, AJobLogsTheStandardLineAtTheLevelAndCategoryItIsGiven)
{
    m_instance.showPlainLines();
    const SmartPtr<ScriptedJob> job = makeJob(m_caller);
    cstest::takeLogTexts();
    // Without multi-line mode the line break inside the text comes out as a space. The line
    // carries the category passed in, Friend, and not the Job category of the job's own messages.
    job->log(LogLevel::Warning, LogCategory::Friend, String("first\nsecond"));
    EXPECT_EQ(cstest::takeLogTexts(), Trace{"[CorServices - Warning| Friend]: first second \n"});
    // Below the threshold (Warning) nothing reaches the host.
    job->log(LogLevel::Info, LogCategory::Friend, String("dropped"));
    EXPECT_TRUE(cstest::takeLogTexts().empty());
}

TEST_F(JobTest, UnknownStatesArePrintedAsUnknown)
{
    // 9 lies outside the named states. The lookup still returns a printable text, so it can be
    // streamed, and reports the bad value once to the host.
    EXPECT_STREQ(Job::getStateName(static_cast<Job::State>(9)), "Unknown");
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Invalid job state");
}

TEST_F(JobTest, ACancelRequestIsTakenUpByTheNextSliceWithTheCodeOfItsReason)
{
    for (const auto& c : cstest::kCancelReasons) {
        SCOPED_TRACE(c.reason);
        AsyncResultInternal<int> caller("Test::cancelled");
        AsyncResultInternal<int> child("Test::child");
        // The child is attached to show that the cancel travels down from the caller once the job
        // takes it up.
        caller.addChildAsync(child);
        const SmartPtr<ScriptedJob> job = makeJob(caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
        // The request is merely noted: the job's cancel step hook is called, but the cancel
        // implementation is not, and the caller keeps its state until a slice runs.
        job->cancel(c.reason);
        EXPECT_TRUE(job->isCanceled());
        EXPECT_EQ(job->cancelStepCalls, 1);
        EXPECT_EQ(job->cancelImplCalls, 0);
        EXPECT_TRUE(caller.isAvailable());

        // The slice looks at the cancel before it runs the step. That is why the trace stays empty
        // and the slice count stays at 0, although the job ends Complete.
        runSlice(*job);
        EXPECT_TRUE(job->trace.empty());
        EXPECT_EQ(job->getState(), Job::Complete);
        EXPECT_EQ(job->getCount(), 0u);
        EXPECT_EQ(job->cancelImplCalls, 1);
        EXPECT_TRUE(job->isCanceled());
        EXPECT_TRUE(caller.isCanceled());
        EXPECT_EQ(caller.getError().m_code, c.code);
        EXPECT_EQ(caller.getError().m_message, String("AsyncResult is canceled from performExection"));
        EXPECT_TRUE(child.isCanceled());
    }
}

// A step that leaves its job running and installs no successor would run again at once, for ever, on its worker
// thread (a cancel that lands while a step runs, and the step returns on it). The slice refuses it instead: the
// job fails with its code and an Error line. A step that sees its cancel ends its job with the cancel's code.
TEST_F(JobTest, AStepThatLeavesItsJobRunningWithoutASuccessorFailsTheJob)
{
    m_instance.showPlainLines();
    cstest::takeLogTexts();
    int calls = 0;
    const SmartPtr<ScriptedJob> idle = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    // Bounded so that the slice ends even when the step is run again.
    idle->onA = [&calls](ScriptedJob& self) {
        if (++calls == 3)
            self.setToWaiting(10);
    };
    runSlice(*idle);
    // A single entry shows that the slice stopped after the first run. Had it repeated the step,
    // the trace would hold three entries and the job would be Waiting.
    EXPECT_EQ(idle->trace, Trace{"A"});
    EXPECT_EQ(idle->getState(), Job::Complete);
    ASSERT_TRUE(m_caller.hasFailed());
    EXPECT_EQ(m_caller.getError().m_code, Job::STEP_WITHOUT_PROGRESS);
    const std::vector<std::string> refused = cstest::takeLogTexts();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "[CorServices - Error| Job]: The step ScriptedJob::stepA of Test::operation left its job "
                          "running without a next step: the job fails \n");

    // A second caller is needed because m_caller has already failed in the first half.
    AsyncResultInternal<int> caller("Test::cancelledInStep");
    const SmartPtr<ScriptedJob> canceled = makeJob(caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    canceled->onA = [](ScriptedJob& self) {
        // The request is visible to the step at once, so it can end the job itself. The slice then
        // finds a completed job and has no idle step to refuse, hence the empty log at the end.
        self.cancel(1);
        if (self.isCanceled())
            self.endAsCanceled();
    };
    runSlice(*canceled);
    EXPECT_EQ(canceled->trace, Trace{"A"});
    EXPECT_EQ(canceled->getState(), Job::Complete);
    EXPECT_EQ(canceled->cancelImplCalls, 1);
    EXPECT_TRUE(caller.isCanceled());
    EXPECT_EQ(caller.getError().m_code, Errors::CANCELED);
    EXPECT_TRUE(cstest::takeLogTexts().empty());
}

TEST_F(JobTest, AJobThatIsNotCancelableRunsOnAfterItsCancelIsTakenUp)
{
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, Job::Step(&ScriptedJob::stepA, "ScriptedJob::stepA"));
    // With this flag off, the slice still cancels the caller and calls the cancel implementation,
    // but then goes on to run the step as usual.
    job->cancelable = false;
    job->onA = [](ScriptedJob& self) { self.setToWaiting(50); };
    job->cancel(1);
    runSlice(*job);
    EXPECT_TRUE(m_caller.isCanceled());
    EXPECT_EQ(job->trace, Trace{"A"});
    EXPECT_EQ(job->getState(), Job::Waiting);
    job->onA = [](ScriptedJob& self) { self.succeed(3); };
    runSlice(*job);
    EXPECT_EQ(job->trace, (Trace{"A", "A"}));
    // Still 1 after two slices: the cancel is taken up once and not again by the second slice.
    EXPECT_EQ(job->cancelImplCalls, 1);
    EXPECT_EQ(job->getState(), Job::Complete);
    // The outcome came after the cancel: the caller keeps the cancel.
    EXPECT_TRUE(m_caller.isCanceled());
    // The value is stored all the same; it is the state of the call that the late success cannot
    // change.
    EXPECT_EQ(m_caller.getResult(), 3);
}

TEST_F(JobTest, OutcomeReportsCheckTheirCode)
{
    // The code decides the outcome, not the method called. Reporting success with code 12 fails
    // the call with 12, and reporting an error with code 0 makes it succeed; both mismatches cause
    // one host assert.
    const struct {
        bool reportAsSuccess;
        Errors::ErrorCode code;
        bool succeeded;
        bool reported;
    } cases[] = {
        {true, 0, true, false},
        {false, 12, false, false},
        {true, 12, false, true},
        {false, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AsyncResultInternal<int> caller("Test::outcome");
        const SmartPtr<ScriptedJob> job = makeJob(caller, [&c](ScriptedJob& self) {
            const ErrorDetails details(c.code, "outcome", nullptr, 0);
            if (c.reportAsSuccess)
                self.reportSuccess(details);
            else
                self.reportError(details);
        });
        runSlice(*job);
        EXPECT_EQ(job->getState(), Job::Complete);
        EXPECT_EQ(caller.hasSucceeded(), c.succeeded);
        EXPECT_EQ(caller.getError().m_code, c.code);
        // Taken in every round, so that an assert from one case is not counted in the next.
        const auto asserts = TestHost::instance().takeHostAsserts();
        EXPECT_EQ(asserts.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(asserts[0].message, "Invalid parameter value");
        }
    }
}

TEST_F(JobTest, TheValueIsStoredBeforeTheCallSucceeds)
{
    const SmartPtr<ScriptedJob> job = makeJob(m_caller, [this](ScriptedJob& self) {
        // The job writes directly into the caller's result, so the value 1 can be read while the
        // call has not yet succeeded. The later succeed replaces it with 9.
        self.getCallerResult() = 1;
        EXPECT_EQ(m_caller.getResult(), 1);
        self.succeed(9);
    });
    runSlice(*job);
    EXPECT_TRUE(m_caller.hasSucceeded());
    EXPECT_EQ(m_caller.getResult(), 9);
}

}  // namespace
}  // namespace corservices
