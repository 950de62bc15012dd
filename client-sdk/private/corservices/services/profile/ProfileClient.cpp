// The profile lookups and the population requests of a facade.
#include <corservices/services/profile/ProfileClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/localization/SystemLanguageCode.h"
#include "corservices/core/log/InstancesHelper.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ResourceCacheDuration.h"
#include "corservices/services/SystemCountryCode.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/PopulationsCache.h"
#include "corservices/services/profile/ProfileClientCaches.h"
#include "corservices/services/profile/ProfileProxy.h"
#include "corservices/services/profile/jobs/JobRequestApplicationsUsed.h"
#include "corservices/services/profile/jobs/JobRequestOwnUserLocalization.h"
#include "corservices/services/profile/jobs/JobRequestUserInfo.h"
#include "corservices/services/profile/jobs/jobRequestUserLegalOptinsStatus.h"
#include "corservices/services/profile/jobs/JobRequestConfigMatchingPopulation.h"
#include "corservices/services/profile/jobs/JobRequestPopulation.h"
#include "corservices/services/profile/jobs/JobRequestProfileFromProfileIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromPlatformIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserNames.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

#include <utility>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelLookups = 2;
constexpr std::uint16_t kParallelUserJobs = 1;


template <class Id>
Vector<String> textsOfIds(const Vector<Id>& ids)
{
    Vector<String> texts;
    texts.reserve(ids.size());
    for (const Id& id : ids)
        texts.push_back(static_cast<const String&>(id));
    return texts;
}


}  // namespace

ProfileClient::ProfileClient(FacadeInternal& facade)
    : m_facade(facade),
      m_userJobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelUserJobs, "ProfileClient-User")),
      m_lookupJobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelLookups, "ProfileClient-Lookup")),
      m_applicationJobManager(newObject<JobManager>(CORSERVICES_HERE, 1, "ProfileClient-Appl")),
      m_caches(nullptr),
      m_populationsCache(newObject<PopulationsCache>(CORSERVICES_HERE)),
      m_clearPopulationsCache(false)
{
    m_caches = newObject<ProfileClientCaches>(CORSERVICES_HERE, m_clearPopulationsCache);
    ProfileProxy::registerCaches(m_facade, *m_caches);
}

ProfileClient::~ProfileClient()
{
    deleteObject(m_lookupJobManager, CORSERVICES_HERE);
    deleteObject(m_userJobManager, CORSERVICES_HERE);
    deleteObject(m_applicationJobManager, CORSERVICES_HERE);
    ProfileProxy::unregisterCaches(m_facade);
    deleteObject(m_caches, CORSERVICES_HERE);
}

AsyncResult<Vector<ApplicationUsedInfo>> ProfileClient::startApplicationsUsed(const Vector<ApplicationId>& applicationIds,
                                                                              const Vector<ProfileId>& profileIds,
                                                                              bool searchAllApplications)
{
    AsyncResultInternal<Vector<ApplicationUsedInfo>> result("ApplicationUsedClient::requestApplicationsUsed");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    const FacadeInterface view(m_facade);
    m_applicationJobManager->launch(
        result, SmartPtr<Job>(newObject<JobRequestApplicationsUsed>(CORSERVICES_HERE, result, view,
                                                                    m_caches->applicationsUsed(), applicationIds,
                                                                    profileIds, searchAllApplications)));
    return result;
}

AsyncResult<Vector<ApplicationUsedInfo>> ProfileClient::requestApplicationsUsed(const Vector<ApplicationId>& applicationIds,
                                                                                const Vector<ProfileId>& profileIds)
{
    Vector<ApplicationId> asked = applicationIds;
    if (asked.empty())
        asked.push_back(InstancesHelper::getApplicationId());
    return startApplicationsUsed(asked, profileIds, false);
}

AsyncResult<Vector<ApplicationUsedInfo>> ProfileClient::requestApplicationsUsedForAllApplications(
    const Vector<ProfileId>& profileIds)
{
    return startApplicationsUsed(Vector<ApplicationId>(), profileIds, true);
}

AsyncResult<Map<UserId, UserInfo>> ProfileClient::requestUserInfo(const Vector<UserId>& userIds)
{
    AsyncResultInternal<Map<UserId, UserInfo>> result("ProfileClient::requestUserInfo");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    const FacadeInterface view(m_facade);
    m_userJobManager->launch(result,
                             SmartPtr<Job>(newObject<JobRequestUserInfo>(CORSERVICES_HERE, result, view, userIds)));
    return result;
}

AsyncResult<UserLocalization> ProfileClient::requestUserLocalization()
{
    AsyncResultInternal<UserLocalization> refused("ProfileClient::requestUserLocalization");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), refused, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), refused, FeatureSwitchId::Users, LogCategory::User))
        return refused;
    AsyncResultInternal<UserLocalization> shared =
        m_caches->userLocalization().getResult(false, getResourceCacheDuration(m_facade, "users"), "ProfileClient::requestUserLocalization");
    if (shared.isAvailable()) {
        const FacadeInterface view(m_facade);
        m_userJobManager->launch(shared,
                                 SmartPtr<Job>(newObject<JobRequestOwnUserLocalization>(CORSERVICES_HERE, shared, view)));
    }
    return shared;
}

