// The leaderboard service's REST error handler: two answers of the service have codes of the leaderboard range
// (4608 on).
#pragma once

#include "corservices/core/errors/RestErrorHandler.h"

namespace corservices {

class LeaderboardErrorHandler : public RestErrorHandler {
public:
    static constexpr Errors::ErrorCode kLeaderboardError = 4608;
    static constexpr Errors::ErrorCode kLeaderboardInvalidRequest = 4609;
    static constexpr Errors::ErrorCode kLeaderboardTooManyIds = 4610;
    static constexpr Errors::ErrorCode kLeaderboardNotFound = 4611;

    LeaderboardErrorHandler();
    LeaderboardErrorHandler(const LeaderboardErrorHandler& other) = default;

    RestErrorHandler* clone() const override;
    // 400 with service code 1000 and 404 with 1003; a mapped answer's message is
    // "LeaderboardErrorHandler received server error : " and the service's message.
    void handleServerError(RestServerFault& fault) override;
};

}  // namespace corservices
