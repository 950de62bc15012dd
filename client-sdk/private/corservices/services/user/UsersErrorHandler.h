// The account service's REST error handler: a few answers of the service have codes of the users range (2560 on).
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class UsersErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kUsersErrorBase = 2560;

    UsersErrorHandler();
    UsersErrorHandler(const UsersErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    // The table of its answers (HTTP status, service code, words of the message); a mapped answer's message is
    // "UsersErrorHandler received server error : " and the service's message.
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
