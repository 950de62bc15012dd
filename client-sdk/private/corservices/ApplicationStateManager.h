// The application's state as the host reports it (foreground, background, suspended), with the transitions back
// to the foreground in between: a return from the background re-detects every facade's session link, a return
// from a suspension rebuilds every facade's connection and session upkeep (the resume jobs). While a resume runs
// the state is transitional; the resume job marks it finished and the next state read or transition settles it.
//
// Locks: "stateLock" (1) guards the state for a whole transition; "switchLock" (0x40000000), taken inside it,
// guards the transition-finished mark that the resume jobs set.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResultBatch.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class InstancesManager;

class ApplicationStateManager : public RootObject {
public:
    enum InternalState : std::int32_t {
        Foreground = 0,
        Background = 1,
        Suspended = 2,
        BackgroundToForeground = 3,
        SuspendedToForeground = 4,
        SuspendedToBackground = 5,
    };

    using ResumeBatch = AsyncResultBatch<Facade*, void*>;
    // The same call as a ResumeBatch, as the jobs that complete it hold it.
    using ResumeResult = AsyncResultInternal<Map<Facade*, AsyncResult<void*>>>;

    ApplicationStateManager();
    ApplicationStateManager(const ApplicationStateManager&) = delete;
    ApplicationStateManager& operator=(const ApplicationStateManager&) = delete;

    // The state the host sees: transitional states read as the state they start from.
    PlatformHelper::State getState();
    // Moves to `destination` (a PlatformHelper::State) and makes `result` the transition's outcome, which it also
    // returns: a result completed at once, or the running resume.
    ResumeBatch transitionTo(ResumeBatch& result, InstancesManager& manager, std::int32_t destination);
    // Called by the resume jobs when every facade has finished.
    void markTransitionFinished();

private:
    ResumeBatch transition(InstancesManager& manager, std::int32_t destination);
    // Under "stateLock".
    void settleTransition();
    ResumeBatch succeed(ResumeResult& result);
    ResumeBatch enterBackground(ResumeResult& result);
    ResumeBatch enterSuspended(InstancesManager& manager, ResumeResult& result);
    ResumeBatch resumeFromBackground(InstancesManager& manager);
    ResumeBatch resumeFromSuspended(InstancesManager& manager);
    void recordEventSendingState(InstancesManager& manager);

    JobManager m_jobManager;
    InternalState m_state;
    bool m_transitionCompleted;
    ResumeBatch m_backgroundToForeground;
    ResumeBatch m_suspendedToForeground;
    // Per facade: whether its periodic event sending ran when the application was suspended.
    Map<FacadeInternal*, bool> m_eventPeriodicStates;
    CriticalSection m_stateLock;
    CriticalSection m_switchLock;
};

}  // namespace corservices
