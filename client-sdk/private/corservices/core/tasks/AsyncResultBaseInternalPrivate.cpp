// Start, completion, cancellation, waiting, the tree of child calls and the printout of one call.
#include "corservices/core/tasks/AsyncResultBaseInternalPrivate.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/SpinTest.h"
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/CompletionSignal.h"
#include "corservices/core/tasks/Job.h"
#include "corservices/core/tasks/Scheduler.h"

#include "corservices/core/locks/ScopedCS.h"

#include <algorithm>

namespace corservices {

namespace {

constexpr const char* kStateNames[] = {"Available", "Processing", "CallSuccess", "CallFailure", "CallCancelled"};

// One counter for the whole process. Id 0 means "not running", so it is skipped when the counter wraps.
std::atomic<std::uint32_t> s_callIdCounter{0};

StringStream& operator<<(StringStream& stream, AsyncResultBase::InternalPrivate& state)
{
    state.print(stream);
    return stream;
}

// The library instance's scheduler; null without an instance or before the instance's start.
Scheduler* instanceScheduler()
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getSchedulerNoCheck() : nullptr;
}

std::uint32_t nextCallId()
{
    std::uint32_t id;
    do {
        id = s_callIdCounter.fetch_add(1) + 1;
    } while (id == AsyncResultBase_BF::INVALID_CALLID);
    return id;
}

}  // namespace

AsyncResultBase::InternalPrivate::InternalPrivate(const char* description)
    : m_description(description),
      m_state(Available),
      m_callId(AsyncResultBase_BF::INVALID_CALLID),
      m_mutex("AsyncResultBase::Internal::m_mutex", LockLevels::AsyncResult),
      m_isDelayed(false),
      m_cancelled(false),
      m_hasParent(false)
{
}

AsyncResultBase::InternalPrivate::~InternalPrivate()
{
    // No other holder is left, so nothing here needs the lock, which may outlive the library instance's checker.
    if (!m_cancelled.load())
        m_job = SmartPtr<Job>();
    if (InstancesManager::getInstanceNoCheck()) {
        ScopedCS hold(m_mutex);
        if (m_state.load() == Processing) {
            m_state.store(CallCancelled);
            m_callId = AsyncResultBase_BF::INVALID_CALLID;
        }
    }
    // The children's parent links are left alone: a link to this state would have kept it alive, so a child
    // whose link is set hangs below another caller that attached it later, and stays there.
}

bool AsyncResultBase::InternalPrivate::isComplete() const
{
    const State state = m_state.load();
    return state == CallSuccess || state == CallFailure || state == CallCancelled;
}

const char* AsyncResultBase::InternalPrivate::getStateName() const
{
    const State state = m_state.load();
    if (state == Processing && m_isDelayed.load())
        return "Delayed";
    if (state >= Available && state <= CallCancelled)
        return kStateNames[state];
    CORSERVICES_CHECK(false, "Invalid AsyncResultBase state", "false");
    return "InvalidState";
}

void AsyncResultBase::InternalPrivate::startTask(const SmartPtr<Job>& job)
{
    CORSERVICES_CHECK(job.isValid(), "Unexpected state", "job != 0");
    if (!job.isValid())
        return;
    {
        ScopedCS hold(m_mutex);
        CORSERVICES_CHECK(!m_job.isValid(), "startTask allowed ONCE per instance.", "getImpl().m_job == 0");
        if (m_callId == AsyncResultBase_BF::INVALID_CALLID)
            initiateCall();
        else
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Call is already initialized." << *this);
        m_job = job;
    }
    Scheduler* scheduler = instanceScheduler();
    CORSERVICES_CHECK(scheduler != nullptr, "Unexpected state", "InstancesManager::getInstance() != 0");
    if (scheduler)
        scheduler->queue(*job);
}

