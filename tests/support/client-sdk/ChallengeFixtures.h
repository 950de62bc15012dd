// Challenge reports and descriptions as the club service writes them, with every key, for the club's tests.
#pragma once

#include "tests/support/client-sdk/ServicesTestServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace cstest {

inline constexpr const char* kChallengeProfile = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
inline constexpr const char* kChallengeSpace = "2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e";
inline constexpr const char* kChallengeId = "7c8d9e0f-1a2b-4c3d-8e4f-5a6b7c8d9e0f";

// A challenge with its status "activated" and an "obj".
nlohmann::json challengeInfoJson();
// A community challenge, or with `profile` a player challenge ("progression", "locked").
nlohmann::json challengeReportJson(bool profile);
// A reward of a community or player challenge.
nlohmann::json challengeRewardJson(const std::string& type);
// A description of `kind` "space", "community" or "profile", with one threshold of one reward.
nlohmann::json challengeDetailsJson(const std::string& kind);
inline constexpr const char* kChallengePool = "8d9e0f1a-2b3c-4d4e-9f5a-6b7c8d9e0f1a";
// A pool of the space with two localizations and one challenge (of another space).
nlohmann::json challengePoolJson();
// A pool bundle with one player and one community challenge.
nlohmann::json challengePoolsBundledJson();

// A progression item "item-1" (or `id`) whose numbers make it a unit action (value 1 or more), an XP action
// (value 0, xp 1 or more), a condition (both 0) or, with `isBadge`, a badge; completed, with one image "/win.png".
nlohmann::json progressionItemJson(int value, int xp, bool isBadge, const std::string& id = "item-1");
// The smallest reward "r1" the service may send, with one image "hat.png".
nlohmann::json rewardJson();

// The club's challenge resources at the services test server, for ConfigurationFixture::resourceUrls; with
// `progressions`, also the player's actions and rewards ("{profileId}" in their paths).
std::vector<std::pair<std::string, std::string>> clubUrlTemplates(const ServicesTestServer& server,
                                                                  bool progressions = false);
// The player's actions (version 1) and rewards (version 1), at the session's user id.
std::string profileActionsPath();
std::string profileRewardsPath();
// Their paths; the space's resources in the session's space.
std::string profileChallengesPath();
std::string profileChallengeInfosPath();
std::string communityChallengeInfosPath();
std::string spaceChallengesPath();
std::string spaceCommunityChallengesPath();
// The pools (version 2) and the pool bundles (version 3) of the session's space.
std::string spaceChallengePoolsPath();
std::string spaceChallengePoolsBundledPath();

}  // namespace cstest
