// The club client's requests: the session, account, switch and space checks on the caller's thread, then the
// cached list or one job.
#include <corservices/services/club/ClubClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ResourceCacheDuration.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubErrorHandler.h"
#include "corservices/services/club/jobs/JobRequestChallengeDetails.h"
#include "corservices/services/club/jobs/JobRequestChallengePools.h"
#include "corservices/services/club/jobs/JobSplitPoolsBundled.h"
#include "corservices/services/club/jobs/JobRequestChallengeInfos.h"
#include "corservices/services/club/jobs/JobUpdateChallengeStatus.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

template class NotificationSource<ClubNotification>;

namespace {

constexpr std::uint16_t kParallelClubJobs = 5;
constexpr const char* kClubNoMemory = "No memory for the club request";

// The player's linked account, then the switch and the final space (the default GUID replaced by the game's
// space); false after the result was failed.
template <class Result>
bool validateClubRequest(FacadeInternal& facade, Result& result, FeatureSwitchId::Enum featureSwitch,
                         const SpaceId& spaceId, SpaceId& finalSpace)
{
    if (!validatePlayerAccountLinked(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return false;
    ConfigurationClient& configuration = facade.getConfigurationClient();
    finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    return validateFeatureSwitch(configuration, result, featureSwitch, LogCategory::Club) &&
           validateSpaceId(result, finalSpace, LogCategory::Club, ClubErrorHandler::kClubInvalidParameter);
}

// A list shared through `cache` under the key `keyOf` makes of the final space: the job J, built with the final
// space and `jobArguments`, starts only for the caller that made the entry. The lookup and the start are one step
// under `firstCallLock`, so two first callers cannot both see the entry unstarted.
template <class J, class T, class Cache, class KeyOf, class... Arguments>
AsyncResult<Vector<T>> startCachedList(FacadeInternal& facade, JobManager& jobManager, CriticalSection& firstCallLock,
                                       Cache& cache, const char* description, const char* resourceName,
                                       const char* cacheName, const SpaceId& spaceId, KeyOf keyOf,
                                       Arguments... jobArguments)
{
    AsyncResultInternal<Vector<T>> refused(description);
    SpaceId finalSpace;
    if (!validateClubRequest(facade, refused, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return refused;
    const NanoDuration lifetime = getResourceCacheDuration(facade, resourceName);
    ScopedCS guard(firstCallLock);
    AsyncResultInternal<Vector<T>> shared = cache.getResult(keyOf(finalSpace), lifetime, cacheName);
    if (shared.isAvailable())
        jobManager.launchNew<J>(shared, kClubNoMemory, FacadeInterface(facade), finalSpace, jobArguments...);
    return shared;
}

// The key of a list filtered by status.
template <class Key, class Status>
auto challengeListKey(Status status)
{
    return [status](const SpaceId& finalSpace) { return Key{finalSpace, status}; };
}

// Descriptions of challenges by id; no id asks for nothing and succeeds at once.
template <class J, class T>
AsyncResult<Vector<T>> startChallengeDetails(FacadeInternal& facade, JobManager& jobManager, const char* description,
                                             const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<T>> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    if (challengeIds.empty()) {
        result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
        return result;
    }
    jobManager.launchNew<J>(result, kClubNoMemory, FacadeInterface(facade), finalSpace, challengeIds);
    return result;
}

}  // namespace

ClubClient::ClubClient(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelClubJobs, "ClubClient")),
      m_caches(newObject<ClubCacheSet>(CORSERVICES_HERE, facade)),
      m_firstCallLock(newObject<CriticalSection>(CORSERVICES_HERE, "ClubClient::m_firstCallLock",
                                                 LockLevels::Unchecked)),
      m_currentBundledPoolResult(
          newObject<AsyncResult<Vector<ChallengePoolsBundled>>>(CORSERVICES_HERE,
                                                                "Initialize m_currentBundledPoolResult AsyncResult"))
{
}

ClubClient::~ClubClient()
{
    // The jobs still running are cancelled before the caches their results may sit in go.
    m_currentBundledPoolResult->cancel();
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_currentBundledPoolResult, CORSERVICES_HERE);
    deleteObject(m_caches, CORSERVICES_HERE);
    deleteObject(m_firstCallLock, CORSERVICES_HERE);
}

AsyncResult<Vector<ChallengeInfo>> ClubClient::requestChallengesProfile(const SpaceId& spaceId,
                                                                        ChallengeStatus::Enum status)
{
    return startCachedList<JobRequestChallenges, ChallengeInfo>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challenges(), "ClubClient::requestChallengesProfile",
        "profiles/challenges", "ChallengeCache", spaceId, challengeListKey<ChallengeCacheParam>(status), status);
}

AsyncResult<Vector<ChallengeInfoProfile>> ClubClient::requestChallengeInfoProfile(const SpaceId& spaceId,
                                                                                  ChallengeStatusProfile::Enum status)
{
    return startCachedList<JobRequestChallengesInfoProfile, ChallengeInfoProfile>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challengeInfoProfile(),
        "ClubClient::requestChallengeInfoProfile", "profiles/challenges", "ChallengeInfoProfileCache", spaceId,
        challengeListKey<ChallengeInfoProfileCacheParam>(status), status);
}

AsyncResult<Vector<ChallengeInfoCommunity>> ClubClient::requestChallengeInfoCommunity(
    const SpaceId& spaceId, ChallengeStatusCommunity::Enum status)
{
    return startCachedList<JobRequestChallengesInfoCommunity, ChallengeInfoCommunity>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challengeInfoCommunity(),
        "ClubClient::requestChallengeInfoCommunity", "profiles/me/communityChallenges",
        "ChallengeInfoCommunityCache", spaceId, challengeListKey<ChallengeInfoCommunityCacheParam>(status), status);
}

