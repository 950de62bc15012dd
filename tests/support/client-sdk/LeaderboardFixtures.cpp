// The leaderboard service's resources and answers.
#include "tests/support/client-sdk/LeaderboardFixtures.h"

namespace cstest {

// Supplies the leaderboard service's URL templates, the matching v1 paths and ready JSON answers.
// A template ends at "leaderboard", and the path functions add the leaderboard's name after it,
// unescaped.
std::vector<std::pair<std::string, std::string>> leaderboardUrlTemplates(const ServicesTestServer& server)
{
    return {{"spaces/leaderboard", server.base() + "/{version}/spaces/{spaceId}/leaderboard"},
            {"profiles/me/leaderboard", server.base() + "/{version}/profiles/me/leaderboard"},
            {"profiles/leaderboard", server.base() + "/{version}/profiles/leaderboard"}};
}

std::string spaceLeaderboardPath(const std::string& name)
{
    // The space comes from a default `SessionFixture`, so the path fits only a session that uses
    // the fixture's space.
    return "/v1/spaces/" + SessionFixture().spaceId + "/leaderboard/" + name;
}

std::string ownLeaderboardPath(const std::string& name)
{
    return "/v1/profiles/me/leaderboard/" + name;
}

std::string profilesLeaderboardPath(const std::string& name)
{
    return "/v1/profiles/leaderboard/" + name;
}

// Values fall as ranks grow and are written as strings: rank 1 gives "999" and rank 12 gives
// "988". The percentile simply repeats the rank.
nlohmann::json leaderboardStandingJson(const std::string& profileId, int rank)
{
    return {{"profileId", profileId},
            {"rank", rank},
            {"value", std::to_string(1000 - rank)},
            {"percentile", rank},
            {"lastModified", "2026-02-27T08:30:00.000Z"}};
}

nlohmann::json leaderboardJson(const std::vector<nlohmann::json>& standings)
{
    // The cardinality stays 1000 however many standings are passed, as for one page of a larger
    // board.
    return {{"standings", standings},
            {"cardinality", 1000},
            {"startDate", "2026-02-01T00:00:00.000Z"},
            {"endDate", "2026-03-01T00:00:00.000Z"},
            {"lastModified", "2026-02-28T12:00:00.000Z"}};
}

nlohmann::json leaderboardPredictionJson()
{
    return {{"cardinality", 1000},
            {"percentile", 2},
            {"rank", 12},
            {"value", "12.5"},
            {"startDate", "2026-02-01T00:00:00.000Z"},
            {"endDate", "2026-03-01T00:00:00.000Z"}};
}

}  // namespace cstest
