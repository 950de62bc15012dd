// The scheduler's queues, dispatch passes, cancel-all and shutdown.
#include "corservices/core/tasks/Scheduler.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/Helper.h"
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/locks/CurrentThreadId.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/Job.h"
#include "corservices/core/tasks/SchedulerIdleThread.h"
#include "corservices/core/tasks/SchedulerJobState.h"
#include "corservices/core/tasks/SchedulerThread.h"
#include "corservices/core/threads/TimedWait.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint32_t kMaximumExecutionLockRecursion = 21;
constexpr std::uint64_t kLongDelayMilliseconds = 1000;
constexpr std::uint64_t kShutdownPollMilliseconds = 100;
// The longest finite wait: one less than the value that waits without limit.
constexpr std::uint64_t kLongestWaitMilliseconds = WaitWithoutLimit - 1;

}  // namespace

Scheduler::Scheduler(std::uint8_t executionLockLevel)
    : m_hasCurrentJob(false),
      m_workerThread(nullptr),
      m_wakeUpEvent("SchedulerWakeUpEvent"),
      m_executionLock("Execution Lock", executionLockLevel),
      m_queueLock("Queue Lock", LockLevels::Queue),
      m_dispatchedOnce(false),
      m_processingEnabled(true),
      m_shuttingDown(false)
{
    m_executionLock.setMaximumLockRecursion(kMaximumExecutionLockRecursion);
    m_workerThread = newObject<SchedulerThread>(CORSERVICES_HERE, *this);
    if (m_workerThread)
        m_workerThread->start(1);
}

Scheduler::~Scheduler()
{
    shutdown();
    if (m_workerThread && m_workerThread->isRunning())
        m_workerThread->stop();
    deleteObject(m_workerThread, CORSERVICES_HERE);
}

void Scheduler::queue(Job& job)
{
    CORSERVICES_CHECK(!m_shuttingDown.load(), "No job shall be queued while uninitializing is started.",
                      "!m_shuttingDown");
    queueJob(job, "QUEUING");
}

void Scheduler::wakeUpJob(Job& job)
{
    ScopedCS hold(m_queueLock);
    job.setWakeUpRequested(true);
    if (m_timedQueue.makeDue(job))
        job.setWakeUpRequested(false);
    m_wakeUpEvent.set();
}

void Scheduler::endStartDelay(Job& job)
{
    ScopedCS hold(m_queueLock);
    if (m_timedQueue.endStartDelay(job, kLongestStartDelayMilliseconds))
        m_wakeUpEvent.set();
}

void Scheduler::queueJob(Job& job, const char* text)
{
    logJobState(job, text);
    ScopedCS hold(m_queueLock);
    switch (job.getState()) {
    case Job::Initial:
        job.setToReady();
        m_readyQueue.push_back(SmartPtr<Job>(&job));
        break;
    case Job::Ready:
        m_readyQueue.push_back(SmartPtr<Job>(&job));
        break;
    case Job::Waiting:
        m_timedQueue.push(job);
        break;
    default:
        CORSERVICES_CHECK(false, "Invalid Job State", "false");
        break;
    }
    m_wakeUpEvent.set();
}

void Scheduler::dispatch(std::uint64_t milliseconds, bool waitForEvents)
{
    std::uint64_t sincePrevious = 0;
    {
        ScopedCS hold(m_queueLock);
        if (m_dispatchedOnce)
            sincePrevious = ClockSteady::getMilliFromNano(m_dispatchChrono.getElapsed());
    }
    if (sincePrevious > kLongDelayMilliseconds) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Scheduler,
                        "A long delay has been observed between two calls to Scheduler::dispatch ("
                            << sincePrevious << " ms)");
    }
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (instance)
        instance->updateAndCheckSchedulerTimers();
    else
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Scheduler, "Error while updating scheduler timers");
    if (m_processingEnabled.load()) {
        const std::uint64_t now = ClockSteady::getTimeMilli();
        std::uint64_t deadline = 0;
        if (milliseconds != kNoLimit)
            deadline = milliseconds > kNoLimit - now ? kNoLimit - 1 : now + milliseconds;
        for (;;) {
            dispatchJobs(deadline);
            if (!waitForEvents)
                break;
            const std::uint64_t remaining = timeToDeadline(deadline);
            if (remaining == 0)
                break;
            waitForWakeUp(remaining);
            if (isDeadlineReached(deadline))
                break;
        }
    }
    ScopedCS hold(m_queueLock);
    m_dispatchChrono.resetState();
    m_dispatchedOnce = true;
}

void Scheduler::singleThreadDispatch(std::uint64_t milliseconds)
{
    if (workerThreadIsRunning())
        return;
    // A job step that waits must not run other jobs inside its own slice.
    if (m_executionLock.getOwnerThreadId() == getCurrentThreadId())
        return;
    dispatch(milliseconds, false);
}

bool Scheduler::workerThreadIsRunning() const
{
    return m_workerThread && m_workerThread->isRunning();
}

void Scheduler::dispatchJobs(std::uint64_t deadline)
{
    queueDueTimedJob();
    for (bool goOn = true; goOn;) {
        ScopedCS hold(m_executionLock);
        popReadyJob();
        if (m_currentJob.isValid())
            processCurrentJob();
        else if (!queueDueTimedJob())
            goOn = false;
        if (isDeadlineReached(deadline))
            goOn = false;
    }
}

