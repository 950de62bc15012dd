// The request of a batch of profiles' stat cards.
#include "corservices/services/stats/jobs/JobRequestStatCardsProfilesBatch.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/stats/StatsReaders.h"

namespace corservices {

namespace {

const StatsAnswerForm<StatCardsProfiles> kStatCardsProfilesAnswer = {
    "JobRequestStatCardsProfilesBatch",
    "JobRequestStatCardsProfilesBatch::parseResponse",
    "JobRequestStatCardsProfiles::parseResponse() body: ",
    "profiles",
    true,
    &StatCardsProfilesPrivate_BF::extractData,
    "Request StatCardsProfiles failed. Invalid JSON in response's body: ",
    "JobRequestStatCardsProfilesBatch::parseResponse failed. Unexpected JSON in response's body: ",
};

}  // namespace

JobRequestStatCardsProfilesBatch::JobRequestStatCardsProfilesBatch(AsyncResultInternal<StatCardsProfiles>& result,
                                                                   const FacadeInterface& facade,
                                                                   const Vector<ProfileId>& profileIds,
                                                                   const SpaceId& spaceId)
    : JobStatsCall<StatCardsProfiles>(result, facade,
                                      Job::Step(&JobRequestStatCardsProfilesBatch::requestStats,
                                                "JobRequestStatCardsProfilesBatch::requestStats"),
                                      &kStatCardsProfilesAnswer),
      m_profileIds(profileIds),
      m_spaceId(spaceId)
{
}

void JobRequestStatCardsProfilesBatch::requestStats()
{
    if (refuseWhenSwitchedOff())
        return;
    if (m_profileIds.empty()) {
        log(LogLevel::Debug, LogCategory::Stats,
            "No profile specified for RequestStatCardsProfiles. Returning success without calling the server");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), StatCardsProfiles());
        return;
    }
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesStatsCard);
    if (resourceUrl.isEmpty()) {
        failStats(StatsErrors::kStatsFailure, "Couldn't get url to get StatCardsProfiles");
        return;
    }
    const String url = HttpHelper::generateQuery(resourceUrl, "profileIds",
                                                 HttpHelper::buildCommaSeparatedList(m_profileIds));
    sendStatsRequest(HttpHelper::generateQuery(url, "spaceId", m_spaceId));
}

}  // namespace corservices
