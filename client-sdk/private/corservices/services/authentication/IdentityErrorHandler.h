// The error handler of the identity services: the service's error codes map to the library's through a table that
// a concrete handler fills once, on its first failed response.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

#include <corservices/core/containers/Map.h>

#include <cstdint>

namespace corservices {

class IdentityErrorHandler : public RestErrorHandler {
public:
    // The least number of codes a table holds.
    static constexpr std::size_t NumberOfErrorCodes = 12;

    // Fills the table (fillErrorCodes) and checks its size.
    void initErrorCodes() override;
    // A code of the table gets its library code and "IdentityErrorHandler received server error: " followed by
    // the code's text.
    void handleServerError(RestServerFault& fault) override;

protected:
    IdentityErrorHandler(Errors::ErrorCode defaultErrorCode, LogLevel::Enum level, LogCategory::Enum category)
        : RestErrorHandler(defaultErrorCode, level, category)
    {
    }
    IdentityErrorHandler(const IdentityErrorHandler& other) = default;

    virtual void fillErrorCodes() = 0;

    Map<std::int32_t, Errors::ErrorCode> m_errorCodes;
};

}  // namespace corservices
