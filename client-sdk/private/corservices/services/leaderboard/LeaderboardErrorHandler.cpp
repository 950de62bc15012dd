// The leaderboard service's answers that have a code of their own.
#include "corservices/services/leaderboard/LeaderboardErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

struct LeaderboardServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
    Errors::ErrorCode sdkCode;
};

constexpr LeaderboardServiceError kLeaderboardServiceErrors[] = {
    {400, 1000, LeaderboardErrorHandler::kLeaderboardInvalidRequest},
    {404, 1003, LeaderboardErrorHandler::kLeaderboardNotFound},
};

}  // namespace

LeaderboardErrorHandler::LeaderboardErrorHandler()
    : RestErrorHandler(kLeaderboardError, LogLevel::Error, LogCategory::Leaderboard)
{
}

RestErrorHandler* LeaderboardErrorHandler::clone() const
{
    return newObject<LeaderboardErrorHandler>(CORSERVICES_HERE, *this);
}

void LeaderboardErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const LeaderboardServiceError& row : kLeaderboardServiceErrors) {
        if (row.httpStatus != fault.m_httpCode || row.serviceCode != fault.m_errorCode)
            continue;
        fault.m_sdkErrorCode = row.sdkCode;
        fault.m_sdkErrorMessage = "LeaderboardErrorHandler received server error : " + fault.m_message;
        return;
    }
}

}  // namespace corservices
