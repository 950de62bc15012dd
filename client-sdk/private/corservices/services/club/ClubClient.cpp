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
#include "corservices/services/club/ClubViewLifetime.h"
#include "corservices/services/club/jobs/JobCompleteProgressions.h"
#include "corservices/services/club/jobs/JobFilterProgression.h"
#include "corservices/services/club/jobs/JobPurchaseReward.h"
#include "corservices/services/club/jobs/JobRequestBadges.h"
#include "corservices/services/club/jobs/JobRequestChallengeDetails.h"
#include "corservices/services/club/jobs/JobRequestDynamicPanelUrl.h"
#include "corservices/services/club/jobs/JobRequestProgressions.h"
#include "corservices/services/club/jobs/JobRequestRewards.h"
#include "corservices/services/club/jobs/JobRequestChallengePools.h"
#include "corservices/services/club/jobs/JobSplitPoolsBundled.h"
#include "corservices/services/club/jobs/JobRequestChallengeInfos.h"
#include "corservices/services/club/jobs/JobUpdateChallengeStatus.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

// Instantiates the notification source for club notifications in this translation unit, with the
// member definitions from NotificationSourceImpl.h, so that code seeing only the declarations can
// link against them.
template class NotificationSource<ClubNotification>;

namespace {

// Given to the one JobManager through which every job of this client is launched, so lists,
// updates and purchases all draw on the same figure.
constexpr std::uint16_t kParallelClubJobs = 5;
// Goes with every launchNew of this client, whichever job it starts.
constexpr const char* kClubNoMemory = "No memory for the club request";

// The player's linked account, then the switch and the final space (the default GUID replaced by the game's
// space); false after the result was failed.
template <class Result>
bool validateClubRequest(FacadeInternal& facade, Result& result, FeatureSwitchId::Enum featureSwitch,
                         const SpaceId& spaceId, SpaceId& finalSpace)
{
    // The account comes first: a player without a linked account gets that error even when the
    // feature is switched off or the space is invalid.
    if (!validatePlayerAccountLinked(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return false;
    ConfigurationClient& configuration = facade.getConfigurationClient();
    // finalSpace is written before the two remaining checks, so it can hold a space that was
    // refused. Callers use it only after a true return.
    finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    // The && stops at the first failure, so the result is completed by one check only. An invalid
    // space gets the club's own invalid parameter code, 356.
    return validateFeatureSwitch(configuration, result, featureSwitch, LogCategory::Club) &&
           validateSpaceId(result, finalSpace, LogCategory::Club, ClubErrorHandler::kClubInvalidParameter);
}

// A list shared through `cache` under the key `keyOf` makes of the final space, checked with `featureSwitch` and kept
// for `lifetime` from the read that made its entry: the job J, built with the final space and `jobArguments`, starts only
// for the caller that made the entry. The lookup and the start are one step under `firstCallLock`, so two first
// callers cannot both see the entry unstarted.
template <class J, class R, class Cache, class KeyOf, class... Arguments>
AsyncResult<R> startCachedList(FacadeInternal& facade, JobManager& jobManager, CriticalSection& firstCallLock,
                               Cache& cache, FeatureSwitchId::Enum featureSwitch, const char* description,
                               NanoDuration lifetime, const char* cacheName, const SpaceId& spaceId, KeyOf keyOf,
                               Arguments... jobArguments)
{
    // A refusal completes this separate result and never the cached one. Otherwise one caller's
    // failed check would be handed to later callers for as long as the entry lives.
    AsyncResultInternal<R> refused(description);
    SpaceId finalSpace;
    // The checks run on each call, before the cache is looked at, so a list that is already cached
    // is still refused once the switch is off or the account is no longer linked.
    if (!validateClubRequest(facade, refused, featureSwitch, spaceId, finalSpace))
        return refused;
    // Held to the end of the function, so that the launch below is inside the lock as well as the
    // lookup.
    ScopedCS guard(firstCallLock);
    // The key is made of the final space, not the caller's: a call with the default GUID and one
    // with the game's own space id meet in the same entry.
    AsyncResultInternal<R> shared = cache.getResult(keyOf(finalSpace), lifetime, cacheName);
    // Available means that no job has been given this result yet. For example, of two calls in a
    // row for the same key, the first makes the entry and launches J, the second finds the result
    // in use and returns it without a job.
    if (shared.isAvailable())
        jobManager.launchNew<J>(shared, kClubNoMemory, FacadeInterface(facade), finalSpace, jobArguments...);
    return shared;
}

// The key of a list of a space.
SpaceId spaceKey(const SpaceId& finalSpace)
{
    // A plain function, so that the lists keyed by the space alone fit the same keyOf parameter as
    // the lists with a status in their key.
    return finalSpace;
}

// The key of a list filtered by status.
template <class Key, class Status>
auto challengeListKey(Status status)
{
    // The status is captured by value, since the lambda is returned and outlives the parameter.
    // With Banked it makes the key {finalSpace, Banked}, an entry apart from the one for Completed
    // in the same space.
    return [status](const SpaceId& finalSpace) { return Key{finalSpace, status}; };
}

// Descriptions of challenges by id; no id asks for nothing and succeeds at once.
template <class J, class T>
AsyncResult<Vector<T>> startChallengeDetails(FacadeInternal& facade, JobManager& jobManager, const char* description,
                                             const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId)
{
    // Not cached: each call has its own result and, past the checks, its own job, even for the
    // same ids.
    AsyncResultInternal<Vector<T>> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    // Tested after the request's checks, so an empty list still reports an unlinked account, a
    // switched off feature or an invalid space instead of success.
    if (challengeIds.empty()) {
        result.setToComplete(ErrorDetails(Errors::SUCCESS, "Success", CORSERVICES_HERE));
        return result;
    }
    jobManager.launchNew<J>(result, kClubNoMemory, FacadeInterface(facade), finalSpace, challengeIds);
    return result;
}

// The listed items of a space's list: the club's own checks with its challenges switch, then the list form's
// (`listForm`, given the space as the caller gave it) with the item kind's switch; the filter waits for that list.
template <class T, class ListForm>
AsyncResult<Map<String, T>> startFilteredList(FacadeInternal& facade, JobManager& jobManager, const char* description,
                                              const Vector<String>& ids, const SpaceId& spaceId, ListForm listForm)
{
    // The caller's map has its own result, since the list below may be shared with other callers
    // and holds every item of the space.
    AsyncResultInternal<Map<String, T>> result(description);
    SpaceId finalSpace;
    // finalSpace serves only the check here. The list form gets the caller's spaceId and works out
    // the final space again.
    if (!validateClubRequest(facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    // Called on this thread before the function returns, so the `this` captured by the callers'
    // lambdas is used at once and not kept. The list may be a cached one, a running one or one
    // that was refused by the item kind's switch.
    const AsyncResult<Vector<T>> list = listForm(spaceId);
    // Launched whatever the state of the list: the job receives the list's result together with
    // the ids, and the outcome of the list reaches the caller through it.
    jobManager.launchNew<JobFilterProgression<T>>(result, kClubNoMemory, FacadeInterface(facade), list, ids);
    return result;
}

}  // namespace

// The client owns the five objects made here through raw pointers and frees them in the
// destructor. m_currentBundledPoolResult points to an object from the start, so the bundle request
// can ask it for its state without a null test.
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

// The order of the deletions matters: first what runs jobs, then what the jobs use. Reordering
// them could leave a job with a reference to an object that is gone.
ClubClient::~ClubClient()
{
    // The jobs still running are cancelled before the caches their results may sit in go.
    m_currentBundledPoolResult->cancel();
    // The status update, completion and purchase jobs are launched with a reference to *m_caches,
    // so the manager has to go while the cache set still exists.
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_currentBundledPoolResult, CORSERVICES_HERE);
    deleteObject(m_caches, CORSERVICES_HERE);
    // Last, since the lock is what guards the lookups in the caches and the current bundle result.
    deleteObject(m_firstCallLock, CORSERVICES_HERE);
}

// The status goes in twice, once into the cache key and once to the job, and the two must be the
// same: a job started with another status would fill this entry with the wrong list. The lifetime
// is an argument, so it is worked out before the account and the switch are checked.
AsyncResult<Vector<ChallengeInfo>> ClubClient::requestChallengesProfile(const SpaceId& spaceId,
                                                                        ChallengeStatus::Enum status)
{
    return startCachedList<JobRequestChallenges, Vector<ChallengeInfo>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challenges(), FeatureSwitchId::ClubChallenges,
        "ClubClient::requestChallengesProfile", getNotifiedClubViewLifetime(m_facade, "profiles/challenges"),
        "ChallengeCache", spaceId, challengeListKey<ChallengeCacheParam>(status), status);
}

// Takes its lifetime from the same resource name as requestChallengesProfile but has its own cache
// and job. Asking for both forms of one space and status therefore starts two jobs.
AsyncResult<Vector<ChallengeInfoProfile>> ClubClient::requestChallengeInfoProfile(const SpaceId& spaceId,
                                                                                  ChallengeStatusProfile::Enum status)
{
    return startCachedList<JobRequestChallengesInfoProfile, Vector<ChallengeInfoProfile>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challengeInfoProfile(), FeatureSwitchId::ClubChallenges,
        "ClubClient::requestChallengeInfoProfile", getNotifiedClubViewLifetime(m_facade, "profiles/challenges"),
        "ChallengeInfoProfileCache", spaceId, challengeListKey<ChallengeInfoProfileCacheParam>(status), status);
}

// The community list has its own status enum and its own resource name for the lifetime, so its
// lists can expire at another time than the profile's.
AsyncResult<Vector<ChallengeInfoCommunity>> ClubClient::requestChallengeInfoCommunity(
    const SpaceId& spaceId, ChallengeStatusCommunity::Enum status)
{
    return startCachedList<JobRequestChallengesInfoCommunity, Vector<ChallengeInfoCommunity>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->challengeInfoCommunity(), FeatureSwitchId::ClubChallenges,
        "ClubClient::requestChallengeInfoCommunity",
        getNotifiedClubViewLifetime(m_facade, "profiles/me/communityChallenges"), "ChallengeInfoCommunityCache",
        spaceId, challengeListKey<ChallengeInfoCommunityCacheParam>(status), status);
}

