// Readers of the leaderboard service's answers.
#pragma once

#include <corservices/services/leaderboard/LeaderboardInfo.h>

namespace corservices {

class Json;

namespace LeaderboardInfoPrivate_BF {
// True when the record was read and its dates are valid; standings that cannot be read are dropped.
bool extractData(const Json& json, LeaderboardInfo& info);
}  // namespace LeaderboardInfoPrivate_BF

namespace LeaderboardPredictionPrivate_BF {
// True when every key was read and the dates are valid ("endDate" may be null).
bool extractData(const Json& json, LeaderboardPrediction& prediction);
}  // namespace LeaderboardPredictionPrivate_BF

}  // namespace corservices
