// The retry decision, on the engine's thread.
#include "corservices/core/http/HttpRetryComponent.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpMethodSafety.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/http/HttpRequest.h>

namespace corservices {

HttpRetryComponent::HttpRetryComponent() : m_random(std::random_device()()) {}

bool HttpRetryComponent::scheduleRetry(const HttpTransferResult& result, std::uint64_t& delay)
{
    HttpRequestContext& context = *result.m_context;
    const std::uint32_t retryCount = context.getRetryCount();
    if (retryCount >= context.getRetryHandler().getConfig().m_maxCount || !isRetryable(result))
        return false;
    delay = context.getRetryHandler().getRetryDelay(retryCount, m_random());
    // A reply (a server error: nothing else is tried again) or a try broken off once sent may have been carried
    // out: whatever the next try is answered, the service may hold the change.
    if (result.m_code == Errors::SUCCESS || result.m_sent)
        context.noteUnsettledTry();
    context.startRetryWait();
    if (result.m_code == Errors::SUCCESS) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine,
                        "[" << (retryCount + 1) << "] " << "Retrying a request http code "
                            << result.m_response.getStatusCode());
    } else {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine,
                        "[" << (retryCount + 1) << "] " << "Retrying a request after error " << result.m_code);
    }
    return true;
}

bool HttpRetryComponent::isRetryable(const HttpTransferResult& result) const
{
    const HttpRequestContext& context = *result.m_context;
    if (context.isCanceled() || result.m_streamOffset != 0)
        return false;
    switch (result.m_code) {
    case Errors::SUCCESS:
        return isRepeatSafe(context.getRequest()) &&
               context.getRetryHandler().isRetryableResponse(result.m_response);
    // Nothing reached the server.
    case HttpErrors::NAME_RESOLUTION_FAILED:
    case HttpErrors::CONNECTION_FAILED:
        return true;
    // The server may have acted on the request.
    case HttpErrors::TIMED_OUT:
    case HttpErrors::TRANSFER_FAILED:
        return isRepeatSafe(context.getRequest());
    default:
        return false;
    }
}

}  // namespace corservices