void AsyncResultBase::InternalPrivate::initiateCall()
{
    ScopedCS hold(m_mutex);
    CORSERVICES_CHECK(m_callId == AsyncResultBase_BF::INVALID_CALLID, "Initiating call allowed once",
                      "getImpl().m_callId == AsyncResultBase_BF::INVALID_CALLID");
    CORSERVICES_CHECK(m_state.load() == Available, "State is not available",
                      "getImpl().m_state == InternalPrivate::Available");
    m_callId = nextCallId();
    m_state.store(Processing);
}

void AsyncResultBase::InternalPrivate::setToCompleteUnlessCancelled(const ErrorDetails& errorDetails)
{
    SmartPtr<Job> releasedJob;
    {
        ScopedCS hold(m_mutex);
        if (m_state.load() == CallCancelled || m_cancelled.load()) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Set to completed but already canceled: " << *this);
            return;
        }
        setToComplete(errorDetails, releasedJob);
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Set to completed: " << *this);
    }
    wakeUpAwaitingJob();
}

void AsyncResultBase::InternalPrivate::setToComplete(const ErrorDetails& errorDetails, SmartPtr<Job>& releasedJob)
{
    ScopedCS hold(m_mutex);
    if (m_state.load() == Available) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Transition from available to final state");
        CORSERVICES_CHECK(!m_job.isValid(), "Job with Available state not allowed", "m_job == 0");
        CORSERVICES_CHECK(m_callId == AsyncResultBase_BF::INVALID_CALLID, "Call Id valid while state is Available",
                          "m_callId == AsyncResultBase_BF::INVALID_CALLID");
    } else {
        CORSERVICES_CHECK(!isComplete(),
                          (StringStream() << "setToComplete: Call is already in final state: " << getStateName())
                              .getContent()
                              .getUtf8(),
                          "!isComplete()");
        // A call completes once: its host may already have read the first outcome and its value.
        if (isComplete())
            return;
        CORSERVICES_CHECK(m_callId != AsyncResultBase_BF::INVALID_CALLID,
                          "Call Id invalid while state is not Available",
                          "m_callId != AsyncResultBase_BF::INVALID_CALLID");
    }
    m_callId = AsyncResultBase_BF::INVALID_CALLID;
    m_errorDetails = errorDetails;
    const Errors::ErrorCode code = errorDetails.m_code;
    m_isDelayed.store(false);
    m_retryCounts.clear();
    releaseJob(releasedJob);
    // The state is stored last: a thread that sees it final reads the details and the value complete.
    m_state.store(code == Errors::SUCCESS                ? CallSuccess
                  : Errors::isCancelErrorCode(code) ? CallCancelled
                                                    : CallFailure);
    CompletionSignal::instance().notifyCompletion();
}

void AsyncResultBase::InternalPrivate::releaseJob(SmartPtr<Job>& releasedJob)
{
    ScopedCS hold(m_mutex);
    if (!m_job.isValid())
        return;
    releasedJob = m_job;
    m_job = SmartPtr<Job>();
}

void AsyncResultBase::InternalPrivate::cancel()
{
    SmartPtr<Job> job;
    {
        ScopedCS hold(m_mutex);
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Canceling " << *this);
        const State state = m_state.load();
        if (state != Processing && state != Available) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Call is in final state " << *this);
            return;
        }
        // Another thread's cancel is under way: it tells the job and ends the call.
        if (m_cancelled.load()) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "Call is being cancelled " << *this);
            return;
        }
        if (m_job.isValid())
            job = m_job;
        else
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async, "No corresponding job for this async call." << *this);
        // From now on the job's own outcome no longer completes the call: only this cancel does.
        m_cancelled.store(true);
    }
    // The job is told first, outside the lock (its hooks take other locks): it settles what the call leaves
    // behind, such as the cached views of a change that went out, so a host that sees the call end finds them
    // settled.
    if (job.isValid())
        job->cancel(1);
    if (Scheduler* scheduler = instanceScheduler())
        scheduler->watchCancel(m_description);
    SmartPtr<Job> releasedJob;
    {
        ScopedCS hold(m_mutex);
        setToComplete(ErrorDetails(Errors::CANCELED, "Canceled from AsyncResultBase::cancel", nullptr,
                                   ErrorDetails::NO_LINE),
                      releasedJob);
    }
    wakeUpAwaitingJob();
}

