// The club of a space: the player's challenges and their descriptions. Lists of the player's challenges are shared
// by every caller within their time to live.
#pragma once

#include <corservices/Export.h>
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
    // the service took the change. The other names do the same as their profile forms.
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

    // The club's events the notification connection pushes: badges, challenges, progressions and rewards.
    ListenerHandler<ClubNotification> createNotificationListener();

    // The library's own.
    CORSERVICES_INTERNAL explicit ClubClient(FacadeInternal& facade);
    CORSERVICES_INTERNAL ClubCacheSet& getCaches() { return *m_caches; }
    CORSERVICES_INTERNAL NotificationSourceInternal<ClubNotification>& getNotificationSource() const
    {
        return m_notifications.getInternal();
    }

private:
    AsyncResult<void*> updateChallengeStatus(const char* description, const ChallengeId& challengeId,
                                             const SpaceId& spaceId, std::int32_t status);

    // The caller holds m_firstCallLock.
    AsyncResult<Vector<ChallengePoolsBundled>> requestChallengePoolsBundled(const SpaceId& finalSpace);
    template <class J, class Pool>
    AsyncResult<Vector<Pool>> startPoolsFromBundles(const char* description, const SpaceId& spaceId);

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