// The three detail requests differ in the job and the item type alone. The checks, the answer to
// an empty id list and the launch are those of startChallengeDetails.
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

// The one path of all activate, bank and delete calls. `status` must be a value of
// JobUpdateChallengeStatus::Status carried as an integer, since it is cast back without a range
// check. The private callers pass StatusActivate, StatusBank or StatusDelete.
AsyncResult<void*> ClubClient::updateChallengeStatus(const char* description, const ChallengeId& challengeId,
                                                     const SpaceId& spaceId, std::int32_t status)
{
    AsyncResultInternal<void*> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    // Looked at after the space, so with both invalid the caller hears about the space. No job
    // starts for an invalid id.
    if (!challengeId.isValid()) {
        result.setToComplete(ErrorDetails(ClubErrorHandler::kClubInvalidParameter, "The challenge Id is not valid",
                                          CORSERVICES_HERE));
        return result;
    }
    // The job gets the cache set as well as the ids, by reference, so the set has to outlive the
    // job. The destructor's order sees to that.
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

// This and the other calls without "Profile" in their name only forward, so they share the checks,
// the job and the description of the profile form.
AsyncResult<void*> ClubClient::activateChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return activateChallengeProfile(challengeId, spaceId);
}

AsyncResult<void*> ClubClient::bankChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return bankChallengeProfile(challengeId, spaceId);
}

