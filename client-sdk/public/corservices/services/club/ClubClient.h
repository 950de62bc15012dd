// The club of a space: the player's challenges and their descriptions, pools, progression items (conditions, unit
// and XP actions, badges), rewards and the progression panel. Lists are shared by every caller within their time
// to live. The session's notification connection tells of changes made elsewhere: while it is switched on but not
// open (not open yet, being opened again, given up), each read of a list other than the pools' asks the service.
// The reward, badge and progression lists are read in one request of at most 100 items: a list that reached 100
// succeeds with a message saying it may be cut.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/club/ChallengeDetails.h>
#include <corservices/services/club/ChallengeInfo.h>
#include <corservices/services/club/ChallengePools.h>
#include <corservices/services/club/ClubNotification.h>
#include <corservices/services/club/ProgressionItems.h>
#include <corservices/services/club/RewardInfo.h>

#include <cstdint>

namespace corservices {

extern template class CORSERVICES_API NotificationSource<ClubNotification>;

class ClubCacheSet;
class CriticalSection;
class FacadeInternal;
class JobManager;

class CORSERVICES_API ClubClient : public RootObject {
public:
    virtual ~ClubClient();
    ClubClient(const ClubClient&) = delete;
    ClubClient& operator=(const ClubClient&) = delete;

    // The default space id stands for the game's space in every request. Unspecified statuses ask for every
    // challenge.
    AsyncResult<Vector<ChallengeInfo>> requestChallengesProfile(const SpaceId& spaceId, ChallengeStatus::Enum status);
    AsyncResult<Vector<ChallengeInfoProfile>> requestChallengeInfoProfile(const SpaceId& spaceId,
                                                                          ChallengeStatusProfile::Enum status);
    AsyncResult<Vector<ChallengeInfoCommunity>> requestChallengeInfoCommunity(const SpaceId& spaceId,
                                                                              ChallengeStatusCommunity::Enum status);
    // At most 50 ids; an empty list succeeds at once with no description.
    AsyncResult<Vector<ChallengeDetails>> requestChallengesSpace(const Vector<ChallengeId>& challengeIds,
                                                                 const SpaceId& spaceId);
    AsyncResult<Vector<ChallengeDetailsCommunity>> requestChallengeDetailsCommunity(
        const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId);
    AsyncResult<Vector<ChallengeDetailsProfile>> requestChallengeDetailsProfile(
        const Vector<ChallengeId>& challengeIds, const SpaceId& spaceId);

