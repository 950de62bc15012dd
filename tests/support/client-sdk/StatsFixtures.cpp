// The stats service's resources and answers.
#include "tests/support/client-sdk/StatsFixtures.h"

namespace cstest {

std::vector<std::pair<std::string, std::string>> statsUrlTemplates(const ServicesTestServer& server)
{
    return {{"all_profiles/stats", server.base() + "/{version}/all_profiles/stats"},
            {"profiles/stats", server.base() + "/{version}/profiles/{profileId}/stats"},
            {"profiles/statsCard", server.base() + "/{version}/profiles/statsCard"},
            {"spaces/stats", server.base() + "/{version}/spaces/{spaceId}/stats"},
            {"spaces/statsCard", server.base() + "/{version}/spaces/{spaceId}/statsCard"}};
}

std::string allProfilesStatsPath()
{
    return "/v1/all_profiles/stats";
}

std::string profileStatsPath(const std::string& profileId)
{
    return "/v1/profiles/" + profileId + "/stats";
}

std::string profilesStatCardsPath()
{
    return "/v1/profiles/statsCard";
}

std::string spaceStatsPath()
{
    return "/v1/spaces/" + SessionFixture().spaceId + "/stats";
}

std::string spaceStatCardsPath()
{
    return "/v1/spaces/" + SessionFixture().spaceId + "/statsCard";
}

nlohmann::json statCardJson(const std::string& statName, bool profileCard)
{
    nlohmann::json card = {{"statName", statName},
                           {"displayName", statName + " shown"},
                           {"locale", "en-US"},
                           {"value", "42"},
                           {"ordinal", 3},
                           {"format", "Integer"},
                           {"unit", "kills"},
                           {"semantic", "Cumulative"},
                           {"sort", "Descending"},
                           {"startDate", "2026-02-01T00:00:00.000Z"},
                           {"endDate", nullptr},
                           {"lastModified", "2026-02-27T08:30:00.000Z"}};
    if (profileCard)
        card["obj"] = "{\"rank\":2}";
    return card;
}

nlohmann::json statJson(const std::string& value, bool profileStat)
{
    nlohmann::json stat = {{"value", value},
                           {"startDate", "2026-02-01T00:00:00.000Z"},
                           {"endDate", nullptr},
                           {"lastModified", "2026-02-27T08:30:00.000Z"}};
    if (profileStat)
        stat["obj"] = {{"best", 9}};
    return stat;
}

void serveStatsProfiles(ServicesTestServer& server)
{
    server.http().route(allProfilesStatsPath(), [](const ReceivedRequest& request) {
        nlohmann::json profiles = nlohmann::json::array();
        for (const std::string& profileId : queryList(request.target, "profileIds"))
            profiles.push_back({{"profileId", profileId},
                                {"stats",
                                 {{"Kills", statJson("7", true)},
                                  {"Deaths", statJson("2", true)},
                                  {"kills", statJson("1", true)}}}});
        return ScriptedResponse::withBody(200, nlohmann::json{{"profiles", profiles}}.dump());
    });
}

}  // namespace cstest