// Banking a community challenge sends the same StatusBank update as banking a profile challenge.
// The challenge id alone tells them apart.
AsyncResult<void*> ClubClient::bankChallengeCommunity(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return bankChallengeProfile(challengeId, spaceId);
}

AsyncResult<void*> ClubClient::deleteChallenge(const ChallengeId& challengeId, const SpaceId& spaceId)
{
    return deleteChallengeProfile(challengeId, spaceId);
}

// The unbundled pools have their own cache and job and take no part in the bundle sharing below.
// Their lifetime comes from getResourceCacheDuration, not from the notified lifetime that the
// other cached lists use.
AsyncResult<Vector<ChallengePool>> ClubClient::requestChallengePools(const SpaceId& spaceId)
{
    return startCachedList<JobRequestPools, Vector<ChallengePool>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->pools(), FeatureSwitchId::ClubChallenges,
        "ClubClient::requestChallengesPools", getResourceCacheDuration(m_facade, "spaces/challengepools"),
        "PoolsCache", spaceId, &spaceKey);
}

// To be called with m_firstCallLock held and with a final space that has passed
// validateClubRequest: it neither locks nor checks. The lock covers the cache lookup, the launch
// and the pair of members that remember the latest bundle request.
AsyncResult<Vector<ChallengePoolsBundled>> ClubClient::requestChallengePoolsBundled(const SpaceId& finalSpace)
{
    // Callers for the space of a running bundle request share it; another space's pools are never handed out
    // for this one.
    if (m_currentBundledPoolResult->isProcessing() && m_currentBundledPoolSpace == finalSpace)
        return *m_currentBundledPoolResult;
    // Reached when no request for this space is the remembered running one. Only the latest is
    // remembered: after A and then B, a second call for A comes here and relies on the cache entry
    // of A to find its running result.
    AsyncResultInternal<Vector<ChallengePoolsBundled>> shared = m_caches->challengePoolsBundled().getResult(
        finalSpace, getNotifiedClubViewLifetime(m_facade, "spaces/challengepools"), "ChallengePoolsBundledCache");
    // As in startCachedList, only the call that made the entry launches the request. The others
    // are given its result, finished or not.
    if (shared.isAvailable())
        m_jobManager->launchNew<JobRequestPoolsBundled>(shared, kClubNoMemory, FacadeInterface(m_facade), finalSpace);
    *m_currentBundledPoolResult = shared;
    // The result and its space are one pair and change together under the caller's lock. With just
    // one of them updated, the test at the top could hand out the pools of another space.
    m_currentBundledPoolSpace = finalSpace;
    // Returned whether or not a job was launched, so the caller can wait on it in either case.
    return shared;
}

