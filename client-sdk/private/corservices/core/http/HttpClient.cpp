// The host's requests: the header check, the retry settings of the session, and the hand-over to the client's
// implementation.
#include <corservices/core/http/HttpClient.h>

#include "corservices/core/http/HttpClientImpl.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Before the session's configuration the host's requests are not retried, unlike the library's own calls.
const HttpRetryConfig kUnconfiguredRetryConfig(0, HttpRetryConfig::RetryParam(5000, 5000, 5000),
                                               HttpRetryConfig::TimeoutParam(10000, 5000));

}  // namespace

HttpClient::HttpClient(FacadeInternal& facade)
    : m_facade(facade),
      m_impl(newObject<HttpClientImpl>(CORSERVICES_HERE, InstancesManager::getInstance()->getHttpEngine(), &facade))
{
    if (!m_impl)
        failOutOfMemory(sizeof(HttpClientImpl), CORSERVICES_HERE);
}

HttpClient::~HttpClient()
{
    deleteObject(m_impl, CORSERVICES_HERE);
}

AsyncResult<HttpResponse> HttpClient::sendRequest(const HttpRequest& request)
{
    const SessionManager& session = m_facade.getManager();
    HttpRetryConfig retryConfig =
        session.isReady() ? session.getConfigInfo()->m_custom.m_httpParam.toRetryConfig() : kUnconfiguredRetryConfig;
    return sendRequest(request, retryConfig);
}

AsyncResult<HttpResponse> HttpClient::sendRequest(const HttpRequest& request, HttpRetryConfig& retryConfig)
{
    const HttpHeader& headers = request.getHeaders();
    if (headers.contains("Content-Length") || headers.contains("User-Agent")) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Http, "Content-Length and User-Agent headers are set by the library");
        AsyncResultInternal<HttpResponse> refused("corservices::HttpClient::sendRequest");
        refused.setToComplete(ErrorDetails(HttpErrors::INVALID_REQUEST,
                                           "Content-Length and User-Agent headers are set by the library",
                                           CORSERVICES_HERE));
        return refused;
    }
    return m_impl->sendRequest(request, HttpRetryHandler(retryConfig, false),
                               HttpRequestConfig(LogCategory::Http, "Custom request", HttpRequestConfig::RemoteLogFailures));
}

void HttpClient::setHttpClientImpl(HttpClientImpl* impl)
{
    if (impl == m_impl)
        return;
    deleteObject(m_impl, CORSERVICES_HERE);
    m_impl = impl;
}

}  // namespace corservices
