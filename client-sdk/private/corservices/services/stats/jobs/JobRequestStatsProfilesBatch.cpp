// The request of a batch of profiles' stats, and the URL of every stats-profiles request.
#include "corservices/services/stats/jobs/JobRequestStatsProfilesBatch.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/stats/StatsReaders.h"

namespace corservices {

namespace {

const StatsAnswerForm<StatsProfiles> kStatsProfilesAnswer = {
    "JobRequestStatsProfilesBatch",
    "JobRequestStatsProfilesBatch::parseResponse",
    "JobRequestStatsProfiles::parseResponse() body: ",
    "profiles",
    true,
    &StatsProfilesPrivate_BF::extractData,
    "Request StatsProfiles failed. Invalid JSON in response's body: ",
    "JobRequestStatsProfilesBatch::parseResponse failed. Unexpected JSON in response's body: ",
};

}  // namespace

String JobRequestStatsProfilesPrivate_BF::buildUrl(const FacadeInterface& facade, const Vector<String>& statNames,
                                                   const Vector<ProfileId>& profileIds, const SpaceId& spaceId)
{
    String url = facade.getResourceUrl(ResourceId::AllProfilesStats);
    if (url.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Stats,
                        "Couldn't retrieve StatsProfiles resource url. Cannot request stats");
        return url;
    }
    if (!profileIds.empty())
        url = HttpHelper::generateQuery(url, "profileIds", HttpHelper::buildCommaSeparatedList(profileIds));
    if (!statNames.empty())
        url = HttpHelper::generateQuery(url, "statNames", HttpHelper::buildCommaSeparatedList(statNames));
    return HttpHelper::generateQuery(url, "spaceId", spaceId);
}

JobRequestStatsProfilesBatch::JobRequestStatsProfilesBatch(AsyncResultInternal<StatsProfiles>& result,
                                                           const FacadeInterface& facade,
                                                           const Vector<String>& statNames,
                                                           const Vector<ProfileId>& profileIds, const SpaceId& spaceId)
    : JobStatsCall<StatsProfiles>(result, facade, Job::Step(), &kStatsProfilesAnswer),
      m_statNames(statNames),
      m_profileIds(profileIds),
      m_spaceId(spaceId)
{
}

void JobRequestStatsProfilesBatch::startRequest()
{
    if (refuseWhenSwitchedOff())
        return;
    if (m_profileIds.empty()) {
        log(LogLevel::Debug, LogCategory::Stats,
            "No Profile id provided to RequestStatsProfiles. Returning success without calling the server");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), StatsProfiles());
        return;
    }
    const String url = JobRequestStatsProfilesPrivate_BF::buildUrl(*this, m_statNames, m_profileIds, m_spaceId);
    if (url.isEmpty()) {
        failStats(StatsErrors::kStatsFailure, "Couldn't get url to get StatsProfiles");
        return;
    }
    sendStatsRequest(url);
}

}  // namespace corservices