AsyncResult<Vector<ChallengeDetails>> ClubClient::requestChallengesSpace(const Vector<ChallengeId>& challengeIds,
                                                                         const SpaceId& spaceId)
{
    return startChallengeDetails<JobRequestChallengesDetails, ChallengeDetails>(
        m_facade, *m_jobManager, "ClubClient::requestChallengesSpace", challengeIds, spaceId);
}

AsyncResult<Vector<ChallengeDetailsCommunity>> ClubClient::requestChallengeDetailsCommunity(
    const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId)
{
    return startChallengeDetails<JobRequestChallengesDetailsCommunity, ChallengeDetailsCommunity>(
        m_facade, *m_jobManager, "ClubClient::requestChallengeDetailsCommunity", challengeIds, spaceId);
}

AsyncResult<Vector<ChallengeDetailsProfile>> ClubClient::requestChallengeDetailsProfile(
    const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId)
{
    return startChallengeDetails<JobRequestChallengesDetailsProfile, ChallengeDetailsProfile>(
        m_facade, *m_jobManager, "ClubClient::requestChallengeDetailsProfile", challengeIds, spaceId);
}

AsyncResult<void*> ClubClient::updateChallengeStatus(const char* description, const ChallengeId& challengeId,
                                                     const SpaceId& spaceId, std::int32_t status)
{
    AsyncResultInternal<void*> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    if (!challengeId.isValid()) {
        result.setToComplete(ErrorDetails(ClubErrorHandler::kClubInvalidParameter, "The challenge Id is not valid",
                                          CORSERVICES_HERE));
        return result;
    }
    m_jobManager->launchNew<JobUpdateChallengeStatus>(result, kClubNoMemory, FacadeInterface(m_facade), *m_caches,
                                                      challengeId, finalSpace,
                                                      static_cast<JobUpdateChallengeStatus::Status>(status));
    return result;
}

AsyncResult<void*> ClubClient::activateChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return updateChallengeStatus("ClubClient::activateChallengeProfile", challengeId, spaceId,
                                 JobUpdateChallengeStatus::StatusActivate);
}

AsyncResult<void*> ClubClient::bankChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return updateChallengeStatus("ClubClient::bankChallengeProfile", challengeId, spaceId,
                                 JobUpdateChallengeStatus::StatusBank);
}

AsyncResult<void*> ClubClient::deleteChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return updateChallengeStatus("ClubClient::deleteChallengeProfile", challengeId, spaceId,
                                 JobUpdateChallengeStatus::StatusDelete);
}

AsyncResult<void*> ClubClient::activateChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return activateChallengeProfile(challengeId, spaceId);
}

AsyncResult<void*> ClubClient::bankChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return bankChallengeProfile(challengeId, spaceId);
}

AsyncResult<void*> ClubClient::bankChallengeCommunity(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return bankChallengeProfile(challengeId, spaceId);
}

AsyncResult<void*> ClubClient::deleteChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return deleteChallengeProfile(challengeId, spaceId);
}

AsyncResult<Vector<ChallengePool>> ClubClient::requestChallengePools(const SpaceId& spaceId)
{
    return startCachedList<JobRequestPools, ChallengePool>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->pools(), "ClubClient::requestChallengesPools",
        "spaces/challengepools", "PoolsCache", spaceId, [](const SpaceId& finalSpace) { return finalSpace; });
}

AsyncResult<Vector<ChallengePoolsBundled>> ClubClient::requestChallengePoolsBundled(const SpaceId& finalSpace)
{
    // Callers for the space of a running bundle request share it; another space's pools are never handed out
    // for this one.
    if (m_currentBundledPoolResult->isProcessing() && m_currentBundledPoolSpace == finalSpace)
        return *m_currentBundledPoolResult;
    AsyncResultInternal<Vector<ChallengePoolsBundled>> shared = m_caches->challengePoolsBundled().getResult(
        finalSpace, getResourceCacheDuration(m_facade, "spaces/challengepools"), "ChallengePoolsBundledCache");
    if (shared.isAvailable())
        m_jobManager->launchNew<JobRequestPoolsBundled>(shared, kClubNoMemory, FacadeInterface(m_facade), finalSpace);
    *m_currentBundledPoolResult = shared;
    m_currentBundledPoolSpace = finalSpace;
    return shared;
}

template <class J, class Pool>
AsyncResult<Vector<Pool>> ClubClient::startPoolsFromBundles(const char* description, const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<Pool>> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    AsyncResult<Vector<ChallengePoolsBundled>> bundles;
    {
        ScopedCS guard(*m_firstCallLock);
        bundles = requestChallengePoolsBundled(finalSpace);
    }
    m_jobManager->launchNew<J>(result, kClubNoMemory, FacadeInterface(m_facade), bundles, finalSpace);
    return result;
}

AsyncResult<Vector<ChallengePoolCommunity>> ClubClient::requestChallengePoolsCommunity(const SpaceId& spaceId)
{
    return startPoolsFromBundles<JobRequestPoolsCommunity, ChallengePoolCommunity>(
        "ClubClient::requestChallengePoolsCommunity", spaceId);
}

AsyncResult<Vector<ChallengePoolProfile>> ClubClient::requestChallengePoolsProfile(const SpaceId& spaceId)
{
    return startPoolsFromBundles<JobRequestPoolsProfile, ChallengePoolProfile>(
        "ClubClient::requestChallengePoolsProfile", spaceId);
}

ListenerHandler<ClubNotification> ClubClient::createNotificationListener()
{
    return m_notifications.createListener();
}

}  // namespace corservices