bool AsyncResultBase::InternalPrivate::wait(std::uint64_t milliseconds) const
{
    if (m_state.load() != Processing)
        return isComplete();
    // Without the instance's scheduler nothing would ever run the call's job.
    Scheduler* scheduler = instanceScheduler();
    if (!scheduler)
        return isComplete();
    if (milliseconds != 0) {
        CORSERVICES_CHECK(scheduler->systemLock().validateOwnership(false),
                          "Blocking the current thread is not allowed",
                          "scheduler.systemLock().validateOwnership(false)");
    }
    endStartDelayOfJob();
    // Each pass lasts up to 10 ms and ends early when a call completes; the spin test only keeps the time. Without
    // the scheduler's thread the call moves only in this thread's dispatch, so watching it would be in vain.
    SpinTest spin(0, milliseconds, SpinTest::GiveUp);
    while (m_state.load() == Processing) {
        scheduler->singleThreadDispatch(spin.getRemainingTime());
        CompletionSignal::instance().waitPass(CompletionSignal::kPassMilliseconds, scheduler->workerThreadIsRunning(),
                                              [this] { return m_state.load() == Processing; });
        if (!spin.spin("instance.m_state == InternalPrivate::Processing", CORSERVICES_HERE))
            break;
    }
    return isComplete();
}

void AsyncResultBase::InternalPrivate::endStartDelayOfJob() const
{
    const SmartPtr<Job> job = getJob();
    Scheduler* scheduler = instanceScheduler();
    if (job.isValid() && scheduler)
        scheduler->endStartDelay(*job);
}

void AsyncResultBase::InternalPrivate::wakeUpAwaitingJob()
{
    // Most calls have no parent: their completion takes no other lock.
    if (!m_hasParent.load())
        return;
    const SmartPtr<InternalPrivate> parent = getParent();
    if (!parent.isValid())
        return;
    const SmartPtr<Job> job = parent->getJob();
    if (!job.isValid() || !job->wakeUpAwaiting(this))
        return;
    if (Scheduler* scheduler = instanceScheduler())
        scheduler->notifyAwaitWokenUp();
}

SmartPtr<Job> AsyncResultBase::InternalPrivate::getJob() const
{
    ScopedCS hold(m_mutex);
    return m_job;
}

void AsyncResultBase::InternalPrivate::addChild(InternalPrivate& child)
{
    SmartPtr<InternalPrivate> formerParent;
    bool childHasRetries;
    std::uint32_t childRetries = 0;
    {
        ScopedCS hold(child.m_mutex);
        formerParent = child.replaceParent(SmartPtr<InternalPrivate>(this));
        childHasRetries = !child.m_retryCounts.empty();
        if (childHasRetries)
            childRetries = child.m_retryCounts[&child];
    }
    ScopedCS hold(m_mutex);
    m_children.push_back(SmartPtr<InternalPrivate>(&child));
    if (childHasRetries)
        m_retryCounts[&child] = childRetries;
}

void AsyncResultBase::InternalPrivate::removeChild(InternalPrivate& child)
{
    SmartPtr<InternalPrivate> formerParent;
    {
        ScopedCS hold(child.m_mutex);
        formerParent = child.replaceParent(SmartPtr<InternalPrivate>());
    }
    Children removed;
    ScopedCS hold(m_mutex);
    takeOutChild(child, removed);
}

void AsyncResultBase::InternalPrivate::detachFromParent()
{
    // Most calls have no parent: their handles go without taking the lock.
    if (!m_hasParent.load())
        return;
    SmartPtr<InternalPrivate> parent;
    {
        ScopedCS hold(m_mutex);
        parent = replaceParent(SmartPtr<InternalPrivate>());
    }
    if (!parent.isValid())
        return;
    Children removed;
    ScopedCS hold(parent->m_mutex);
    parent->takeOutChild(*this, removed);
}

