// The profile lookups of a facade, and its population requests without a population service in this build.
#include <corservices/services/profile/ProfileClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/localization/SystemLanguageCode.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/jobs/JobRequestProfileFromProfileIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromPlatformIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserIds.h"
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserNames.h"

#include <corservices/services/authentication/AuthenticationClient.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kPopulationError = 1792;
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

AsyncResult<Vector<PopulationInfo>> ProfileClient::requestPopulations(const Vector<SpaceId>&)
{
    m_clearPopulationsCache.store(false);
    return unavailable("ProfileClient::requestPopulations");
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::updatePopulationData(const DynamicPopulationCustomParams&)
{
    m_clearPopulationsCache.store(false);
    return unavailable("ProfileClient::updatePopulationData");
}

AsyncResult<Vector<PopulationInfo>> ProfileClient::unavailable(const char* description)
{
    AsyncResultInternal<Vector<PopulationInfo>> result(description);
    result.setToComplete(
        ErrorDetails(kPopulationError, "The population service is not available in this build", CORSERVICES_HERE));
    return result;
}

}  // namespace corservices
