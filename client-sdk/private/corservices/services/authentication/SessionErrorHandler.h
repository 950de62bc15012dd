// The error handler of the session requests (sign-in, extension, deletion): the sessions service's own codes
// first, then the identity table.
#pragma once

#include "corservices/services/authentication/IdentityErrorHandler.h"

namespace corservices {

class SessionErrorHandler : public IdentityErrorHandler {
public:
    // Default code 256, category Authentication.
    SessionErrorHandler();
    // Default code 2560 for the User category, 256 otherwise.
    explicit SessionErrorHandler(LogCategory::Enum category);
    SessionErrorHandler(const SessionErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    void handleServerError(RestServerFault& fault) override;

protected:
    void fillErrorCodes() override;
};

}  // namespace corservices
