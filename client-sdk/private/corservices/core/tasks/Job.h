// The base of every unit of asynchronous work of the library. A job is a machine of named steps: each step is a
// member function of the concrete job, and each execution slice that the scheduler gives the job runs the current
// step, and the steps that follow it directly, until the job waits (it is queued again after a delay) or reports
// its outcome, which completes the caller's result. A job is shared through SmartPtr<Job>.
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <atomic>
#include <concepts>
#include <cstdint>

namespace corservices {

class AsyncResultBase;
class String;
class StringStream;

class Job : public RefCountedObject {
public:
    // The code of a job failed because a step left it running without naming what follows: run again at once, such
    // a step would hold its worker thread for ever.
    static constexpr Errors::ErrorCode STEP_WITHOUT_PROGRESS = 12;

    enum State : std::int32_t {
        Initial = 0,
        Waiting = 1,
        Ready = 2,
        Running = 3,
        Complete = 4,
    };

    class Step;
    // A step method is a member of the job (of any class derived from Job, virtual ones included) without
    // arguments; the extended form returns the step that follows it.
    using StepMethod = void (Job::*)();
    using StepMethodEx = Step (Job::*)();

    // One step: its method, its title (static text, by convention "JobClass::member") and when it was made and
    // how often it ran. A plain value, copied whole.
    class Step {
    public:
        // The null step: no method, no title.
        Step();
        Step(StepMethod method, const char* description);
        Step(StepMethodEx method, const char* description);
        template <class J>
            requires(std::derived_from<J, Job> && !std::same_as<J, Job>)
        Step(void (J::*method)(), const char* description) : Step(static_cast<StepMethod>(method), description)
        {
        }
        template <class J>
            requires(std::derived_from<J, Job> && !std::same_as<J, Job>)
        Step(Step (J::*method)(), const char* description) : Step(static_cast<StepMethodEx>(method), description)
        {
        }

        bool isNull() const { return m_pStepMethod == nullptr && m_pStepMethodEx == nullptr; }
        const char* getDescription() const { return m_description; }
        // Milliseconds since the step was made.
        std::uint64_t getDuration() const;
        std::uint32_t getCount() const { return m_count; }

        // Runs this step, the job's current one, once. A plain method may install the next step itself; the
        // record is not touched after the method returns.
        void processStep(Job& job);

    private:
        StepMethod m_pStepMethod;
        StepMethodEx m_pStepMethodEx;
        const char* m_description;
        std::uint64_t m_startTime;
        std::uint32_t m_count;
    };

    // The job starts Waiting with `waitDelay` milliseconds; a null first step means "Job::startRequest", which
    // calls the virtual startRequest. `description` is borrowed: the description of the caller's result.
    Job(const char* description, const Step& initialStep, std::uint64_t waitDelay);
    ~Job() override;

    State getState() const { return m_state.load(); }
    std::uint32_t getCount() const { return m_executionCount; }
    std::uint64_t getWaitDelay() const { return m_waitDelay; }
    const char* getDescription() const { return m_description; }
    const Step& getStep() const { return m_step; }
    static const char* getStateName(State state);

    // An illegal transition is logged and reported, and made all the same.
    void setState(State newState);
    void setToReady() { setState(Ready); }
    void setToRunning() { setState(Running); }
    void setToComplete() { setState(Complete); }
    void setToWaiting(std::uint64_t delayMilliseconds);
    void setStep(const Step& step)
    {
        m_step = step;
        ++m_stepChanges;
    }
    template <class J>
    void setStep(void (J::*method)(), const char* description)
    {
        setStep(Step(method, description));
    }

    // One execution slice; the scheduler calls it with the job Running. A step that leaves the job Running must
    // install the step that follows; one that does neither is refused: the job fails, with an Error line.
    void performExecution();
    // A cancel request from any thread, taken up by the next execution. Reason 1: cancelled by the caller or the
    // library's release; 2: cancelled because the library resumed from its suspended mode.
    void cancel(int reason);
    // From the request on, also after the execution that took it up.
    bool isCanceled() const;
    // Set by Scheduler::wakeUpJob, taken by the scheduler when the job next waits: that wait ends at once.
    void setWakeUpRequested(bool requested) { m_wakeUpRequested.store(requested); }
    bool takeWakeUpRequest() { return m_wakeUpRequested.exchange(false); }

