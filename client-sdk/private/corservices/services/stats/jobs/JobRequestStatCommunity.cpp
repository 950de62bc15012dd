// The request of a space's community stats.
#include "corservices/services/stats/jobs/JobRequestStatCommunity.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/services/stats/StatsReaders.h"

namespace corservices {

namespace {

const StatsAnswerForm<StatsCommunity> kStatCommunityAnswer = {
    "JobRequestStatCommunity",
    "JobRequestStatCommunity::parseResponse",
    "JobRequestStatCommunity::parseResponse() body: ",
    "stats",
    false,
    &StatsCommunityExPrivate::extractData,
    "Request StatsCommunity failed. Invalid JSON in response's body: ",
    "Request StatsCommunity failed. Unexpected JSON in response's body: ",
};

}  // namespace

JobRequestStatCommunity::JobRequestStatCommunity(AsyncResultInternal<StatsCommunity>& result,
                                                 const FacadeInterface& facade, const SpaceId& spaceId)
    : JobRequestStatCommunity(result, facade, String(), 0, spaceId)
{
}

JobRequestStatCommunity::JobRequestStatCommunity(AsyncResultInternal<StatsCommunity>& result,
                                                 const FacadeInterface& facade, const String& statName,
                                                 std::int32_t period, const SpaceId& spaceId)
    : JobStatsCall<StatsCommunity>(result, facade, Job::Step(), &kStatCommunityAnswer),
      m_spaceId(spaceId),
      m_statName(statName),
      m_period(period)
{
    checkStatsRequirements(m_spaceId);
}

void JobRequestStatCommunity::startRequest()
{
    String url = getResourceUrl(ResourceId::SpacesStats, m_spaceId);
    if (url.isEmpty()) {
        failStats(StatsErrors::kInvalidParameter, "Failed to build the URL retrieving StatsCommunity");
        return;
    }
    // The name escaped, so that it stays one segment of the path whatever it holds.
    if (!m_statName.isEmpty())
        url += (url.getUtf8()[url.getLength() - 1] == '/' ? "" : "/") + URLInfo::encodePathSegment(m_statName);
    if (m_period != 0)
        url = HttpHelper::generateQuery(url, "period", m_period);
    sendStatsRequest(url);
}

}  // namespace corservices
