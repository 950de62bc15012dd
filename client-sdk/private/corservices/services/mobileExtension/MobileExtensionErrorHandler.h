// The REST error handler of the link to the current player's account: an answer telling that the profile is
// linked already gets the mobile extension's code for it.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class MobileExtensionErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kMobileExtensionErrorBase = 4096;

    MobileExtensionErrorHandler();
    MobileExtensionErrorHandler(const MobileExtensionErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    // A mapped answer's message is "MobileExtensionErrorHandler received server error : " and the service's
    // message.
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
