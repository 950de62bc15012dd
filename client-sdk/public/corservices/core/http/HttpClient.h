// The HTTP client of a session, for the host's own requests: it sends any request on the library's HTTP engine
// and returns its result at once. The library sets the Content-Length and User-Agent fields itself; a request that
// sets either is refused.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

class FacadeInternal;
class HttpClientImpl;
class HttpRequest;

class CORSERVICES_API HttpClient : public RootObject {
public:
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Retries as the session's custom HTTP settings say once its configuration has arrived; before that, not at
    // all (a try takes up to 10 s). A POST, or a conditional PUT or DELETE, is never tried again once sent: failed
    // with Errors::REQUEST_OUTCOME_UNKNOWN, the server may have carried it out; look at what it changes before
    // sending it again.
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request);
    AsyncResult<HttpResponse> sendRequest(const HttpRequest& request, HttpRetryConfig& retryConfig);

    // The library's own: the facade makes, owns and deletes its client.
    CORSERVICES_INTERNAL explicit HttpClient(FacadeInternal& facade);
    CORSERVICES_INTERNAL ~HttpClient();
    CORSERVICES_INTERNAL HttpClientImpl* getHttpClientImpl() const { return m_impl; }
    // Takes `impl` and deletes the one held before.
    CORSERVICES_INTERNAL void setHttpClientImpl(HttpClientImpl* impl);

private:
    FacadeInternal& m_facade;
    HttpClientImpl* m_impl;
};

}  // namespace corservices
