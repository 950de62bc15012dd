// The application service's REST error handler: an invalid application id (321) and an unknown application (322).
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class ApplicationErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kApplicationErrorBase = 320;
    static constexpr Errors::ErrorCode kInvalidApplicationId = 321;
    static constexpr Errors::ErrorCode kApplicationNotFound = 322;

    ApplicationErrorHandler();
    ApplicationErrorHandler(const ApplicationErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
