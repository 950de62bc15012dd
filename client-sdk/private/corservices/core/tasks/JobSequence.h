// The job level that lets a step wait for another call (a sub-job, an HTTP request) and name the step that runs
// once that call has finished. The wait never blocks: the waiting step checks the call and leaves the job Waiting
// in between, for at most 50 ms: the call's completion ends the wait at once (Job::beginAwait), so the next step
// runs as soon as the call has finished. While it waits, the awaited call is a child of the caller's result, so
// cancelling the caller reaches it.
#pragma once

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/tasks/JobAsync.h"

namespace corservices {

template <class T>
class JobSequence : public JobAsync<T> {
public:
    static constexpr std::uint64_t kPollMilliseconds = 50;

    JobSequence(AsyncResultInternal<T>& callerResult, const Job::Step& firstStep, std::uint64_t waitDelay)
        : JobAsync<T>(callerResult, firstStep, waitDelay)
    {
    }
    ~JobSequence() override = default;

protected:
    // Called as the last action of a step. A call that has already finished makes `nextStep` current at once;
    // otherwise the call becomes a child of the caller's result and the waiting step becomes current.
    void waitAsync(AsyncResultBase& asyncPending, const Job::Step& nextStep)
    {
        CORSERVICES_CHECK(!asyncPending.isAvailable(), "Design expectation", "!asyncPending.isAvailable()");
        if (asyncPending.hasFailed() || asyncPending.hasSucceeded()) {
            this->setStep(nextStep);
            return;
        }
        this->getCallerAsync().addChildAsync(asyncPending);
        awaitCall(asyncPending);
        m_pendingResult = asyncPending;
        setNextStep(nextStep);
        this->setStep(Job::Step(static_cast<void (JobSequence::*)()>(&JobSequence::waitAsync),
                                "JobSequence<T>::waitAsync"));
    }

    template <class J>
    void waitAsync(AsyncResultBase& asyncPending, void (J::*nextMethod)(), const char* nextTitle)
    {
        waitAsync(asyncPending, Job::Step(nextMethod, nextTitle));
    }

    // The waiting step: once the awaited call has finished, its successor becomes current and the call stops
    // being a child of the caller's result; until then the job waits up to 50 ms at a time.
    void waitAsync()
    {
        if (!m_pendingResult.hasFailed() && !m_pendingResult.hasSucceeded()) {
            this->setToWaiting(kPollMilliseconds);
            return;
        }
        this->endAwait();
        goToNextStep();
        this->getCallerAsync().removeChildAsync(m_pendingResult);
    }

    // The call that the waiting step polls from now on (a child of the caller's result already).
    void awaitCall(const AsyncResultBase& call) { call.beAwaitedBy(*this); }
    void setNextStep(const Job::Step& step) { m_nextStep = step; }
    void goToNextStep() { this->setStep(m_nextStep); }
    // The title of the saved step; null while none has been saved.
    const char* getNextStepName() const { return m_nextStep.getDescription(); }

private:
    Job::Step m_nextStep;
    AsyncResultBase m_pendingResult;
};

}  // namespace corservices
