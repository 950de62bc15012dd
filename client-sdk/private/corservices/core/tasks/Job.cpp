// Steps, state transitions, execution slices, cancellation and the outcome of a job.
#include "corservices/core/tasks/Job.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/tasks/AsyncResultBase.h>

namespace corservices {

namespace {

// Drives a job slice by slice: performExecution takes up a pending cancel, then runs the current
// step in a loop until a step has moved the state away from Running. Results leave through
// reportSuccess or reportError, which meet in reportOutcome. Cancelling has two halves: cancel
// leaves a reason and a flag from the calling thread, and the executing thread later turns them
// into the cancelled result in takeUpCancelRequest. The state and the cancel flags are atomic,
// while the step, its change counter and the execution count are plain fields that no lock here
// guards.
constexpr int kCancelReasonResume = 2;

// Indexed by the numeric value of Job::State, so the order must follow the enum: Running is 3 and
// reads the fourth entry.
constexpr const char* kJobStateNames[] = {"Initial", "Waiting", "Ready", "Running", "Complete"};

struct Transition {
    Job::State from;
    Job::State to;
};

// Every legal transition; any other one is reported.
constexpr Transition kLegalTransitions[] = {
    {Job::Initial, Job::Waiting},  {Job::Initial, Job::Ready},    {Job::Waiting, Job::Waiting},
    {Job::Waiting, Job::Ready},    {Job::Ready, Job::Waiting},    {Job::Ready, Job::Running},
    {Job::Ready, Job::Complete},   {Job::Running, Job::Waiting},  {Job::Running, Job::Complete},
};

}  // namespace

Job::Step::Step() : m_pStepMethod(nullptr), m_pStepMethodEx(nullptr), m_description(nullptr), m_startTime(0), m_count(0)
{
}

Job::Step::Step(StepMethod method, const char* description)
    : m_pStepMethod(method),
      m_pStepMethodEx(nullptr),
      m_description(description),
      m_startTime(ClockSteady::getTimeMilli()),
      m_count(0)
{
}

Job::Step::Step(StepMethodEx method, const char* description)
    : m_pStepMethod(nullptr),
      m_pStepMethodEx(method),
      m_description(description),
      m_startTime(ClockSteady::getTimeMilli()),
      m_count(0)
{
}

std::uint64_t Job::Step::getDuration() const
{
    // The null step has start time 0, so for it this is the whole clock reading, not an age.
    return ClockSteady::getTimeMilli() - m_startTime;
}

void Job::Step::processStep(Job& job)
{
    CORSERVICES_CHECK(!isNull(), "Missing requirement", "m_pStepMethod != 0 || m_pStepMethodEx != 0");
    // A job without a step could never leave Running: it ends as failed rather than spinning.
    if (isNull()) {
        job.reportError(ErrorDetails(Errors::NOT_SET, "Job has no step to run", CORSERVICES_HERE));
        return;
    }
    // Counted before the call, because this object is the job's own m_step and a method that calls
    // setStep overwrites it: counting afterwards would add to the successor.
    ++m_count;
    if (m_pStepMethodEx) {
        // Installing the returned step always raises the change counter. A step that returns
        // itself therefore runs again at once while the job is Running, and one that returns the
        // null step makes the next pass fail with NOT_SET.
        const Step next = (job.*m_pStepMethodEx)();
        job.setStep(next);
        return;
    }
    (job.*m_pStepMethod)();
}

Job::Job(const char* description, const Step& initialStep, std::uint64_t waitDelay)
    : m_description(description),
      m_state(Initial),
      m_executionCount(0),
      m_waitDelay(0),
      m_stepChanges(0),
      m_cancelReason(0),
      m_cancelRequested(false),
      m_canceled(false),
      m_wakeUpRequested(false),
      m_awaitedCall(0)
{
    setToWaiting(waitDelay);
    setStep(initialStep.isNull() ? Step(&Job::startRequest, "Job::startRequest") : initialStep);
}

Job::~Job() = default;

const char* Job::getStateName(State state)
{
    if (state >= Initial && state <= Complete)
        return kJobStateNames[state];
    CORSERVICES_CHECK(false, "Invalid job state", "false");
    return "Unknown";
}

void Job::checkStateTransition(State from, State to)
{
    // Waiting to Waiting is listed, so a waiting job may be given a new delay; Running to Ready is
    // not, so a running job has to pass through Waiting first.
    for (const Transition& legal : kLegalTransitions) {
        if (legal.from == from && legal.to == to)
            return;
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Job,
                    "Illegal job state transition from " << getStateName(from) << " to " << getStateName(to));
    CORSERVICES_CHECK(false, "Illegal job state transition", "false");
}

void Job::setState(State newState)
{
    checkStateTransition(m_state.load(), newState);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Job,
                    "Transitioning to " << getStateName(newState) << ": " << *this);
    m_state.store(newState);
}

