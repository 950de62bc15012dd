// The request of the standings around the player.
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardCentered.h"

#include "corservices/core/http/HttpHelper.h"

namespace corservices {

// Asks for the standings around the session's player, within a radius. The constructor only stores
// the arguments; startRequest builds the URL from them and hands it to the base class, which sends
// it and reads the answer into a LeaderboardInfo.
JobRequestLeaderboardCentered::JobRequestLeaderboardCentered(AsyncResultInternal<LeaderboardInfo>& result,
                                                             const FacadeInterface& facade,
                                                             const String& leaderboardName, std::int32_t period,
                                                             std::uint32_t radius, const SpaceId& spaceId)
    : JobLeaderboardCall<LeaderboardInfo>(result, facade),
      m_leaderboardName(leaderboardName),
      m_period(period),
      m_radius(radius),
      m_spaceId(spaceId)
{
}

void JobRequestLeaderboardCentered::startRequest()
{
    // No profile id is sent in the path or the query, and the resource is looked up without the
    // space, which therefore has to travel as "spaceId".
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesMeLeaderboard);
    if (resourceUrl.isEmpty()) {
        failBuild("Couldn't retrieve LeaderboardCentered resource url. Cannot find Leaderboard.",
                  "Couldn't build url to retrieve Leaderboards");
        return;
    }
    // Each generateQuery call returns the extended URL, so the result has to be passed on to the
    // next call or a parameter is lost.
    String url = HttpHelper::generateQuery(leaderboardUrl(resourceUrl, m_leaderboardName), "spaceId", m_spaceId);
    url = HttpHelper::generateQuery(url, "period", m_period);
    url = HttpHelper::generateQuery(url, "radius", String::getText(m_radius));
    sendLeaderboardRequest(url, "JobRequestLeaderboardCentered", "JobRequestLeaderboardCentered::reportOutcome");
}

}  // namespace corservices
