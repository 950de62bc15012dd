// The check of the size of a leaderboard request's profile list.
#pragma once

#include "corservices/core/tasks/AsyncResultInternal.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/leaderboard/LeaderboardInfo.h>

namespace corservices {

namespace LeaderboardClientPrivate_BF {
// At most 50 ids: more fail `result` with 4610. An empty list passes with a warning, and the request then fails
// for want of a valid id.
bool validateProfileIdCount(AsyncResultInternal<LeaderboardInfo>& result, const Vector<ProfileId>& profileIds);
}  // namespace LeaderboardClientPrivate_BF

}  // namespace corservices