AsyncResult<bool> ProfileClient::requestUserLegalOptinsStatus()
{
    AsyncResultInternal<bool> refused("ProfileClient::requestUserLegalOptinsStatus");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), refused, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), refused, FeatureSwitchId::Users, LogCategory::User))
        return refused;
    const NanoDuration lifetime = getResourceCacheDuration(m_facade, "users");
    AsyncResultInternal<bool> shared =
        m_caches->legalOptinsStatus().getResult(false, lifetime, "ProfileClient::requestUserLegalOptinsStatus");
    if (shared.isAvailable()) {
        const AsyncResultInternal<UserLocalization> localization = m_caches->userLocalization().getResult(
            false, lifetime, "ProfileClient::requestUserLocalization");
        const FacadeInterface view(m_facade);
        m_userJobManager->launch(shared, SmartPtr<Job>(newObject<jobRequestUserLegalOptinsStatus>(
                                             CORSERVICES_HERE, shared, view, localization)));
    }
    return shared;
}

template <class J, class Key, class... Arguments>
AsyncResult<Map<Key, ProfileInfo>> ProfileClient::startLookup(const char* description, const Vector<String>& ids,
                                                              Arguments... arguments)
{
    AsyncResultInternal<Map<Key, ProfileInfo>> result(description);
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    m_lookupJobManager->launch(result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, m_facade, ids, arguments...)));
    return result;
}

AsyncResult<Map<ProfileId, ProfileInfo>> ProfileClient::requestProfiles(const Vector<ProfileId>& profileIds)
{
    return startLookup<JobRequestProfileFromProfileIds, ProfileId>("ProfileClient::requestProfiles from ProfileId",
                                                                   textsOfIds(profileIds));
}

AsyncResult<Map<String, ProfileInfo>> ProfileClient::requestProfiles(const Vector<String>& platformIds,
                                                                     PlatformType::Enum platform)
{
    return startLookup<JobRequestProfilesFromPlatformIds, String>("ProfileClient::requestProfiles from PlatformId",
                                                                  platformIds, platform);
}

AsyncResult<Map<String, ProfileInfo>> ProfileClient::requestVantapassProfiles(const Vector<String>& userNames)
{
    return startLookup<JobRequestProfilesFromUserNames, String>("ProfileClient::requestVantapassProfiles", userNames);
}

AsyncResult<Map<UserId, ProfileInfo>> ProfileClient::requestVantapassProfiles(const Vector<UserId>& userIds)
{
    return startLookup<JobRequestProfilesFromUserIds, UserId>("ProfileClient::requestProfiles from userId",
                                                              textsOfIds(userIds));
}

AsyncResult<ProfileInfoExternal> ProfileClient::requestProfileInfoExternal()
{
    AsyncResultInternal<ProfileInfoExternal> result("ProfileClient::requestProfileInfoExternal");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    ProfileInfoExternal external;
    external.m_country = getSystemCountryCode();
    external.m_language = getSystemLanguageCode();
    result.setResult(external);
    result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
    return result;
}

bool ProfileClient::checkPopulationRequirements(AsyncResultInternal<Vector<PopulationInfo>>& result)
{
    return validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) &&
           validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::Populations,
                                 LogCategory::Population);
}

template <class J, class... Arguments>
void ProfileClient::launchPopulationJob(AsyncResultInternal<Vector<PopulationInfo>>& result, Arguments&&... arguments)
{
    const FacadeInterface view(m_facade);
    m_lookupJobManager->launch(
        result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, view, std::forward<Arguments>(arguments)...)));
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::requestPopulations(const Vector<SpaceId>& spaceIds)
{
    AsyncResultInternal<Vector<PopulationInfo>> result("ProfileClient::requestPopulations");
    if (!checkPopulationRequirements(result))
        return result;
    Vector<SpaceId> asked = spaceIds;
    if (asked.empty())
        asked.push_back(SpaceId(m_facade.getConfigurationClient().getPlatformConfig("spaceId")));
    // The flag is taken (read and reset in one step) only once the job will be built, so a clear asked for
    // meanwhile is never lost; a job the manager refuses never runs, and gives the clear it took back to the next.
    const bool clear = takeClearPopulationsCacheFlag();
    launchPopulationJob<JobRequestPopulation>(result, asked, m_populationsCache, clear);
    if (clear && !result.isProcessing() && result.getError().m_code == JobManager::TOO_MANY_PARALLEL_CALLS)
        m_clearPopulationsCache.store(true);
    return result;
}

// The update job takes the clear flag itself when it builds its request; resetting it here, before that, would
// lose a clear that the cache manager asked for.
AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const DynamicPopulationCustomParams& params)
{
    AsyncResultInternal<Vector<PopulationInfo>> result("ProfileClient::updatePopulationData");
    if (checkPopulationRequirements(result))
        launchPopulationJob<JobRequestConfigMatchingPopulation>(result, params, false);
    return result;
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const SpaceId& spaceId, const Json& data)
{
    AsyncResultInternal<Vector<PopulationInfo>> result("ProfileClient::updatePopulationData");
    if (checkPopulationRequirements(result))
        launchPopulationJob<JobRequestConfigMatchingPopulation>(result, data, spaceId);
    return result;
}

ProfileClient::Populations ProfileClient::getPopulations() const
{
    const SmartPtr<PopulationsCache::Snapshot> snapshot = m_populationsCache->get();
    return snapshot.isValid() ? snapshot->m_populations : Populations();
}

SmartPtr<PopulationsCache> ProfileClient::getPopulationsCache() const
{
    return m_populationsCache;
}

}  // namespace corservices
