// The request of a space's stat cards.
#include "corservices/services/stats/jobs/JobRequestStatCardsCommunity.h"

#include "corservices/services/stats/StatsReaders.h"

namespace corservices {

namespace {

const StatsAnswerForm<StatCardsCommunity> kStatCardsCommunityAnswer = {
    "JobRequestStatsCardCommunity",
    "JobRequestStatCardsCommunity::parseResponse",
    "JobRequestStatsCardCommunity::parseResponse() body: ",
    "communitystats",
    true,
    &StatCardsCommunityPrivate_BF::extractData,
    "Request StatsCards Community failed. Invalid JSON in response's body: ",
    "Request StatCardsCommunity failed. Unexpected JSON in response's body: ",
};

}  // namespace

JobRequestStatCardsCommunity::JobRequestStatCardsCommunity(AsyncResultInternal<StatCardsCommunity>& result,
                                                           const FacadeInterface& facade, const SpaceId& spaceId)
    : JobStatsCall<StatCardsCommunity>(result, facade, Job::Step(), &kStatCardsCommunityAnswer), m_spaceId(spaceId)
{
    checkStatsRequirements(m_spaceId);
}

void JobRequestStatCardsCommunity::startRequest()
{
    const String url = getResourceUrl(ResourceId::SpacesStatsCard, m_spaceId);
    if (url.isEmpty()) {
        failStats(StatsErrors::kInvalidParameter, "Failed to build the URL retrieving StatsCardsCommunity");
        return;
    }
    sendStatsRequest(url);
}

}  // namespace corservices
