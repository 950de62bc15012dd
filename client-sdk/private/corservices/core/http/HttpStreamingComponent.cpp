// Streamed downloads need a known length: the host sizes its storage from it, and a body cut short is then told
// apart from a complete one.
#include "corservices/core/http/HttpStreamingComponent.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpRequestContext.h"
#include "corservices/core/http/HttpResponseHeaderParser.h"
#include "corservices/core/http/HttpStreamContextData.h"
#include "corservices/core/log/LogStatement.h"

#include <limits>

namespace corservices {

Errors::ErrorCode HttpStreamingComponent::startDownload(const HttpResponseHeaderParser& headers,
                                                        HttpStreamContextData& stream)
{
    std::uint64_t length = 0;
    if (headers.isChunked() || !headers.getContentLength(length) ||
        length > std::numeric_limits<std::uint32_t>::max()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine,
                        "A streamed download needs a reply with a Content-Length and without chunked encoding");
        return HttpErrors::STREAM_REFUSED;
    }
    stream.announceContentLength(static_cast<std::uint32_t>(length));
    return Errors::SUCCESS;
}

void HttpStreamingComponent::finishRequest(const HttpRequestContext& context, std::uint64_t endOffset)
{
    if (HttpStreamContextData* stream = context.getStream())
        stream->finish(endOffset);
}

}  // namespace corservices