void Job::setToWaiting(std::uint64_t delayMilliseconds)
{
    setState(Waiting);
    m_waitDelay = delayMilliseconds;
}

void Job::performExecution()
{
    if (m_executionCount == 0)
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Job, "Processing Job: " << *this);
    // A refusal left by an earlier slice, or by other work of this thread, is not about what this slice reads.
    takeJsonBudgetRefusal();
    takeUpCancelRequest();
    // m_canceled stays set after the request is consumed, so each later slice asks again: a job
    // that went on because isCancelable answered false ends here, before running a step, once it
    // answers true.
    if (m_canceled.load() && isCancelable()) {
        reportError(ErrorDetails(Errors::CANCELED, "AsyncResult is canceled (NEW)", nullptr, ErrorDetails::NO_LINE));
        CORSERVICES_CHECK(getState() != Running, "Design", "getState() != Job::Running");
        return;
    }
    while (getState() == Running) {
        // Counter and title are read before the step runs, since the step may replace m_step. With
        // the job still Running, a counter that was 5 and is still 5 means no successor, and the
        // job fails; a setStep makes it 6 and the loop goes on.
        const std::uint64_t stepChanges = m_stepChanges;
        const char* const stepTitle = m_step.getDescription();
        m_step.processStep(*this);
        if (getState() == Running && m_stepChanges == stepChanges)
            refuseStepWithoutProgress(stepTitle);
    }
    CORSERVICES_CHECK(getState() != Running, "Design", "getState() != Job::Running");
    // Counts slices, not steps: three steps run in a row add one.
    ++m_executionCount;
}

void Job::takeUpCancelRequest()
{
    // The acquire pairs with the release store in cancel, so a thread that sees the request also
    // sees the reason stored before it.
    if (!m_cancelRequested.load(std::memory_order_acquire))
        return;
    cancelImpl();
    // Set before the request flag is cleared, so that isCanceled, which reads the two flags in the
    // opposite order, finds at least one of them true throughout the hand-over.
    m_canceled.store(true);
    m_cancelRequested.store(false);
    AsyncResultBase& caller = getCallerAsync();
    // A caller's result that already reads as cancelled keeps its code; otherwise reason 2 gives
    // CANCELED_BY_RESUME and any other value CANCELED. The children are cancelled in both cases.
    if (!caller.isCanceled()) {
        const Errors::ErrorCode code =
            m_cancelReason.load() == kCancelReasonResume ? Errors::CANCELED_BY_RESUME : Errors::CANCELED;
        caller.setToComplete(
            ErrorDetails(code, "AsyncResult is canceled from performExection", nullptr, ErrorDetails::NO_LINE));
    }
    caller.cancelChildren();
}

// Does not ask isCancelable: a step that calls this ends the job even when performExecution would
// have let it go on.
void Job::endCanceled()
{
    takeUpCancelRequest();
    reportError(ErrorDetails(Errors::CANCELED, "AsyncResult is canceled (NEW)", nullptr, ErrorDetails::NO_LINE));
}

