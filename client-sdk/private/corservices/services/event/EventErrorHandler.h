// The event service's REST error handler: the service's error codes that have an event code of their own; any
// other error is left to the common handling, whose default is 2816.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class EventErrorHandler : public RestErrorHandler {
public:
    // Events cannot be sent: no event session, no secret key, or an unmapped service error.
    static constexpr Errors::ErrorCode kEventsNotSent = 2816;
    static constexpr Errors::ErrorCode kNoEventConfig = 2820;

    EventErrorHandler();
    EventErrorHandler(const EventErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
