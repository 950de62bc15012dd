// The request of a leaderboard page.
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboard.h"

#include "corservices/core/http/HttpHelper.h"

namespace corservices {

// Asks for one page of a space's leaderboard, picked either by rank range or by percentiles. The
// constructor only keeps its arguments; startRequest turns them into a URL, and the base class
// sends the GET and reads the answer into a LeaderboardInfo.
JobRequestLeaderboard::JobRequestLeaderboard(AsyncResultInternal<LeaderboardInfo>& result,
                                             const FacadeInterface& facade, const String& leaderboardName,
                                             std::int32_t period, const ResultRange& range,
                                             const Vector<unsigned int>& percentiles, const SpaceId& spaceId)
    : JobLeaderboardCall<LeaderboardInfo>(result, facade),
      m_leaderboardName(leaderboardName),
      m_period(period),
      m_range(range),
      m_percentiles(percentiles),
      m_spaceId(spaceId)
{
}

void JobRequestLeaderboard::startRequest()
{
    // The space goes into the resource URL itself, so it is not added as a query parameter below.
    const String resourceUrl = getResourceUrl(ResourceId::SpacesLeaderboard, m_spaceId);
    if (resourceUrl.isEmpty()) {
        failBuild("Couldn't retrieve LeaderboardCentered resource url. Cannot find Leaderboard.",
                  "Failed building URL to retrieve Leaderboards");
        // failBuild reports the failure but does not leave this method; without the return a GET
        // to "/<name>" would still be sent.
        return;
    }
    String url = HttpHelper::generateQuery(leaderboardUrl(resourceUrl, m_leaderboardName), "period", m_period);
    // The two selections exclude each other: percentiles {25, 50} send only that list, while an
    // empty list with offset 10 and limit 50 sends rank 10 and limit 50.
    if (m_percentiles.empty()) {
        url = HttpHelper::generateQuery(url, "rank", String::getText(m_range.offset));
        url = HttpHelper::generateQuery(url, "limit", String::getText(m_range.limit));
    } else {
        url = HttpHelper::generateQuery(url, "percentiles", HttpHelper::buildCommaSeparatedList(m_percentiles));
    }
    sendLeaderboardRequest(url, "JobRequestLeaderboardCentered", "JobRequestLeaderboard::reportOutcome");
}

}  // namespace corservices
