// Sends requests of one HTTP client on an engine: each request is copied into a request context and run by its
// own job, whose result the caller gets at once. Keeps the client's calls, cancelling those still running when
// the client goes, and the client's traffic totals. The requests of a facade's client report their outcomes to the
// facade's remote log, as each request's configuration asks.
#pragma once

#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/http/HttpTrafficStatistics.h"
#include "corservices/core/tasks/JobManager.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

class FacadeInternal;
class HttpEngine;
class HttpRemoteReporter;
class HttpRequest;

class HttpClientImpl : public RootObject {
public:
    // `facade` (may be null) owns the client and outlives it.
    explicit HttpClientImpl(HttpEngine& engine, FacadeInternal* facade = nullptr);
    virtual ~HttpClientImpl();
    HttpClientImpl(const HttpClientImpl&) = delete;
    HttpClientImpl& operator=(const HttpClientImpl&) = delete;

    // The caller may destroy `request` as soon as this returns. The result succeeds with the reply when one
    // came, whatever its status; otherwise it fails with the HTTP layer's code and "Failure on request".
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                          const HttpRequestConfig& requestConfig);
    const HttpTrafficStatistics& getTrafficStatistics() const { return *m_trafficStatistics; }

protected:
    virtual AsyncResult<HttpResponse> sendImpl(const HttpRequest& request, const HttpRetryHandler& retryHandler,
                                               const HttpRequestConfig& requestConfig);

private:
    HttpEngine& m_engine;
    SmartPtr<HttpTrafficStatistics> m_trafficStatistics;
    SmartPtr<HttpRemoteReporter> m_remoteReporter;
    JobManager m_jobManager;
};

}  // namespace corservices
