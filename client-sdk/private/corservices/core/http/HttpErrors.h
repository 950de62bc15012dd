// The error codes of the HTTP layer: why a request ended without a usable reply, or with an error status.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

struct HttpErrors {
    // A request the library refuses to send as it was built.
    static constexpr Errors::ErrorCode INVALID_REQUEST = 1;
    // The transfer failed for a reason not listed below (sending, receiving, a reply cut short or malformed).
    static constexpr Errors::ErrorCode TRANSFER_FAILED = 80;
    static constexpr Errors::ErrorCode NAME_RESOLUTION_FAILED = 81;
    static constexpr Errors::ErrorCode CONNECTION_FAILED = 82;
    // TLS handshake, certificate chain, host name or pinned key.
    static constexpr Errors::ErrorCode TLS_FAILED = 83;
    static constexpr Errors::ErrorCode TIMED_OUT = 84;
    // The reply came, with a status of 400 or more.
    static constexpr Errors::ErrorCode HTTP_ERROR_STATUS = 85;
    // The reply's header block or body is larger than the configured limits.
    static constexpr Errors::ErrorCode RESPONSE_TOO_LARGE = Errors::REPLY_TOO_LARGE;
    // A streamed transfer that cannot go on: a download without a length (chunked or no Content-Length).
    static constexpr Errors::ErrorCode STREAM_REFUSED = 87;
    // The engine is not running or is shutting down.
    static constexpr Errors::ErrorCode ENGINE_STOPPED = 88;
    // A request unsafe to repeat broke off or timed out once sent (isRepeatSafe): it is not tried again.
    static constexpr Errors::ErrorCode OUTCOME_UNKNOWN = Errors::REQUEST_OUTCOME_UNKNOWN;
};

}  // namespace corservices
