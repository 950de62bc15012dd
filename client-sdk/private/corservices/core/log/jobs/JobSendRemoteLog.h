// The job that posts a remote-log queue: it takes every entry, posts them as one JSON array to the queue's target
// with the HTTP headers of the last entry's session, and goes on (2 ms later) until it finds the queue empty. The
// library's queue goes to the services' "remote_logs" resource with the session's retry settings; the host's
// queue to the game's target URL (the resource when none is configured) with the game's retry settings.
#pragma once

#include "corservices/core/log/RemoteLogInfo.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/List.h>

namespace corservices {

class RemoteLogQueue;

class JobSendRemoteLog : public JobCorservicesCall<void*> {
public:
    static constexpr std::uint64_t kPassDelayMilliseconds = 2;
    // The code of a batch that could not be posted.
    static constexpr Errors::ErrorCode kRemoteLogError = 3840;

    JobSendRemoteLog(AsyncResultInternal<void*>& result, FacadeInternal& facade, RemoteLogQueue& queue);

private:
    void sendHttpRequest();
    void waitHttpRequestCompletion();
    String getTargetUrl() const;

    SmartPtr<RemoteLogQueue> m_queue;
    List<RemoteLogInfo> m_logsToSend;
};

// The name a record's level goes by in "logLevel"; "Unknown", reported, for any other value.
String getLogLevelString(RemoteLogLevel::Enum level);

}  // namespace corservices
