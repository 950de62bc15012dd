// The store service's REST error handler: the service's errors that have a store code of their own (3587 to
// 3594); any other error is left to the common handling, whose default is the store's base code 3584.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class SecondaryStoreErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kSecondaryStoreErrorBase = 3584;
    // An invalid argument, or a request URL that could not be built.
    static constexpr Errors::ErrorCode kInvalidArgument = 3585;
    static constexpr Errors::ErrorCode kTooManyIds = 3586;

    SecondaryStoreErrorHandler();
    SecondaryStoreErrorHandler(const SecondaryStoreErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