    // The player's challenge activated, banked or deleted; the space's cached challenge lists are dropped once
    // the service took the change or may have. The other names do the same as their profile forms. An activation
    // is sent once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, it may have been made; read the challenges (the
    // next read asks the service) before activating again.
    AsyncResult<void*> activateChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> bankChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> deleteChallengeProfile(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> activateChallenge(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> bankChallenge(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> bankChallengeCommunity(const ChallengeId& challengeId, const SpaceId& spaceId);
    AsyncResult<void*> deleteChallenge(const ChallengeId& challengeId, const SpaceId& spaceId);

    // The space's challenge pools, shared within their time to live.
    AsyncResult<Vector<ChallengePool>> requestChallengePools(const SpaceId& spaceId);
    // The player's and the community's pools, each taken out of the space's pool bundles; every such request for
    // a space made while a bundle request for that space runs shares that request.
    AsyncResult<Vector<ChallengePoolCommunity>> requestChallengePoolsCommunity(const SpaceId& spaceId);
    AsyncResult<Vector<ChallengePoolProfile>> requestChallengePoolsProfile(const SpaceId& spaceId);

    // The player's progression items of a space; units, XP actions and conditions share one request. The forms
    // with ids keep the listed items of the space's list, keyed by id (ids the list lacks are absent).
    AsyncResult<Vector<ActionUnit>> requestActionsUnit(const SpaceId& spaceId);
    AsyncResult<Map<String, ActionUnit>> requestActionsUnit(const Vector<String>& ids, const SpaceId& spaceId);
    AsyncResult<Vector<ActionXp>> requestActionsXp(const SpaceId& spaceId);
    AsyncResult<Map<String, ActionXp>> requestActionsXp(const Vector<String>& ids, const SpaceId& spaceId);
    AsyncResult<Vector<ConditionInfo>> requestConditions(const SpaceId& spaceId);
    AsyncResult<Map<String, ConditionInfo>> requestConditions(const Vector<String>& ids, const SpaceId& spaceId);
    AsyncResult<Vector<BadgeInfo>> requestBadges(const SpaceId& spaceId);
    AsyncResult<Map<String, BadgeInfo>> requestBadges(const Vector<String>& ids, const SpaceId& spaceId);

    // Tells the service the player completed these items; the result holds the ids it completed. The space's
    // cached lists then show them completed, or are dropped when the service may have completed them without
    // saying which.
    AsyncResult<Vector<String>> completeActionsUnit(const Vector<String>& ids, const SpaceId& spaceId);
    AsyncResult<Vector<String>> completeActionsXp(const Vector<String>& ids, const SpaceId& spaceId);
    AsyncResult<Vector<String>> completeConditions(const Vector<String>& ids, const SpaceId& spaceId);

    AsyncResult<Vector<RewardInfo>> requestRewards(const SpaceId& spaceId);
    // Buys `quantity` of a reward; the result is the player's unit balance afterwards. Sent once: failed with
    // Errors::REQUEST_OUTCOME_UNKNOWN, the purchase may have gone through and the units been spent; read the
    // rewards (the next read asks the service) before buying again.
    AsyncResult<unsigned int> purchaseReward(const String& rewardId, unsigned int quantity, const SpaceId& spaceId);
    // The address of the player's progression panel for the space.
    AsyncResult<String> requestProgressionPanelUrl(const SpaceId& spaceId);

    // The player's age in years, which the reward, badge and progression requests send so that the service offers
    // what suits the player; 0 (the start) sends the service's adult default, 21, with a Warning.
    void setPlayerAge(std::uint32_t age);

    // The club's events the notification connection pushes: badges, challenges, progressions and rewards.
    ListenerHandler<ClubNotification> createNotificationListener();

    // The library's own.
    CORSERVICES_INTERNAL explicit ClubClient(FacadeInternal& facade);
    CORSERVICES_INTERNAL ClubCacheSet& getCaches() { return *m_caches; }
    CORSERVICES_INTERNAL const ClubCacheSet& getCaches() const { return *m_caches; }
    // One cache of the set by its type (a `ClubCacheSet` member type); defined with the set.
    template <class Cache>
    Cache& getCache();
    template <class Cache>
    const Cache& getCache() const;
    CORSERVICES_INTERNAL NotificationSourceInternal<ClubNotification>& getNotificationSource() const
    {
        return m_notifications.getInternal();
    }

private:
    CORSERVICES_INTERNAL AsyncResult<void*> updateChallengeStatus(const char* description,
                                                                  const ChallengeId& challengeId,
                                                                  const SpaceId& spaceId, std::int32_t status);

    CORSERVICES_INTERNAL AsyncResult<Vector<String>> completeProgressions(const char* description,
                                                                          const Vector<String>& ids,
                                                                          const SpaceId& spaceId);

    // The caller holds m_firstCallLock.
    CORSERVICES_INTERNAL AsyncResult<Vector<ChallengePoolsBundled>> requestChallengePoolsBundled(
        const SpaceId& finalSpace);
    template <class J, class Pool>
    CORSERVICES_INTERNAL AsyncResult<Vector<Pool>> startPoolsFromBundles(const char* description,
                                                                         const SpaceId& spaceId);

    FacadeInternal& m_facade;
    JobManager* m_jobManager;
    ClubCacheSet* m_caches;
    // Held from a cache lookup to the start of its job, so that of two first callers only one starts it.
    CriticalSection* m_firstCallLock;
    NotificationSource<ClubNotification> m_notifications;
    // The latest pool-bundle request, shared by the player's and the community's pool requests.
    AsyncResult<Vector<ChallengePoolsBundled>>* m_currentBundledPoolResult;
    SpaceId m_currentBundledPoolSpace;
};

}  // namespace corservices
