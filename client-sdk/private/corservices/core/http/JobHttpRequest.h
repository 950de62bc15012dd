// The job of one HTTP request: it hands the request's context to the engine, mirrors the request's retries and
// retry waits into its caller's result, reports the traffic moved, and once the context is complete reports the
// outcome: the reply (also an error status, which comes as HTTP_ERROR_STATUS) or the failure, to its caller, the
// log and, as the request's configuration asks, the remote log. The engine wakes the job when the request
// completes; between wake-ups the job looks at the context now and then.
#pragma once

#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRequestContext.h"
#include "corservices/core/http/HttpTrafficStatistics.h"
#include "corservices/core/http/HttpTrafficStats.h"
#include "corservices/core/tasks/JobAsync.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class HttpEngine;
class HttpRemoteReporter;

class JobHttpRequest : public JobAsync<HttpResponse> {
public:
    // Looks at its context this often while no wake-up comes.
    static constexpr std::uint64_t kPollMilliseconds = 50;

    JobHttpRequest(AsyncResultInternal<HttpResponse>& callerResult, HttpEngine& engine,
                   const SmartPtr<HttpRequestContext>& context, const HttpRequestConfig& requestConfig,
                   const SmartPtr<HttpTrafficStatistics>& trafficStatistics,
                   const SmartPtr<HttpRemoteReporter>& remoteReporter);

protected:
    void startRequest() override;
    void cancelImpl() override;

private:
    void waitForResponse();
    void reportOutcome();
    void reportTraffic();

    HttpEngine& m_engine;
    SmartPtr<HttpRequestContext> m_context;
    const HttpRequestConfig m_requestConfig;
    SmartPtr<HttpTrafficStatistics> m_trafficStatistics;
    SmartPtr<HttpRemoteReporter> m_remoteReporter;
    HttpTrafficStats m_reportedTraffic;
    std::uint32_t m_reportedRetryCount;
};

}  // namespace corservices
