// The request of a profile's stat.
#include "corservices/services/stats/jobs/JobRequestStatProfile.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/stats/StatsReaders.h"

namespace corservices {

namespace {

const StatsAnswerForm<StatsInfoProfile> kStatProfileAnswer = {
    "JobRequestStatProfile",
    "JobRequestStatProfile::parseResponse",
    "JobRequestStatProfile::parseResponse() body: ",
    "stats",
    false,
    &StatsInfoProfilePrivate_BF::extractData,
    "Request StatProfileName failed. Invalid JSON in response's body: ",
    "Request StatProfileName failed. Unexpected JSON in response's body: ",
};

}  // namespace

JobRequestStatProfile::JobRequestStatProfile(AsyncResultInternal<StatsInfoProfile>& result,
                                             const FacadeInterface& facade, const String& statName,
                                             std::int32_t period, const ProfileId& profileId, const SpaceId& spaceId)
    : JobStatsCall<StatsInfoProfile>(result, facade, Job::Step(), &kStatProfileAnswer),
      m_spaceId(spaceId),
      m_profileId(profileId),
      m_statName(statName),
      m_period(period)
{
    checkStatsRequirements(m_spaceId);
}

void JobRequestStatProfile::startRequest()
{
    const String url = getResourceUrl(ResourceId::ProfilesStats, m_profileId);
    if (url.isEmpty()) {
        failStats(StatsErrors::kInvalidParameter, "Failed to build the URL retrieving StatProfileName");
        return;
    }
    // The name escaped, so that it stays one segment of the path whatever it holds.
    sendStatsRequest(url + "/" + URLInfo::encodePathSegment(m_statName) + "?spaceId=" +
                     static_cast<const String&>(m_spaceId) + String::formatText("&period=%d", m_period));
}

}  // namespace corservices
