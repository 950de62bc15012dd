// The state table of the application's transitions.
#include "corservices/ApplicationStateManager.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/FacadesManager.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/tasks/Scheduler.h"
#include "corservices/services/authentication/suspendedMode/JobResumeFocusMaster.h"
#include "corservices/services/authentication/suspendedMode/JobResumeFromSuspended.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint16_t kResumeJobs = 6;
// The cancel reason of the jobs a resume from suspension interrupts (their calls end with 0xFFFD).
constexpr int kCancelledByResume = 2;

// Warnings of the transitions also go to the remote log of the first facade, the instance's own voice.
void warn(InstancesManager& manager, const String& text)
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, text);
    // The facade is looked up afresh for each warning. While the manager has none, the text goes
    // to the local log alone.
    const SmartPtr<FacadeInternal> facade = manager.getFacadesManager().getFirstFacadeInternal();
    if (facade.isValid())
        RemoteLoggerHelper::sendIfEnabled(*facade, LogLevel::Warning, LogCategory::Core, text);
}

}  // namespace

// Starts settled in Foreground with no completion pending. m_stateLock covers m_state and the two
// stored resume batches, m_switchLock only the completion mark. Where both are held, m_stateLock
// is taken first, and new code must keep that order. The two batches wrap results that were never
// launched until the first resume replaces them.
ApplicationStateManager::ApplicationStateManager()
    : m_jobManager(kResumeJobs, "ApplicationStateManager"),
      m_state(Foreground),
      m_transitionCompleted(false),
      m_backgroundToForeground(ResumeResult("ApplicationStateManager::m_backgroundToForeground")),
      m_suspendedToForeground(ResumeResult("ApplicationStateManager::m_suspendedToForeground")),
      m_stateLock("stateLock", LockLevels::Session),
      m_switchLock("switchLock", LockLevels::Innermost)
{
}

// Not a pure read: it first applies a completion that markTransitionFinished() left behind. A
// resume under way reports the state it is leaving. After Suspended and a request for Foreground,
// the answer stays Suspended until the resume is marked finished, and the next call then gives
// Foreground.
PlatformHelper::State ApplicationStateManager::getState()
{
    ScopedCS hold(m_stateLock);
    settleTransition();
    switch (m_state) {
    case Foreground:
        return PlatformHelper::Foreground;
    case Background:
    case BackgroundToForeground:
        return PlatformHelper::Background;
    case Suspended:
    case SuspendedToForeground:
    case SuspendedToBackground:
        return PlatformHelper::Suspended;
    }
    // Reached only when m_state holds none of the listed values. The value is reported and m_state
    // is left as it is; the reset to Foreground is done by transition().
    CORSERVICES_CHECK(false, String::formatText("CorServicesSDKState is unknown/corrupted: %d", m_state).getUtf8(),
                      "false");
    return PlatformHelper::Foreground;
}

// Leaves m_state untouched and takes only m_switchLock, so it need not wait for a thread that is
// inside transition() with m_stateLock held. The new state appears at the next getState() or
// transition().
void ApplicationStateManager::markTransitionFinished()
{
    ScopedCS hold(m_switchLock);
    m_transitionCompleted = true;
}

// The caller must hold m_stateLock, because m_state is written here under m_switchLock alone.
void ApplicationStateManager::settleTransition()
{
    ScopedCS hold(m_switchLock);
    if (!m_transitionCompleted)
        return;
    if (m_state == BackgroundToForeground || m_state == SuspendedToForeground)
        m_state = Foreground;
    else if (m_state == SuspendedToBackground)
        m_state = Background;
    // The mark is used up in the settled states too. One that is found while m_state is already
    // Background changes nothing and does not linger for a later resume.
    m_transitionCompleted = false;
}