    // The call (its shared state) that the job's waiting step polls, from the start of the wait until the step has
    // seen it finish. The call's completion marks the wait (wakeUpAwaiting), and a marked wait ends at once, so the
    // job goes on as soon as its call has finished instead of at its next poll. Only the call awaited marks it, and
    // only until the wait ends: no completion can cut short a wait the job makes later.
    void beginAwait(const void* call) { m_awaitedCall.store(reinterpret_cast<std::uintptr_t>(call)); }
    void endAwait() { m_awaitedCall.store(0); }
    // Any thread, once `call` has finished: true when the job was waiting on it (the wait is marked now).
    bool wakeUpAwaiting(const void* call)
    {
        std::uintptr_t awaited = reinterpret_cast<std::uintptr_t>(call);
        return m_awaitedCall.compare_exchange_strong(awaited, awaited | kAwaitWokenUp);
    }
    bool isAwaitWokenUp() const { return (m_awaitedCall.load() & kAwaitWokenUp) != 0; }

    // The outcome: completes the caller's result (unless it was cancelled) and the job.
    void reportSuccess(const ErrorDetails& errorDetails);
    void reportError(const ErrorDetails& errorDetails);

    // What the caller's result reports of the calls below it.
    std::uint32_t getCallerRetryCount();
    bool isCallerDelayed();

    // Writes one line of the library's log at this source position.
    virtual void log(LogLevel::Enum level, LogCategory::Enum category, const String& text);
    // Called by the REST wait steps before they report a failed call, with the title of the step that was to run.
    virtual void onError(const String& stepTitle, const ErrorDetails& error);
    virtual AsyncResultBase& getCallerAsync() = 0;

protected:
    // The work of the default first step.
    virtual void startRequest();
    // For a step that finds the job cancelled: takes up the cancel request at once, as the next execution would,
    // and ends the job.
    void endCanceled();
    // Runs on the cancelling thread, at once; state shared with the steps needs a lock of the job's own.
    virtual void cancelStep();
    // Runs as the call ends: before the outcome completes the caller's result, and at once on the thread that
    // asks for a cancel (before cancelStep). What the call leaves behind outside the job (a cached view its change
    // made stale) is settled here, so a caller that saw the call end finds it settled. It may run twice.
    virtual void beforeEnd();
    // Runs at the first execution after a cancel request; cancels the calls the job started or waits on.
    virtual void cancelImpl();
    // A job that answers false keeps running its steps after a cancel request.
    virtual bool isCancelable() const;

private:
    void reportOutcome(const ErrorDetails& errorDetails);
    // Cancels the job's own calls and completes the caller's result with the cancel code, once per request.
    void takeUpCancelRequest();
    void refuseStepWithoutProgress(const char* stepTitle);
    static void checkStateTransition(State from, State to);

    friend StringStream& operator<<(StringStream& stream, const Job& job);

    // The mark of m_awaitedCall: call states are aligned, so their lowest address bit is free.
    static constexpr std::uintptr_t kAwaitWokenUp = 1;

    const char* const m_description;
    std::atomic<State> m_state;
    std::uint32_t m_executionCount;
    std::uint64_t m_waitDelay;
    Step m_step;
    // Raised by every setStep: tells a step that installed its successor from one that did nothing.
    std::uint64_t m_stepChanges;
    std::atomic<std::int32_t> m_cancelReason;
    std::atomic<bool> m_cancelRequested;
    std::atomic<bool> m_canceled;
    std::atomic<bool> m_wakeUpRequested;
    std::atomic<std::uintptr_t> m_awaitedCall;
};

// Six lines: "Job: ", the state, the execution count, the current step's title, age and count.
StringStream& operator<<(StringStream& stream, const Job& job);

}  // namespace corservices
