// The request of a prediction.
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardPrediction.h"

namespace corservices {

JobRequestLeaderboardPrediction::JobRequestLeaderboardPrediction(AsyncResultInternal<LeaderboardPrediction>& result,
                                                                 const FacadeInterface& facade,
                                                                 const String& leaderboardName, const String& value,
                                                                 const SpaceId& spaceId)
    : JobLeaderboardCall<LeaderboardPrediction>(result, facade),
      m_leaderboardName(leaderboardName),
      m_value(value),
      m_spaceId(spaceId)
{
}

void JobRequestLeaderboardPrediction::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::SpacesLeaderboard, m_spaceId);
    if (resourceUrl.isEmpty()) {
        failBuild("Couldn't retrieve LeaderboardPrediction resource url. Cannot find Leaderboard.",
                  "Failed building URL to retrieve Leaderboards");
        return;
    }
    // The host may hand the value escaped or not: decoded first, it is escaped once, so that it stays one segment
    // of the path whatever it holds.
    const String url = leaderboardUrl(resourceUrl, m_leaderboardName) + "/prediction/" +
                       URLInfo::encodePathSegment(URLInfo::unescapeEncoding(m_value));
    sendLeaderboardRequest(url, "JobRequestLeaderboardPrediction", "JobRequestLeaderboardPrediction::reportOutcome");
}

}  // namespace corservices