void Job::refuseStepWithoutProgress(const char* stepTitle)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Job,
                    "The step " << (stepTitle ? stepTitle : "") << " of " << (m_description ? m_description : "")
                                << " left its job running without a next step: the job fails");
    reportError(ErrorDetails(STEP_WITHOUT_PROGRESS, "A step of the job made no progress", CORSERVICES_HERE));
}

void Job::cancel(int reason)
{
    // The reason goes in before the flag that publishes it. The job's state is left alone here,
    // and a second cancel before the next execution replaces the reason.
    m_cancelReason.store(reason);
    m_cancelRequested.store(true, std::memory_order_release);
    beforeEnd();
    cancelStep();
}

bool Job::isCanceled() const
{
    return m_cancelRequested.load() || m_canceled.load();
}

void Job::reportSuccess(const ErrorDetails& errorDetails)
{
    CORSERVICES_CHECK(errorDetails.m_code == Errors::SUCCESS, "Invalid parameter value",
                      "errorDetails.m_code == Errors::SUCCESS");
    reportOutcome(errorDetails);
}

// The refusal mark is taken only for a bad reply, and performExecution clears it at the start of a
// slice, so an older refusal cannot turn this error into REPLY_TOO_LARGE. The replacement keeps
// the file and line of the original error.
void Job::reportError(const ErrorDetails& errorDetails)
{
    CORSERVICES_CHECK(errorDetails.m_code != Errors::SUCCESS, "Invalid parameter value",
                      "errorDetails.m_code != Errors::SUCCESS");
    // Every job reads its reply itself and calls a text it cannot read a bad reply; one its parse refused for
    // its size gets the result of its own, which tells the host that asking again will not help.
    if (errorDetails.m_code == LibraryErrors::kBadReply && takeJsonBudgetRefusal()) {
        reportOutcome(ErrorDetails(Errors::REPLY_TOO_LARGE,
                                   String::formatText("Reply too large: its JSON holds more than %u values",
                                                      static_cast<unsigned>(JsonMaxNodesPerParse)),
                                   errorDetails.m_file, errorDetails.m_line));
        return;
    }
    reportOutcome(errorDetails);
}

void Job::reportOutcome(const ErrorDetails& errorDetails)
{
    // The order matters: beforeEnd settles outside state before a waiter can see the result, and
    // the job turns Complete last, so the result may be final while the job still reads Running. A
    // second report would attempt Complete to Complete, which the transition table does not list.
    beforeEnd();
    getCallerAsync().setToComplete(errorDetails);
    setToComplete();
}

std::uint32_t Job::getCallerRetryCount()
{
    return getCallerAsync().getRetryCount();
}

bool Job::isCallerDelayed()
{
    return getCallerAsync().isDelayed();
}

void Job::log(LogLevel::Enum level, LogCategory::Enum category, const String& text)
{
    CORSERVICES_LOG(level, category, text);
}

void Job::onError(const String&, const ErrorDetails&) {}

// A job that starts with the null step and does not override this changes neither state nor step,
// so its first slice fails with STEP_WITHOUT_PROGRESS.
void Job::startRequest() {}

void Job::cancelStep() {}

void Job::beforeEnd() {}

// The base version only logs; takeUpCancelRequest calls it before the caller's result is
// completed, so an override runs while that result may still be open.
void Job::cancelImpl()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Job, "Canceling Job (impl)" << m_description);
}

bool Job::isCancelable() const
{
    return true;
}

StringStream& operator<<(StringStream& stream, const Job& job)
{
    stream << "Job" << ": " << endl;
    stream << "State" << ": " << Job::getStateName(job.getState()) << endl;
    stream << "Count" << ": " << dec << job.m_executionCount << endl;
    stream << "Step Title" << ": " << job.m_step.getDescription() << endl;
    stream << "Step Duration" << ": " << dec << job.m_step.getDuration() << endl;
    stream << "Step Count" << ": " << dec << job.m_step.getCount() << endl;
    return stream;
}

}  // namespace corservices
