// The profile service of a facade: profile lookups by profile id, by id on a platform, by account (user) id and
// by user name on the library's own platform, the account's external data as the system's locale gives it, the
// accounts behind user ids and the signed-in player's localization and legal opt-ins status, and the player's
// populations (the text every request carries). Each lookup checks the service requirements, then runs
// as jobs on the client's lookup manager (2 at a time) that ask the profiles resource in batches of 50 ids.
//
// Populations: the player's test populations of a space, requested or updated with custom data about the player;
// the client remembers the last answer for one space.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/application/ApplicationUsedInfo.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PlatformType.h>
#include <corservices/services/profile/PopulationInfo.h>
#include <corservices/services/profile/ProfileInfo.h>
#include <corservices/services/profile/ProfileInfoExternal.h>
#include <corservices/services/user/UserInfo.h>
#include <corservices/services/user/UserLocalization.h>

#include <atomic>

namespace corservices {

template <typename T>
class AsyncResultInternal;
class FacadeInternal;
class JobManager;
class PopulationsCache;
class ProfileClientCaches;

class CORSERVICES_API ProfileClient : public RootObject {
public:
    using Populations = Map<SpaceId, Vector<PopulationInfo>>;

    ~ProfileClient();
    ProfileClient(const ProfileClient&) = delete;
    ProfileClient& operator=(const ProfileClient&) = delete;

    // The profiles found, by profile id; ids that are not GUIDs are skipped (code 1794 when none is left).
    AsyncResult<Map<ProfileId, ProfileInfo>> requestProfiles(const Vector<ProfileId>& profileIds);
    // The profiles found on `platform`, keyed by the ids as given here.
    AsyncResult<Map<String, ProfileInfo>> requestProfiles(const Vector<String>& platformIds,
                                                          PlatformType::Enum platform);
    // The library's own platform's profiles by user name, keyed by the names as the service spells them.
    AsyncResult<Map<String, ProfileInfo>> requestVantapassProfiles(const Vector<String>& userNames);
    // The library's own platform's profiles by account id.
    AsyncResult<Map<UserId, ProfileInfo>> requestVantapassProfiles(const Vector<UserId>& userIds);
    // The country and language of the system's locale ("None" where it names none); no request is sent.
    AsyncResult<ProfileInfoExternal> requestProfileInfoExternal();

    // The accounts of user ids with their linked profiles, asked for in batches of 50 valid ids.
    AsyncResult<Map<UserId, UserInfo>> requestUserInfo(const Vector<UserId>& userIds);
    // The signed-in player's country and preferred language; answered from the cache for the lifetime of the
    // "users" resource, callers meanwhile sharing one request.
    AsyncResult<UserLocalization> requestUserLocalization();
    // Whether the signed-in player has accepted the legal texts of that localization; cached the same way.
    AsyncResult<bool> requestUserLegalOptinsStatus();

    // The applications the profiles used (none given: the game's own application); the answer to the same request
    // is served from the cache until the cache manager empties it.
    AsyncResult<Vector<ApplicationUsedInfo>> requestApplicationsUsed(const Vector<ApplicationId>& applicationIds,
                                                                     const Vector<ProfileId>& profileIds);
    AsyncResult<Vector<ApplicationUsedInfo>> requestApplicationsUsedForAllApplications(
        const Vector<ProfileId>& profileIds);

    // The populations of the first valid space of the list (an empty list: the configuration's space); a repeated
    // request for the cached space is answered without a request.
    AsyncResult<Vector<PopulationInfo>> requestPopulations(const Vector<SpaceId>& spaceIds);
    // Sends the custom data of the params' space (or `data` for `spaceId`) and gives the populations the service
    // then assigns. With the automatic population switches off, nothing is sent and the list is empty.
    AsyncResult<Vector<PopulationInfo>> updatePopulationData(const DynamicPopulationCustomParams& params);
    AsyncResult<Vector<PopulationInfo>> updatePopulationData(const SpaceId& spaceId, const Json& data);

    // The library's own.
    CORSERVICES_INTERNAL explicit ProfileClient(FacadeInternal& facade);
    // The player's populations by space, as last cached (none before).
    CORSERVICES_INTERNAL Populations getPopulations() const;
    // The populations cache is to be emptied by the next population request.
    CORSERVICES_INTERNAL void clearPopulationsCache() { m_clearPopulationsCache.store(true); }
    CORSERVICES_INTERNAL bool getClearPopulationsCacheFlag() const { return m_clearPopulationsCache.load(); }
    // The flag for a population job being built, reset for the next one.
    CORSERVICES_INTERNAL bool takeClearPopulationsCacheFlag() { return m_clearPopulationsCache.exchange(false); }
    CORSERVICES_INTERNAL SmartPtr<PopulationsCache> getPopulationsCache() const;
    // The keyed caches, for the profile proxy.
    CORSERVICES_INTERNAL ProfileClientCaches& getCaches() { return *m_caches; }

private:
    CORSERVICES_INTERNAL AsyncResult<Vector<ApplicationUsedInfo>> startApplicationsUsed(const Vector<ApplicationId>& applicationIds,
                                                                   const Vector<ProfileId>& profileIds,
                                                                   bool searchAllApplications);
    // The service requirements and the Populations switch, which every population operation checks first.
    CORSERVICES_INTERNAL bool checkPopulationRequirements(AsyncResultInternal<Vector<PopulationInfo>>& result);
    // Runs a population job J on `result` on the lookup manager.
    template <class J, class... Arguments>
    CORSERVICES_INTERNAL void launchPopulationJob(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                                  Arguments&&... arguments);
    // Runs a lookup's front job J over `ids` (and the extra arguments) on the lookup manager, once the service
    // requirements pass.
    template <class J, class Key, class... Arguments>
    CORSERVICES_INTERNAL AsyncResult<Map<Key, ProfileInfo>> startLookup(const char* description,
                                                                         const Vector<String>& ids,
                                                                         Arguments... arguments);

    FacadeInternal& m_facade;
    JobManager* m_userJobManager;
    JobManager* m_lookupJobManager;
    JobManager* m_applicationJobManager;
    // The keyed caches of the user operations, and the populations' face for the cache manager.
    ProfileClientCaches* m_caches;
    SmartPtr<PopulationsCache> m_populationsCache;
    std::atomic<bool> m_clearPopulationsCache;
};

}  // namespace corservices