// The community and profile pools are both cut from the bundled list. Each caller gets a fresh
// result and its own splitting job J, while the bundle itself is shared: a community and a profile
// request for one space at the same time make one JobRequestPoolsBundled and two splitting jobs.
template <class J, class Pool>
AsyncResult<Vector<Pool>> ClubClient::startPoolsFromBundles(const char* description, const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<Pool>> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubChallenges, spaceId, finalSpace))
        return result;
    // Declared outside the block so that it outlives the guard and can be given to the job.
    AsyncResult<Vector<ChallengePoolsBundled>> bundles;
    {
        // The lock is needed for the shared bundle request only. It is released before the
        // splitting job starts, as that job belongs to this caller alone.
        ScopedCS guard(*m_firstCallLock);
        bundles = requestChallengePoolsBundled(finalSpace);
    }
    // The job is given the bundle's result, which may still be running, and turns it into the
    // pools of its kind.
    m_jobManager->launchNew<J>(result, kClubNoMemory, FacadeInterface(m_facade), bundles, finalSpace);
    return result;
}

// Community and profile pools differ only in J and the pool type. Neither has a cache of its own,
// so a repeated call splits the bundles again, from the cached list while that lasts.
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

// Units, XP actions, conditions and badges all take their lifetime from "profiles/actions", yet
// each has its own cache, switch and job. Asking for all four of a space can start four jobs, and
// one of them can be switched off without the others.
AsyncResult<Vector<ActionUnit>> ClubClient::requestActionsUnit(const SpaceId& spaceId)
{
    return startCachedList<JobRequestProgressions<ActionUnit>, Vector<ActionUnit>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->unitActions(), FeatureSwitchId::ClubUnits,
        "RequestUnitActions", getNotifiedClubViewLifetime(m_facade, "profiles/actions"), "UnitActionCache", spaceId,
        &spaceKey);
}