void AsyncResultBase::InternalPrivate::takeOutChild(const InternalPrivate& child, Children& removed)
{
    const auto isChild = [&child](const SmartPtr<InternalPrivate>& entry) { return entry.getPtr() == &child; };
    const auto firstRemoved = std::stable_partition(m_children.begin(), m_children.end(),
                                                    [&isChild](const SmartPtr<InternalPrivate>& entry) {
                                                        return !isChild(entry);
                                                    });
    removed.assign(firstRemoved, m_children.end());
    m_children.erase(firstRemoved, m_children.end());
}

void AsyncResultBase::InternalPrivate::cancelChildren()
{
    for (SmartPtr<InternalPrivate>& child : copyChildren())
        child->cancel();
}

AsyncResultBase::InternalPrivate::Children AsyncResultBase::InternalPrivate::copyChildren() const
{
    ScopedCS hold(m_mutex);
    return m_children;
}

std::uint64_t AsyncResultBase::InternalPrivate::getChildCount() const
{
    ScopedCS hold(m_mutex);
    return m_children.size();
}

bool AsyncResultBase::InternalPrivate::isDelayed() const
{
    for (SmartPtr<InternalPrivate>& child : copyChildren()) {
        if (child->isDelayed())
            return true;
    }
    return m_isDelayed.load();
}

SmartPtr<AsyncResultBase::InternalPrivate> AsyncResultBase::InternalPrivate::replaceParent(
    const SmartPtr<InternalPrivate>& parent)
{
    SmartPtr<InternalPrivate> former = m_parent;
    m_parent = parent;
    m_hasParent.store(parent.isValid());
    return former;
}

SmartPtr<AsyncResultBase::InternalPrivate> AsyncResultBase::InternalPrivate::getParent() const
{
    ScopedCS hold(m_mutex);
    return m_parent;
}

SmartPtr<AsyncResultBase::InternalPrivate> AsyncResultBase::InternalPrivate::findRoot() const
{
    // One state's lock at a time: the host asks for retries on its thread while jobs attach and detach calls. The
    // states are shared: a reference taken through a const view changes only the count.
    SmartPtr<InternalPrivate> root(const_cast<InternalPrivate*>(this));
    for (SmartPtr<InternalPrivate> parent = root->getParent(); parent.isValid(); parent = root->getParent())
        root = parent;
    return root;
}

void AsyncResultBase::InternalPrivate::setRetryCount(std::uint32_t value)
{
    SmartPtr<InternalPrivate> root = findRoot();
    ScopedCS hold(root->m_mutex);
    std::uint32_t& retryCount = root->m_retryCounts[this];
    CORSERVICES_CHECK(value >= retryCount,
                      (StringStream() << "Invalid retry count value : " << value).getContent().getUtf8(),
                      "value >= retryCount");
    retryCount = value;
}

std::uint32_t AsyncResultBase::InternalPrivate::getRetryCount() const
{
    SmartPtr<InternalPrivate> root = findRoot();
    if (root->m_state.load() != Processing)
        return 0;
    ScopedCS hold(root->m_mutex);
    std::uint32_t largest = 0;
    for (const auto& [state, retryCount] : root->m_retryCounts)
        largest = std::max(largest, retryCount);
    return largest;
}

void AsyncResultBase::InternalPrivate::print(StringStream& stream) const
{
    ScopedCS hold(m_mutex);
    stream << "Async Result" << ": " << endl;
    stream << "Description" << ": " << m_description << endl;
    stream << "State" << ": " << getStateName() << endl;
    stream << "ErrorCode" << ": " << m_errorDetails << endl;
    stream << "RefCount" << ": " << dec << getRefCount() << endl;
    stream << "CallId" << ": " << dec << m_callId << endl;
    if (m_job.isValid())
        stream << "Job" << ": " << m_job->getDescription() << endl;
}

}  // namespace corservices
