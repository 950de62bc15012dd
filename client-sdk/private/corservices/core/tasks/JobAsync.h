// The job level that ties a job to the typed result of the operation that made it: it keeps the job's copy of the
// caller's result, through which the job stores the value and completes the call.
#pragma once

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/Job.h"

namespace corservices {

template <class T>
class JobAsync : public Job {
public:
    // The job is named after the caller's result (its description) and starts Waiting with `waitDelay`.
    JobAsync(AsyncResultInternal<T>& callerResult, const Job::Step& firstStep, std::uint64_t waitDelay)
        : Job(callerResult.getDescription(), firstStep, waitDelay), m_callerResult(callerResult)
    {
    }
    ~JobAsync() override = default;

    AsyncResultBase& getCallerAsync() override { return m_callerResult; }
    T& getCallerResult() { return m_callerResult.getResult(); }
    void setCallerResult(const T& value) { m_callerResult.setResult(value); }

    using Job::reportSuccess;
    // Stores the value, then completes the call: a thread that sees the call succeed reads this value.
    void reportSuccess(const ErrorDetails& errorDetails, const T& value)
    {
        setCallerResult(value);
        Job::reportSuccess(errorDetails);
    }

protected:
    AsyncResultInternal<T> m_callerResult;
};

}  // namespace corservices
