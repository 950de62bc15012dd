// A queue of remote-log records waiting to be posted (at most 1000; more are dropped) and the job that posts them:
// the first push into an idle queue starts a send job, which takes everything queued, posts it as one batch, and
// goes on until it finds the queue empty. Each facade has two: the library's records and the host's.
//
// The lock "remoteLogQueueCriticalSection" guards the entries only; the start of a send job is serialised by a
// lock of its own, so that two producers never both start one.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/log/RemoteLogInfo.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"

#include <corservices/core/containers/List.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <cstddef>

namespace corservices {

class FacadeInternal;

class RemoteLogQueue : public RefCountedObject {
public:
    static constexpr std::size_t kMaximumEntries = 1000;

    // `isCustom`: the host's queue (posted to the game's own target URL when one is configured, with the game's
    // retry settings).
    explicit RemoteLogQueue(bool isCustom);
    ~RemoteLogQueue() override;

    // False when the queue was full (the entry is dropped, with a Warning line). Starts a send job when none runs.
    bool pushLog(FacadeInternal& facade, const RemoteLogInfo& entry);
    // Moves every entry, in order, to the end of `target`.
    void takeLogs(List<RemoteLogInfo>& target);
    bool isCustom() const { return m_isCustom; }

private:
    void startSending(FacadeInternal& facade);

    mutable CriticalSection m_cs;
    List<RemoteLogInfo> m_logs;
    CriticalSection m_launchLock;
    AsyncResultInternal<void*> m_sendResult;
    JobManager m_jobManager;
    const bool m_isCustom;
};

}  // namespace corservices