void Scheduler::popReadyJob()
{
    ScopedCS hold(m_queueLock);
    if (m_readyQueue.empty()) {
        m_currentJob = SmartPtr<Job>();
        m_hasCurrentJob = false;
        return;
    }
    m_currentJob = m_readyQueue.front();
    CORSERVICES_CHECK(m_currentJob.isValid(), "Ready queue job is corrupted", "m_currentJob != 0");
    m_hasCurrentJob = m_currentJob.isValid();
    m_readyQueue.pop_front();
}

void Scheduler::processCurrentJob()
{
    SmartPtr<Job> processed = m_currentJob;
    if (m_hasCurrentJob)
        processJob(*processed);
    {
        ScopedCS hold(m_queueLock);
        m_currentJob = SmartPtr<Job>();
    }
    // A finished job may be destroyed with the last reference, outside the Queue Lock; until its destruction
    // has ended it still counts as current, so the release of the instance does not take the queues for
    // empty and destroy what the job's destruction still reads.
    processed = SmartPtr<Job>();
    ScopedCS hold(m_queueLock);
    m_hasCurrentJob = false;
}

void Scheduler::processJob(Job& job)
{
    if (job.getState() == Job::Ready) {
        job.setToRunning();
        job.performExecution();
    }
    const Job::State state = job.getState();
    if (state == Job::Complete) {
        logJobState(job, "PROCESSING & DELETING");
        return;
    }
    CORSERVICES_CHECK(state == Job::Waiting || state == Job::Ready, "Job is in invalid state",
                      "job.getState() == Job::Waiting || job.getState() == Job::Ready");
    queueJob(job, state == Job::Ready ? "COMPLETING & QUEUING (back/NOT COMPLETE)"
                                      : "PROCESSING & QUEUING (back/NOT COMPLETE)");
}

bool Scheduler::queueDueTimedJob()
{
    SmartPtr<Job> job;
    ScopedCS holdExecution(m_executionLock);
    ScopedCS holdQueue(m_queueLock);
    job = m_timedQueue.popExpired();
    if (!job.isValid())
        return false;
    if (job->getState() == Job::Waiting) {
        job->setToReady();
        queueJob(*job, "QUEUING (back/NEWLY-WAITING)");
        return true;
    }
    CORSERVICES_CHECK(job->getState() == Job::Complete, "Job should be completed but it is not",
                      "readyJob->getState() == Job::Complete");
    logJobState(*job, "DELETING NEWLY-WAITING");
    return false;
}

void Scheduler::waitForWakeUp(std::uint64_t milliseconds)
{
    {
        ScopedCS hold(m_queueLock);
        if (m_timedQueue.getSize() != 0) {
            const std::uint64_t untilNext = timeToDeadline(m_timedQueue.getNextDeadline());
            if (untilNext < milliseconds)
                milliseconds = untilNext;
        }
    }
    m_wakeUpEvent.wait(milliseconds);
}

std::uint64_t Scheduler::timeToDeadline(std::uint64_t deadline)
{
    if (deadline == 0)
        return kNoLimit;
    const std::uint64_t now = ClockSteady::getTimeMilli();
    if (now >= deadline)
        return 0;
    const std::uint64_t left = deadline - now;
    return left < kLongestWaitMilliseconds ? left : kLongestWaitMilliseconds;
}

bool Scheduler::isDeadlineReached(std::uint64_t deadline)
{
    return timeToDeadline(deadline) == 0;
}

void Scheduler::cancelAll(int reason)
{
    // No step runs while the jobs are told: the execution lock is held. The queue lock is not: a job's cancel
    // settles what it leaves behind (the cached views its change made stale), which takes the locks of sends and
    // caches, and a job's step takes those before the queue lock.
    ScopedCS holdExecution(m_executionLock);
    Vector<SmartPtr<Job>> cancelled;
    {
        ScopedCS holdQueue(m_queueLock);
        for (const SmartPtr<Job>& job : m_readyQueue) {
            if (job->getState() != Job::Complete)
                cancelled.push_back(job);
        }
        m_timedQueue.makeDueForCancel(cancelled);
    }
    cancelQueuedJobs(cancelled, reason);
}

bool Scheduler::areQueuesEmpty()
{
    ScopedCS hold(m_queueLock);
    return m_timedQueue.getSize() == 0 && m_readyQueue.empty() && !m_currentJob.isValid() && !m_hasCurrentJob;
}

void Scheduler::shutdown()
{
    const HighResolutionChrono stopwatch;
    {
        ScopedCS holdExecution(m_executionLock);
        {
            ScopedCS holdQueue(m_queueLock);
            m_shuttingDown.store(true);
        }
        cancelAll(1);
    }
    while (!areQueuesEmpty()) {
        {
            ScopedCS hold(m_queueLock);
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Scheduler,
                            "Scheduler shutdown waiting for queues to empty ("
                                << m_timedQueue.getSize() << "/" << m_readyQueue.size() << "/"
                                << (m_hasCurrentJob ? 1 : 0) << ")");
        }
        // Without the scheduler's thread nobody else would run the cancelled jobs to their end.
        singleThreadDispatch(kShutdownPollMilliseconds);
        if (!areQueuesEmpty())
            Helper::sleep(kShutdownPollMilliseconds);
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Scheduler,
                    "Scheduler shutdown canceled all jobs in " << stopwatch.getElapsed() << " ns.");
}

void Scheduler::setWorkerThreadIdle()
{
    deleteObject(m_workerThread, CORSERVICES_HERE);
    m_workerThread = newObject<SchedulerIdleThread>(CORSERVICES_HERE);
}

}  // namespace corservices
