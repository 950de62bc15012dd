// The size of a leaderboard request's profile list.
#include "corservices/services/leaderboard/LeaderboardClientChecks.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/leaderboard/LeaderboardErrorHandler.h"

namespace corservices {

namespace {

constexpr std::size_t kMostLeaderboardProfileIds = 50;

}  // namespace

bool LeaderboardClientPrivate_BF::validateProfileIdCount(AsyncResultInternal<LeaderboardInfo>& result,
                                                         const Vector<ProfileId>& profileIds)
{
    if (profileIds.size() > kMostLeaderboardProfileIds) {
        result.setToComplete(ErrorDetails(LeaderboardErrorHandler::kLeaderboardTooManyIds,
                                          "Too many ids requested. Maximum at a time: " +
                                              String::getText(static_cast<unsigned int>(kMostLeaderboardProfileIds)),
                                          CORSERVICES_HERE));
        return false;
    }
    if (profileIds.empty())
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Leaderboard,
                        "Input list of profile ids is empty (the request will fail)");
    return true;
}

}  // namespace corservices