// The batch is handed out twice, through the parameter and as the return value. The parameter is
// assigned after transition() has released m_stateLock.
ApplicationStateManager::ResumeBatch ApplicationStateManager::transitionTo(ResumeBatch& result,
                                                                          InstancesManager& manager,
                                                                          std::int32_t destination)
{
    result = transition(manager, destination);
    return result;
}

ApplicationStateManager::ResumeBatch ApplicationStateManager::transition(InstancesManager& manager,
                                                                        std::int32_t destination)
{
    ResumeResult result("corservices::ApplicationStateManager::transitionTo");
    ScopedCS hold(m_stateLock);
    // Must come before any look at m_state. Otherwise a request for Background after a finished
    // resume would still find BackgroundToForeground and cancel a result that is already done,
    // instead of simply leaving Foreground.
    settleTransition();
    // The range test relies on Foreground being the lowest and Suspended the highest destination
    // value. A destination added outside these bounds would be refused here.
    if (destination < PlatformHelper::Foreground || destination > PlatformHelper::Suspended) {
        const String text = String::formatText("Destination state is not valid: %d", destination);
        CORSERVICES_CHECK(false, text.getUtf8(), "false");
        result.setToComplete(ErrorDetails(8, text, CORSERVICES_HERE));
        return ResumeBatch(result);
    }
    // Suspension is accepted from every other state, running resumes included, so the in-between
    // cases below only ever see Foreground or Background.
    if (destination == PlatformHelper::Suspended && m_state != Suspended)
        return enterSuspended(manager, result);

    switch (m_state) {
    case Foreground:
        if (destination == PlatformHelper::Background)
            return enterBackground(result);
        warn(manager, "Previous transition already led to Foreground  (Current state : Foreground). New call to "
                      "transitionTo(Foreground) has no effect.");
        return succeed(result);
    case Background:
        if (destination == PlatformHelper::Foreground)
            return resumeFromBackground(manager);
        warn(manager, "Previous transition already led to Background  (Current state : Background). New call to "
                      "transitionTo(Background) has no effect.");
        return succeed(result);
    case Suspended:
        if (destination == PlatformHelper::Foreground)
            return resumeFromSuspended(manager);
        if (destination == PlatformHelper::Background) {
            // A suspended SDK has to start its resume with a request for Foreground. The refusal
            // leaves m_state at Suspended; once that resume is running, Background is accepted.
            result.setToComplete(ErrorDetails(7, "Transition to Foreground is required", CORSERVICES_HERE));
            return ResumeBatch(result);
        }
        warn(manager, "Previous transition already led to Suspended (Current state : Suspended). New call to "
                      "transitionTo(Suspended) has no effect.");
        return succeed(result);
    case BackgroundToForeground:
        if (destination == PlatformHelper::Foreground) {
            warn(manager, "Transition Background -> Foreground already processing. Return the AsyncResult of the "
                          "previous transition");
            return m_backgroundToForeground;
        }
        // Whoever holds the earlier batch sees it cancelled, while this caller gets a new result
        // that is already complete.
        m_backgroundToForeground.cancel();
        return enterBackground(result);
    case SuspendedToForeground:
        if (destination == PlatformHelper::Foreground) {
            warn(manager, "Transition Suspended -> Foreground already processing. Return the AsyncResult of the "
                          "previous transition");
            return m_suspendedToForeground;
        }
        // The running resume is not cancelled, only its end state changes. Suspended, then
        // Foreground, then Background gives SuspendedToBackground, which settles to Background
        // when the same job is marked finished.
        m_state = SuspendedToBackground;
        return m_suspendedToForeground;
    case SuspendedToBackground:
        if (destination == PlatformHelper::Foreground) {
            // The reverse switch: the job goes on and will settle to Foreground again.
            m_state = SuspendedToForeground;
            return m_suspendedToForeground;
        }
        warn(manager, "Previous transition already leads to Background (Current state : Suspended). New call to "
                      "transitionTo(Background) has no effect.");
        return m_suspendedToForeground;
    }
    // Only an unlisted m_state gets here. This call fails, but the reset lets the next one start
    // from a known state.
    result.setToComplete(ErrorDetails(
        7, "CorServices SDK is currently in an unknown/corrupted state. Reset the state to Foreground", CORSERVICES_HERE));
    m_state = Foreground;
    return ResumeBatch(result);
}