AsyncResult<Vector<ActionXp>> ClubClient::requestActionsXp(const SpaceId& spaceId)
{
    return startCachedList<JobRequestProgressions<ActionXp>, Vector<ActionXp>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->xps(), FeatureSwitchId::ClubXps, "RequestXPs",
        getNotifiedClubViewLifetime(m_facade, "profiles/actions"), "XPCache", spaceId, &spaceKey);
}

// Shares the job template JobRequestProgressions with the unit and XP lists. The item type given
// to it is what selects conditions.
AsyncResult<Vector<ConditionInfo>> ClubClient::requestConditions(const SpaceId& spaceId)
{
    return startCachedList<JobRequestProgressions<ConditionInfo>, Vector<ConditionInfo>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->conditions(), FeatureSwitchId::ClubConditions,
        "RequestConditions", getNotifiedClubViewLifetime(m_facade, "profiles/actions"), "ConditionCache", spaceId,
        &spaceKey);
}

// Badges have a job of their own, unlike the three lists above, which are instances of one
// template.
AsyncResult<Vector<BadgeInfo>> ClubClient::requestBadges(const SpaceId& spaceId)
{
    return startCachedList<JobRequestBadges, Vector<BadgeInfo>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->badges(), FeatureSwitchId::ClubBadges, "RequestBadges",
        getNotifiedClubViewLifetime(m_facade, "profiles/actions"), "BadgeCache", spaceId, &spaceKey);
}

// Needs two switches: ClubChallenges for the filter itself, then ClubUnits inside the list form.
// The full list of the space is requested or taken from the cache, so further calls with other ids
// can use the same entry.
AsyncResult<Map<String, ActionUnit>> ClubClient::requestActionsUnit(const Vector<String>& ids, const SpaceId& spaceId)
{
    return startFilteredList<ActionUnit>(m_facade, *m_jobManager, "ClubClient::RequestActions", ids, spaceId,
                                         [this](const SpaceId& space) { return requestActionsUnit(space); });
}

// The lambda picks the overload that takes a space only. The one with ids would call itself again.
AsyncResult<Map<String, ActionXp>> ClubClient::requestActionsXp(const Vector<String>& ids, const SpaceId& spaceId)
{
    return startFilteredList<ActionXp>(m_facade, *m_jobManager, "ClubClient::requestActionsXp", ids, spaceId,
                                       [this](const SpaceId& space) { return requestActionsXp(space); });
}

AsyncResult<Map<String, ConditionInfo>> ClubClient::requestConditions(const Vector<String>& ids,
                                                                      const SpaceId& spaceId)
{
    return startFilteredList<ConditionInfo>(m_facade, *m_jobManager, "ClubClient::RequestConditions", ids, spaceId,
                                            [this](const SpaceId& space) { return requestConditions(space); });
}

// Works like the other filtered forms, so badges by id depend on the ClubChallenges switch as well
// as on ClubBadges.
AsyncResult<Map<String, BadgeInfo>> ClubClient::requestBadges(const Vector<String>& ids, const SpaceId& spaceId)
{
    return startFilteredList<BadgeInfo>(m_facade, *m_jobManager, "ClubClient::requestBadges", ids, spaceId,
                                        [this](const SpaceId& space) { return requestBadges(space); });
}

