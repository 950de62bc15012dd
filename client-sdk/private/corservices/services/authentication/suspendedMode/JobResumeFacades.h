// What the two resume jobs share: the facades of the instance, one result per facade, the step that waits for
// every one of them (checking every 10 ms), and the end of the resume: the state manager is told the transition
// finished and the job succeeds with the batch of the results, keyed by each facade's Facade. Each job says what
// follows the wait (allFacadesFinished).
#pragma once

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobSequence.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class Facade;
class FacadeInternal;

class JobResumeFacades : public JobSequence<Map<Facade*, AsyncResult<void*>>> {
public:
    using Batch = Map<Facade*, AsyncResult<void*>>;
    static constexpr std::uint64_t kStepWaitMilliseconds = 10;

protected:
    JobResumeFacades(AsyncResultInternal<Batch>& result, const Vector<SmartPtr<FacadeInternal>>& facades,
                     const Job::Step& firstStep, const char* waitStepName);

    // The facades with one result each; a null entry is skipped with its warning.
    Vector<SmartPtr<FacadeInternal>> m_facades;
    Vector<std::pair<FacadeInternal*, AsyncResultInternal<void*>>> m_results;

    // Starts waiting, after 10 ms, for every result.
    void waitForFacades();
    // Every facade's result has finished.
    virtual void allFacadesFinished() = 0;
    // Tells the state manager the transition finished and succeeds with the batch.
    void finishResume();

private:
    void waitSingleFacade();

    const char* m_waitStepName;
};

}  // namespace corservices
