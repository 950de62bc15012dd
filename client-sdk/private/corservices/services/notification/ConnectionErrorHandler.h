// The REST error handler of the notification connection's requests (default code 2048, logged at Error in the
// category Connection): a failure the services may recover from soon (a retryable HTTP status) is marked as such in
// its message, which is how the session's websocket start tells it should try again.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class ConnectionErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kDefaultErrorCode = 2048;
    static constexpr const char* kRecoverableText = "Recoverable websocket connection error";

    ConnectionErrorHandler();
    ConnectionErrorHandler(const ConnectionErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault&) override {}
    // With a retryable HTTP status and service error code, the message becomes "Recoverable websocket connection
    // error : " and the former message.
    void adjustError(RestServerFault& fault) override;
};

}  // namespace corservices
