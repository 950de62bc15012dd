// Slots of parallel calls: reuse of finished slots, refusal when full, cancel on destruction.
#include "corservices/core/tasks/JobManager.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/Job.h"

#include <corservices/core/errors/ErrorDetails.h>

namespace corservices {

JobManager::JobManager(std::uint16_t maxParallelJobs, const char* name)
    : m_maxParallelJobs(maxParallelJobs), m_name(name), m_lock(name, LockLevels::Unchecked)
{
    m_asyncs.reserve(maxParallelJobs);
}

JobManager::~JobManager()
{
    cancelProcessing();
}

void JobManager::cancelProcessing()
{
    Vector<AsyncResultBase> processing;
    {
        ScopedCS hold(m_lock);
        for (const AsyncResultBase& result : m_asyncs) {
            if (result.isProcessing())
                processing.push_back(result);
        }
        m_asyncs.clear();
    }
    for (AsyncResultBase& result : processing) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Job,
                        "corservices::JobManager::~JobManager" << " " << m_name
                                                               << " canceling a job in progress: " << result);
        result.cancel();
    }
}

bool JobManager::hasProcessingCall() const
{
    ScopedCS hold(m_lock);
    for (const AsyncResultBase& result : m_asyncs) {
        if (result.isProcessing())
            return true;
    }
    return false;
}

Errors::ErrorCode JobManager::queue(AsyncResultBase& result)
{
    ScopedCS hold(m_lock);
    return queueLocked(result);
}

Errors::ErrorCode JobManager::queueLocked(AsyncResultBase& result)
{
    for (AsyncResultBase& slot : m_asyncs) {
        if (!slot.isProcessing()) {
            slot = result;
            return Errors::SUCCESS;
        }
    }
    if (m_asyncs.size() < m_maxParallelJobs) {
        m_asyncs.push_back(result);
        return Errors::SUCCESS;
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Job,
                    "corservices::JobManager::queue" << " " << m_name
                                                     << " is starting a new async call and its not allowed. The "
                                                        "maximum number of jobs processing in parallel has been "
                                                        "reached. Max capacity: "
                                                     << m_maxParallelJobs);
    return TOO_MANY_PARALLEL_CALLS;
}

void JobManager::launch(AsyncResultBase& result, SmartPtr<Job> job)
{
    CORSERVICES_CHECK(job.isValid(), "Invalid parameter", "job != 0");
    // The slot chosen stays busy from here on only once the call is processing: the call is started before
    // another thread may look for a free slot.
    ScopedCS hold(m_lock);
    const Errors::ErrorCode code = queueLocked(result);
    if (code != Errors::SUCCESS) {
        result.setToComplete(ErrorDetails(code, "Couldn't queue a new job.", CORSERVICES_HERE));
        return;
    }
    result.startTask(job);
}

}  // namespace corservices
