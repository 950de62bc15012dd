// The stats client's requests: their checks on the caller's thread, then one job each.
#include <corservices/services/stats/StatsClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/stats/StatsErrors.h"
#include "corservices/services/stats/jobs/JobRequestStatCardsCommunity.h"
#include "corservices/services/stats/jobs/JobRequestStatCardsProfiles.h"
#include "corservices/services/stats/jobs/JobRequestStatCommunity.h"
#include "corservices/services/stats/jobs/JobRequestStatProfile.h"
#include "corservices/services/stats/jobs/JobRequestStatsProfiles.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelStatsJobs = 6;

// The session and the Stats switch.
template <class Result>
bool validateStatsService(FacadeInternal& facade, Result& result)
{
    return validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE) &&
           validateFeatureSwitch(facade.getConfigurationClient(), result, FeatureSwitchId::Stats, LogCategory::Stats);
}

template <class Result>
bool validateStatsPeriod(Result& result, int period)
{
    if (period <= 0)
        return true;
    result.setToComplete(ErrorDetails(StatsErrors::kInvalidPeriod,
                                      String::formatText("Invalid period, must be equal or less than 0.  period = %d",
                                                         period),
                                      CORSERVICES_HERE));
    return false;
}

// The default space replaced by the configured one, then checked.
template <class Result>
bool validateStatsSpace(FacadeInternal& facade, Result& result, const SpaceId& spaceId, SpaceId& finalSpace)
{
    finalSpace = ConfigurationHelper::getFinalSpaceId(facade.getConfigurationClient(), spaceId);
    return validateSpaceId(result, finalSpace, LogCategory::Stats, StatsErrors::kInvalidParameter);
}

ProfileId sessionProfileId(FacadeInternal& facade)
{
    return facade.getAuthenticationClient().getSessionInfo().getProfileId();
}

// The given profiles, or the session's player for none.
Vector<ProfileId> statsProfilesOrSession(FacadeInternal& facade, const Vector<ProfileId>& profileIds)
{
    if (!profileIds.empty())
        return profileIds;
    Vector<ProfileId> own;
    own.push_back(sessionProfileId(facade));
    return own;
}

// The requests that name only a space: the checks, then the job J.
template <class J, class T>
AsyncResult<T> requestSpaceStats(FacadeInternal& facade, JobManager& jobManager, const char* description,
                                 const SpaceId& spaceId)
{
    AsyncResultInternal<T> result(description);
    SpaceId finalSpace;
    if (!validateStatsService(facade, result) || !validateStatsSpace(facade, result, spaceId, finalSpace))
        return result;
    jobManager.launchNew<J>(result, "No memory for the stats request", FacadeInterface(facade), finalSpace);
    return result;
}

}  // namespace

StatsClient::StatsClient(FacadeInternal& facade)
    : m_facade(facade), m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelStatsJobs, "StatsClient"))
{
}

StatsClient::~StatsClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

AsyncResult<StatsProfiles> StatsClient::requestStatsProfiles(const Vector<String>& statNames,
                                                             const Vector<ProfileId>& profileIds,
                                                             const SpaceId& spaceId)
{
    AsyncResultInternal<StatsProfiles> result("corservices::StatsClient::requestStatsProfiles");
    SpaceId finalSpace;
    if (!validateStatsService(m_facade, result))
        return result;
    const Vector<ProfileId> profiles = statsProfilesOrSession(m_facade, profileIds);
    if (!validateStatsSpace(m_facade, result, spaceId, finalSpace))
        return result;
    m_jobManager->launchNew<JobRequestStatsProfiles>(result, "No memory for the stats request",
                                                     FacadeInterface(m_facade), statNames, profiles, finalSpace);
    return result;
}

AsyncResult<StatsInfoProfile> StatsClient::requestStatProfilePeriodic(const String& statName, int period,
                                                                      const ProfileId& profileId,
                                                                      const SpaceId& spaceId)
{
    AsyncResultInternal<StatsInfoProfile> result("corservices::StatsClient::requestStatProfilePeriodic");
    if (!validateStatsService(m_facade, result) || !validateStatsPeriod(result, period))
        return result;
    const ProfileId profile = profileId.isDefaultGuid() ? sessionProfileId(m_facade) : profileId;
    SpaceId finalSpace;
    if (!validateProfileId(result, profile, LogCategory::Stats, StatsErrors::kInvalidParameter) ||
        !validateStatsSpace(m_facade, result, spaceId, finalSpace))
        return result;
    m_jobManager->launchNew<JobRequestStatProfile>(result, "No memory for the stats request",
                                                   FacadeInterface(m_facade), statName, period, profile, finalSpace);
    return result;
}

AsyncResult<StatCardsProfiles> StatsClient::requestStatCardsProfiles(const Vector<ProfileId>& profileIds,
                                                                     const SpaceId& spaceId)
{
    AsyncResultInternal<StatCardsProfiles> result("corservices::StatsClient::requestStatCardsProfiles");
    SpaceId finalSpace;
    if (!validateStatsService(m_facade, result))
        return result;
    const Vector<ProfileId> profiles = statsProfilesOrSession(m_facade, profileIds);
    if (!validateStatsSpace(m_facade, result, spaceId, finalSpace))
        return result;
    m_jobManager->launchNew<JobRequestStatCardsProfiles>(result, "No memory for the stats request",
                                                         FacadeInterface(m_facade), profiles, finalSpace);
    return result;
}

AsyncResult<StatsCommunity> StatsClient::requestStatsCommunity(const SpaceId& spaceId)
{
    return requestSpaceStats<JobRequestStatCommunity, StatsCommunity>(
        m_facade, *m_jobManager, "corservices::StatsClient::requestStatsCommunity", spaceId);
}

AsyncResult<StatsCommunity> StatsClient::requestStatCommunityPeriodic(const String& statName, int period,
                                                                      const SpaceId& spaceId)
{
    AsyncResultInternal<StatsCommunity> result("corservices::StatsClient::requestStatCommunityPeriodic");
    SpaceId finalSpace;
    if (!validateStatsService(m_facade, result) || !validateStatsPeriod(result, period) ||
        !validateStatsSpace(m_facade, result, spaceId, finalSpace))
        return result;
    m_jobManager->launchNew<JobRequestStatCommunity>(result, "No memory for the stats request",
                                                     FacadeInterface(m_facade), statName, period, finalSpace);
    return result;
}

AsyncResult<StatCardsCommunity> StatsClient::requestStatCardsCommunity(const SpaceId& spaceId)
{
    return requestSpaceStats<JobRequestStatCardsCommunity, StatCardsCommunity>(
        m_facade, *m_jobManager, "corservices::StatsClient::requestStatCardsCommunity", spaceId);
}

}  // namespace corservices
