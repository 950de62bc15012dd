// Queueing remote-log records and starting the job that posts them.
#include "corservices/core/log/RemoteLogQueue.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/jobs/JobSendRemoteLog.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

RemoteLogQueue::RemoteLogQueue(bool isCustom)
    : m_cs("remoteLogQueueCriticalSection", LockLevels::Innermost),
      m_launchLock("RemoteLogQueue::m_launchLock", LockLevels::Unchecked),
      m_sendResult("SendRemoteLog"),
      m_jobManager(1, "RemoteLogQueue"),
      m_isCustom(isCustom)
{
}

RemoteLogQueue::~RemoteLogQueue() = default;

bool RemoteLogQueue::pushLog(FacadeInternal& facade, const RemoteLogInfo& entry)
{
    bool queued = false;
    {
        ScopedCS hold(m_cs);
        if (m_logs.size() < kMaximumEntries) {
            m_logs.push_back(entry);
            queued = true;
        }
    }
    if (!queued) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::RemoteLog,
                        "Remote log queue maximum size has been reached: " << static_cast<unsigned>(kMaximumEntries));
    }
    startSending(facade);
    return queued;
}

void RemoteLogQueue::startSending(FacadeInternal& facade)
{
    ScopedCS hold(m_launchLock);
    if (m_sendResult.isProcessing())
        return;
    AsyncResultInternal<void*> result("SendRemoteLog");
    m_jobManager.launch(result, SmartPtr<Job>(newObject<JobSendRemoteLog>(CORSERVICES_HERE, result, facade, *this)));
    if (result.hasFailed())
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, result.getDescription());
    m_sendResult = result;
}

void RemoteLogQueue::takeLogs(List<RemoteLogInfo>& target)
{
    ScopedCS hold(m_cs);
    target.splice(target.end(), m_logs);
}

}  // namespace corservices
