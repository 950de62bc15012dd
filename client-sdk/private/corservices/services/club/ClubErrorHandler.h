// The club service's REST error handler: the service's answers to an invalid parameter have a code of their own.
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class ClubErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kClubErrorBase = 1280;
    static constexpr Errors::ErrorCode kClubInvalidParameter = 356;
    // The session's player has no linked account.
    static constexpr Errors::ErrorCode kClubNoLinkedAccount = 259;

    ClubErrorHandler();
    ClubErrorHandler(const ClubErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    // 400 with service code 1000, or 400 and 404 with 9 or 1003, are an invalid parameter; anything else is left
    // to the mapping by HTTP status.
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
