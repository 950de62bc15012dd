// The rules of streamed requests: which download replies are streamed into the host's buffers, and what the
// stream learns when its request ends.
#pragma once

#include <corservices/core/errors/Errors.h>

#include <cstdint>

namespace corservices {

class HttpRequestContext;
class HttpResponseHeaderParser;
class HttpStreamContextData;

class HttpStreamingComponent {
public:
    // The final reply of a streamed download has a success status: it is streamed when it announces its length
    // (a Content-Length that fits 32 bits, not chunked), and the stream learns the length (StatusReceived).
    // Otherwise the download is refused (STREAM_REFUSED) before any body byte reaches the host.
    static Errors::ErrorCode startDownload(const HttpResponseHeaderParser& headers, HttpStreamContextData& stream);
    // The request has ended after `endOffset` stream bytes: its stream, if any, hands back every buffer and
    // tells the host (RequestRemoved).
    static void finishRequest(const HttpRequestContext& context, std::uint64_t endOffset);
};

}  // namespace corservices