ApplicationStateManager::ResumeBatch ApplicationStateManager::succeed(ResumeResult& result)
{
    result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
    return ResumeBatch(result);
}

ApplicationStateManager::ResumeBatch ApplicationStateManager::enterBackground(ResumeResult& result)
{
    m_state = Background;
    return succeed(result);
}

// Completes at once, without a job. The sending states are recorded here because
// resumeFromSuspended() hands them to its job.
ApplicationStateManager::ResumeBatch ApplicationStateManager::enterSuspended(InstancesManager& manager,
                                                                            ResumeResult& result)
{
    manager.resetSuspendChrono();
    manager.getScheduler().suspend();
    recordEventSendingState(manager);
    m_state = Suspended;
    return succeed(result);
}

void ApplicationStateManager::recordEventSendingState(InstancesManager& manager)
{
    // A suspension during the resume from the previous one keeps what that one recorded.
    if (m_suspendedToForeground.isProcessing())
        return;
    // Emptied first so that facades no longer listed drop out. The keys are plain addresses and do
    // not keep a facade alive.
    m_eventPeriodicStates.clear();
    for (const SmartPtr<FacadeInternal>& facade : manager.getFacadesManager().getFacades())
        m_eventPeriodicStates[facade.getPtr()] = facade->isEventPeriodicSendingRunning();
}

ApplicationStateManager::ResumeBatch ApplicationStateManager::resumeFromBackground(InstancesManager& manager)
{
    const Vector<SmartPtr<FacadeInternal>> facades = manager.getFacadesManager().getFacades();
    warn(manager, "CorServices SDK resuming from background mode.");
    ResumeResult result("ApplicationStateManager::m_backgroundToForeground");
    m_jobManager.launch(result,
                        SmartPtr<Job>(newObject<JobResumeFocusMaster>(CORSERVICES_HERE, result, facades)));
    m_backgroundToForeground = ResumeBatch(result);
    // Setting the state after the launch is fine because transition() still holds m_stateLock: a
    // completion marked meanwhile waits for the next settleTransition(), which then finds
    // BackgroundToForeground.
    m_state = BackgroundToForeground;
    return m_backgroundToForeground;
}

ApplicationStateManager::ResumeBatch ApplicationStateManager::resumeFromSuspended(InstancesManager& manager)
{
    Scheduler& scheduler = manager.getScheduler();
    // Cancelled before the scheduler resumes, so the interrupted jobs do not start running again
    // first.
    scheduler.cancelAll(kCancelledByResume);
    scheduler.resume();
    const std::uint64_t suspended = manager.getSuspendedTime();
    // The time is in nanoseconds: 5000000000 / 1000000 / 1000 logs 5 seconds. The job below
    // receives the undivided value.
    warn(manager, String::formatText("CorServices SDK resuming from suspended mode. Suspend lasted %llu seconds.",
                                     static_cast<unsigned long long>(suspended / 1000000u / 1000u)));
    ResumeResult result("ApplicationStateManager::m_suspendedToForeground");
    m_jobManager.launch(result, SmartPtr<Job>(newObject<JobResumeFromSuspended>(
                                    CORSERVICES_HERE, result, manager.getFacadesManager().getFacades(), suspended,
                                    m_eventPeriodicStates)));
    // Kept so that later requests during this resume can return the same batch, and so that
    // recordEventSendingState() can tell it is still processing.
    m_suspendedToForeground = ResumeBatch(result);
    m_state = SuspendedToForeground;
    return m_suspendedToForeground;
}

}  // namespace corservices