// Units, XP actions and conditions are completed by one job that is told the ids but not their
// kind. The three public calls differ only in the description of the result. An empty id list is
// not answered here but goes to the job.
AsyncResult<Vector<String>> ClubClient::completeProgressions(const char* description, const Vector<String>& ids,
                                                             const SpaceId& spaceId)
{
    AsyncResultInternal<Vector<String>> result(description);
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubProgressions, spaceId, finalSpace))
        return result;
    // The cache set goes along by reference, next to the ids and the final space.
    m_jobManager->launchNew<JobCompleteProgressions>(result, kClubNoMemory, FacadeInterface(m_facade), *m_caches, ids,
                                                     finalSpace);
    return result;
}

AsyncResult<Vector<String>> ClubClient::completeActionsUnit(const Vector<String>& ids, const SpaceId& spaceId)
{
    return completeProgressions("CompleteUnits", ids, spaceId);
}

AsyncResult<Vector<String>> ClubClient::completeActionsXp(const Vector<String>& ids, const SpaceId& spaceId)
{
    return completeProgressions("CompleteXps", ids, spaceId);
}

AsyncResult<Vector<String>> ClubClient::completeConditions(const Vector<String>& ids, const SpaceId& spaceId)
{
    return completeProgressions("CompleteConditions", ids, spaceId);
}

// Keyed by the space alone, so the cached list holds no trace of who asked first or of any filter.
AsyncResult<Vector<RewardInfo>> ClubClient::requestRewards(const SpaceId& spaceId)
{
    return startCachedList<JobRequestRewards, Vector<RewardInfo>>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->rewards(), FeatureSwitchId::ClubRewards,
        "ClubClient::requestRewards", getNotifiedClubViewLifetime(m_facade, "profiles/rewards"), "RewardsCache",
        spaceId, &spaceKey);
}

// Uses the same ClubRewards switch as the list of rewards. The reward id and the quantity are
// passed on as given, and the result carries an unsigned number. It is not shared: two calls are
// two purchase jobs.
AsyncResult<unsigned int> ClubClient::purchaseReward(const String& rewardId, unsigned int quantity,
                                                     const SpaceId& spaceId)
{
    AsyncResultInternal<unsigned int> result("clubClient::purchaseReward");
    SpaceId finalSpace;
    if (!validateClubRequest(m_facade, result, FeatureSwitchId::ClubRewards, spaceId, finalSpace))
        return result;
    m_jobManager->launchNew<JobPurchaseReward>(result, kClubNoMemory, FacadeInterface(m_facade), *m_caches, rewardId,
                                               quantity, finalSpace);
    return result;
}

// A single String goes through the same caching as the lists: one entry per space, and one job for
// the callers that arrive while the entry is valid.
AsyncResult<String> ClubClient::requestProgressionPanelUrl(const SpaceId& spaceId)
{
    return startCachedList<JobRequestDynamicPanelUrl, String>(
        m_facade, *m_jobManager, *m_firstCallLock, m_caches->dynamicPanelUrl(), FeatureSwitchId::ClubDynamicPanel,
        "clubClient::requestDynamicPanel", getNotifiedClubViewLifetime(m_facade, "profiles/actions"),
        "DynamicPanelUrlCache", spaceId, &spaceKey);
}

// The age is kept by the facade and not by this client. No account, switch or space check applies,
// and no job is started.
void ClubClient::setPlayerAge(std::uint32_t age)
{
    m_facade.setClubPlayerAge(age);
}

// Each call makes a new listener on the client's own notification source.
ListenerHandler<ClubNotification> ClubClient::createNotificationListener()
{
    return m_notifications.createListener();
}

}  // namespace corservices
