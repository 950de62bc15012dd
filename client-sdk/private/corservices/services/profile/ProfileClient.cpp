// The profile lookups and the population requests of a facade.
#include <corservices/services/profile/ProfileClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/localization/SystemLanguageCode.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/PopulationsCache.h"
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

template <class Id>
Vector<String> textsOfIds(const Vector<Id>& ids)
{
    Vector<String> texts;
    texts.reserve(ids.size());
    for (const Id& id : ids)
        texts.push_back(static_cast<const String&>(id));
    return texts;
}

// The territory of the system's locale code ("FR" of "fr-FR"), or "None".
String systemCountryCode()
{
    const String localeCode = getDefaultLocaleCode();
    if (localeCode.getLength() != 5 || localeCode == "ot-OT")
        return String("None");
    return localeCode.substr(3, 2);
}

}  // namespace

ProfileClient::ProfileClient(FacadeInternal& facade)
    : m_facade(facade),
      m_lookupJobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelLookups, "ProfileClient-Lookup")),
      m_populationsCache(newObject<PopulationsCache>(CORSERVICES_HERE)),
      m_clearPopulationsCache(false)
{
}

ProfileClient::~ProfileClient()
{
    deleteObject(m_lookupJobManager, CORSERVICES_HERE);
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
    external.m_country = systemCountryCode();
    external.m_language = getSystemLanguageCode();
    result.setResult(external);
    result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
    return result;
}

template <class J, class... Arguments>
AsyncResult<Vector<PopulationInfo>> ProfileClient::startPopulationJob(const char* description, Arguments&&... arguments)
{
    AsyncResultInternal<Vector<PopulationInfo>> result(description);
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::Populations,
                               LogCategory::Population))
        return result;
    const FacadeInterface view(m_facade);
    m_lookupJobManager->launch(
        result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, view, std::forward<Arguments>(arguments)...)));
    m_clearPopulationsCache.store(false);
    return result;
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::requestPopulations(const Vector<SpaceId>& spaceIds)
{
    Vector<SpaceId> asked = spaceIds;
    if (asked.empty())
        asked.push_back(SpaceId(m_facade.getConfigurationClient().getPlatformConfig("spaceId")));
    return startPopulationJob<JobRequestPopulation>("ProfileClient::requestPopulations", asked, m_populationsCache,
                                                    m_clearPopulationsCache.load());
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const DynamicPopulationCustomParams& params)
{
    return startPopulationJob<JobRequestConfigMatchingPopulation>("ProfileClient::updatePopulationData", params, false);
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const SpaceId& spaceId, const Json& data)
{
    return startPopulationJob<JobRequestConfigMatchingPopulation>("ProfileClient::updatePopulationData", data, spaceId);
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
