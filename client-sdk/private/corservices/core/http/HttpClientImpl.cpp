// A request becomes a context (with the request's own copy) and a job on the client's job manager.
#include "corservices/core/http/HttpClientImpl.h"

#include "corservices/core/http/HttpRemoteReporter.h"
#include "corservices/core/http/HttpRequestContext.h"
#include "corservices/core/http/JobHttpRequest.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/tasks/AsyncResultInternal.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>

#include <limits>

namespace corservices {

namespace {

// The client does not bound its calls: each has its request's own time-outs.
constexpr std::uint16_t kMaxParallelRequests = std::numeric_limits<std::uint16_t>::max();

}  // namespace

HttpClientImpl::HttpClientImpl(HttpEngine& engine, FacadeInternal* facade)
    : m_engine(engine),
      m_trafficStatistics(makeOwned<HttpTrafficStatistics>()),
      m_remoteReporter(makeOwned<HttpRemoteReporter>(facade)),
      m_jobManager(kMaxParallelRequests, "HttpClientImplJobManager")
{
}

HttpClientImpl::~HttpClientImpl()
{
    // The jobs cancelled as the job manager goes, and any that outlive it, no longer reach the facade.
    m_remoteReporter->detach();
}

AsyncResult<HttpResponse> HttpClientImpl::sendRequest(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                                      const HttpRequestConfig& requestConfig)
{
    return sendImpl(request, retryHandler, requestConfig);
}

AsyncResult<HttpResponse> HttpClientImpl::sendImpl(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                                   const HttpRequestConfig& requestConfig)
{
    AsyncResultInternal<HttpResponse> result("corservices::HttpClientImpl::sendRequest");
    HttpRequest* copy = request.clone();
    if (!copy)
        failOutOfMemory(sizeof(HttpRequest), CORSERVICES_HERE);
    const SmartPtr<HttpRequestContext> context(newObject<HttpRequestContext>(CORSERVICES_HERE, copy, retryHandler));
    if (!context.isValid())
        failOutOfMemory(sizeof(HttpRequestContext), CORSERVICES_HERE);
    const SmartPtr<Job> job(
        newObject<JobHttpRequest>(CORSERVICES_HERE, result, m_engine, context, requestConfig, m_trafficStatistics,
                                  m_remoteReporter));
    if (!job.isValid())
        failOutOfMemory(sizeof(JobHttpRequest), CORSERVICES_HERE);
    m_jobManager.launch(result, job);
    return result;
}

}  // namespace corservices
