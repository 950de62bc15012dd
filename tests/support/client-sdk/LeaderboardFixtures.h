// The leaderboard service at the services test server: its three resources (the space's leaderboards, the player's
// own standings, chosen players' standings), their paths for one leaderboard, and answers as the service writes them.
#pragma once

#include "tests/support/client-sdk/ServicesTestServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace cstest {

// For ConfigurationFixture::resourceUrls.
std::vector<std::pair<std::string, std::string>> leaderboardUrlTemplates(const ServicesTestServer& server);

// The paths of the leaderboard `name` (as it appears in the path) in the session's space.
std::string spaceLeaderboardPath(const std::string& name);
std::string ownLeaderboardPath(const std::string& name);
std::string profilesLeaderboardPath(const std::string& name);

// A standing of the profile `profileId` at `rank`.
nlohmann::json leaderboardStandingJson(const std::string& profileId, int rank);
// A leaderboard with `standings`, a cardinality of 1000, and every date.
nlohmann::json leaderboardJson(const std::vector<nlohmann::json>& standings);
// The prediction of rank 12 for the value "12.5", with every key.
nlohmann::json leaderboardPredictionJson();

}  // namespace cstest
