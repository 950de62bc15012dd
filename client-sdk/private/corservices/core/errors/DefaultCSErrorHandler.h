// The library's default REST error handler: no service mapping, only a default error code, by default the one of
// its category.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class DefaultCSErrorHandler : public RestErrorHandler {
public:
    // The category's default code (1 for a category without one), logged at Error.
    explicit DefaultCSErrorHandler(LogCategory::Enum category);
    DefaultCSErrorHandler(Errors::ErrorCode errorCode, LogCategory::Enum category);
    DefaultCSErrorHandler(Errors::ErrorCode errorCode, LogLevel::Enum level, LogCategory::Enum category);
    DefaultCSErrorHandler(const DefaultCSErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault&) override {}

    // The default code of `category`'s failures: 1 for a category without one of its own.
    static Errors::ErrorCode getCategoryErrorCode(LogCategory::Enum category);
};

}  // namespace corservices
