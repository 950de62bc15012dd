// The club service's challenge reports and descriptions.
#include "tests/support/client-sdk/ChallengeFixtures.h"

namespace cstest {

nlohmann::json challengeInfoJson()
{
    return {{"profileId", kChallengeProfile},
            {"spaceId", kChallengeSpace},
            {"challengeId", kChallengeId},
            {"progression", 12.5},
            {"status", "activated"},
            {"obj", {{"tier", 2}}}};
}

nlohmann::json challengeReportJson(bool profile)
{
    nlohmann::json report = {{"profileId", kChallengeProfile},
                             {"spaceId", kChallengeSpace},
                             {"challengeId", kChallengeId},
                             {"activationDate", "2026-02-01T10:20:30.000Z"},
                             {"thresholdsToCollect", {100, 250.5}},
                             {"thresholdsCollected", nlohmann::json::array()}};
    if (profile) {
        report["progression"] = 40;
        report["locked"] = false;
    } else {
        report["playerProgression"] = 40;
        report["communityProgression"] = 900;
    }
    return report;
}

nlohmann::json challengeRewardJson(const std::string& type)
{
    return {{"type", type},
            {"value", 50},
            {"service", "club"},
            {"item", "badge-1"},
            {"localizations", {{{"key", "name"}, {"value", "Badge"}}}}};
}

nlohmann::json challengeDetailsJson(const std::string& kind)
{
    nlohmann::json reward = kind == "space" ? nlohmann::json{{"type", "xp"},
                                                             {"value", 50},
                                                             {"localizations", nlohmann::json::array()}}
                                            : challengeRewardJson("xp");
    nlohmann::json details = {{"spaceId", kChallengeSpace},
                              {"challengeId", kChallengeId},
                              {"operation", "gte"},
                              {"progressionType", "absolute"},
                              {"localizations", {{{"key", "title"}, {"value", "Win"}}}},
                              {"thresholds", {{{"value", 10}, {"rewards", {reward}}}}}};
    if (kind == "profile")
        details["type"] = "regular";
    if (kind != "space")
        details["obj"] = {{"tier", 1}};
    return details;
}

nlohmann::json challengePoolJson()
{
    nlohmann::json challenge = challengeDetailsJson("space");
    challenge["spaceId"] = "3c4d5e6f-7081-4c9d-8e1f-2a3b4c5d6e7f";
    return {{"spaceId", kChallengeSpace},
            {"poolId", kChallengePool},
            {"activationLimit", 3},
            {"expirationDate", "next week"},
            {"type", "weekly"},
            {"localizations", {{{"key", "title"}, {"value", "Week"}}, {{"key", "title"}, {"value", "Week 9"}}}},
            {"challenges", {challenge}}};
}

nlohmann::json challengePoolsBundledJson()
{
    nlohmann::json player = challengeDetailsJson("profile");
    player.erase("spaceId");
    return {{"spaceId", kChallengeSpace},
            {"poolId", kChallengePool},
            {"startDate", "2026-02-01T00:00:00.000Z"},
            {"expirationDate", "2026-03-01T00:00:00.000Z"},
            {"type", "season"},
            {"localizations", {{{"key", "title"}, {"value", "Season"}}}},
            {"playerChallenges", {{"activationLimit", 2}, {"challenges", {player}}}},
            {"communityChallenges", {challengeDetailsJson("community")}}};
}

nlohmann::json progressionItemJson(int value, int xp, bool isBadge, const std::string& id)
{
    return {{"id", id},
            {"name", "First win"},
            {"description", "Win once"},
            {"value", value},
            {"xp", xp},
            {"isBadge", isBadge},
            {"isCompleted", true},
            {"activationDate", "2026-02-01T10:00:00.000Z"},
            {"completionDate", "2026-02-02T10:00:00.000Z"},
            {"images", {{{"type", "icon"}, {"url", "/win.png"}}}},
            {"tags", {{{"id", "t1"}, {"name", "pvp"}}}},
            {"groups", nlohmann::json::array()},
            {"requiredSpace", kChallengeSpace},
            {"requiredForActions", {{{"id", "a2"}, {"spaceId", kChallengeSpace}},
                                    {{"id", "a3"}, {"spaceId", "not-a-space"}},
                                    {{"id", "a4"}, {"spaceId", nullptr}}}},
            {"requiredActions",
             {{"accomplished", true},
              {"requirements", {{{"id", "a5"}, {"spaceId", kChallengeSpace}, {"accomplished", true}}}}}}};
}

nlohmann::json rewardJson()
{
    return {{"id", "r1"},
            {"name", "Hat"},
            {"description", "A hat"},
            {"instruction", "Wear it"},
            {"value", 0},
            {"images", {{{"type", "icon"}, {"url", "hat.png"}}}},
            {"tags", nullptr},
            {"groups", nlohmann::json::array()},
            {"requiredActions", {{"accomplished", false}, {"requirements", nlohmann::json::array()}}},
            {"requiredSpaces", nlohmann::json::object()},
            {"requiredForActions", nlohmann::json::array()}};
}

std::vector<std::pair<std::string, std::string>> clubUrlTemplates(const ServicesTestServer& server, bool progressions)
{
    std::vector<std::pair<std::string, std::string>> templates = {
        {"profiles/challenges", server.base() + "/{version}/profiles/challenges"},
        {"profiles/profileChallenges", server.base() + "/{version}/profiles/profileChallenges"},
        {"profiles/me/communityChallenges", server.base() + "/{version}/profiles/me/communityChallenges"},
        {"spaces/challenges", server.base() + "/{version}/spaces/{spaceId}/challenges"},
        {"spaces/communityChallenges", server.base() + "/{version}/spaces/{spaceId}/communityChallenges"},
        {"spaces/challengepools", server.base() + "/{version}/spaces/{spaceId}/challengepools"}};
    if (progressions) {
        templates.push_back({"profiles/actions", server.base() + "/{version}/profiles/{profileId}/actions"});
        templates.push_back({"profiles/rewards", server.base() + "/{version}/profiles/{profileId}/rewards"});
    }
    return templates;
}

std::string profileActionsPath()
{
    return "/v1/profiles/" + SessionFixture().userId + "/actions";
}

std::string profileRewardsPath()
{
    return "/v1/profiles/" + SessionFixture().userId + "/rewards";
}

std::string profileChallengesPath()
{
    return "/v2/profiles/challenges";
}

std::string profileChallengeInfosPath()
{
    return "/v3/profiles/profileChallenges";
}

std::string communityChallengeInfosPath()
{
    return "/v2/profiles/me/communityChallenges";
}

std::string spaceChallengesPath()
{
    return "/v2/spaces/" + SessionFixture().spaceId + "/challenges";
}

std::string spaceCommunityChallengesPath()
{
    return "/v2/spaces/" + SessionFixture().spaceId + "/communityChallenges";
}

std::string spaceChallengePoolsPath()
{
    return "/v2/spaces/" + SessionFixture().spaceId + "/challengepools";
}

std::string spaceChallengePoolsBundledPath()
{
    return "/v3/spaces/" + SessionFixture().spaceId + "/challengepools";
}

}  // namespace cstest
