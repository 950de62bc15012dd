// Posting a remote-log queue, batch after batch.
#include "corservices/core/log/jobs/JobSendRemoteLog.h"

#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/log/RemoteLogQueue.h"
#include "corservices/core/log/RemoteLoggerCustom.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/http/HttpPost.h>

namespace corservices {

String getLogLevelString(RemoteLogLevel::Enum level)
{
    const bool known = level >= RemoteLogLevel::None && level <= RemoteLogLevel::Error;
    CORSERVICES_CHECK(known, "Invalid level!", "false");
    return String(known ? RemoteLoggerHelper::kLevelNames[level] : "Unknown");
}

JobSendRemoteLog::JobSendRemoteLog(AsyncResultInternal<void*>& result, FacadeInternal& facade, RemoteLogQueue& queue)
    : JobCorservicesCall<void*>(result, facade, Job::Step(&JobSendRemoteLog::sendHttpRequest,
                                                          "JobSendRemoteLog::sendHttpRequest"),
                                kPassDelayMilliseconds),
      m_queue(&queue)
{
}

String JobSendRemoteLog::getTargetUrl() const
{
    if (m_queue->isCustom()) {
        const String customUrl = getFacade().getRemoteLoggerCustom().getUrl();
        if (!customUrl.isEmpty())
            return customUrl;
    }
    return getResourceUrl(ResourceId::RemoteLogs);
}

void JobSendRemoteLog::sendHttpRequest()
{
    CORSERVICES_CHECK(m_logsToSend.empty(), "No log should already be in this list", "m_logsToSend.empty()");
    m_queue->takeLogs(m_logsToSend);
    if (m_logsToSend.empty()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    JsonWriter batch(JsonWriterType::Array);
    for (RemoteLogInfo& entry : m_logsToSend) {
        entry.log.addFields(entry.session->getJson());
        entry.log.addField("logSource", entry.isSdk ? "Corservices" : "Custom");
        entry.log.addField("logLevel", getLogLevelString(entry.level));
        batch.addItemToArray(entry.log.buildJson());
    }
    // The headers of the session as it is now: a renewal since the records were queued changed its ticket.
    refreshSessionInfo();
    const HttpHeader lastHeaders = hasValidSession() ? getRestHeaders() : m_logsToSend.back().session->getHeaders();

    String url = getTargetUrl();
    if (url.isEmpty()) {
        reportError(ErrorDetails(kRemoteLogError, "Could'n find RemoteLog service target URL in config.", CORSERVICES_HERE));
        return;
    }
    url = url.replaceAll("{env}", Environment::getUrlPrefix(getSessionInfo().getEnvironmentCode()))
              .replaceAll("{version}", "v1");
    const HttpPost post(url, lastHeaders, batch.renderContent(JsonWriter::Unformatted));
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::RemoteLog, "Request URL: " << maskSecrets(post.getUrl()));
    const HttpRequestConfig requestConfig(LogCategory::RemoteLog, "JobSendRemoteLog", HttpRequestConfig::RemoteLogNothing);
    if (m_queue->isCustom()) {
        getAsyncResultRest() = FacadeInterface::sendRequest(
            post, HttpRetryHandler(getFacade().getRemoteLoggerCustom().getRetryConfig(), false), requestConfig);
    } else {
        getAsyncResultRest() = FacadeInterface::sendRequest(post, HttpRetryHandler(getHttpRetryConfig(), true),
                                                            requestConfig);
    }
    waitAsync(getAsyncResultRest(), &JobSendRemoteLog::waitHttpRequestCompletion,
              "JobSendRemoteLog::waitHttpRequestCompletion");
}

void JobSendRemoteLog::waitHttpRequestCompletion()
{
    const AsyncResult<HttpResponse>& sent = getAsyncResultRest();
    if (!sent.hasSucceeded()) {
        reportError(sent.getError());
        return;
    }
    if (!sent.getResult().isSuccessStatusCode()) {
        reportError(ErrorDetails(kRemoteLogError, "Failed to send remote log", CORSERVICES_HERE));
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::RemoteLog,
                    "corservices::JobSendRemoteLog::waitHttpRequestCompletion" << " " << "Clearing logs to send");
    m_logsToSend.clear();
    setToWaiting(kPassDelayMilliseconds);
    setStep(&JobSendRemoteLog::sendHttpRequest, "JobSendRemoteLog::sendHttpRequest");
}

}  // namespace corservices
