// The friend service of a facade: the player's friends (club friends of the maker's account platform and console
// friends, merged and cached per mode), the club invitations received and sent, and the club friendships' changes
// (invite, accept, decline, remove). A change empties the friend cache, so that the next list shows it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/friend/FriendInfo.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class FriendCache;
class JobManager;

class CORSERVICES_API FriendClient : public RootObject {
public:
    enum Mode : std::int32_t {
        // Club friends with their console records, then console friends with their club records.
        All = 0,
        Console = 1,
        Club = 2,
        ConsoleWithClubInfo = 3,
        ClubWithConsoleInfo = 4,
    };

    ~FriendClient();
    FriendClient(const FriendClient&) = delete;
    FriendClient& operator=(const FriendClient&) = delete;

    // The friends of `mode`; answered from the cache for the lifetime of the "friends" resource.
    AsyncResult<Vector<FriendInfo>> requestFriends(Mode mode);
    // The club invitations the player received, and those the player sent.
    AsyncResult<Vector<FriendInfo>> requestFriendsClubInvites();
    AsyncResult<Vector<FriendInfo>> requestFriendsClubPending();
    // Each change drops the cached friend lists once the service made it or may have. An invitation is sent
    // once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, it may have been made; read the sent invitations before
    // inviting again.
    AsyncResult<void*> sendFriendsClubInvite(const Vector<ProfileId>& profileIds);
    AsyncResult<void*> acceptFriendClubInvite(const ProfileId& profileId);
    AsyncResult<void*> declineFriendClubInvite(const ProfileId& profileId);
    AsyncResult<void*> removeFriendClub(const ProfileId& profileId);

    // The library's own.
    CORSERVICES_INTERNAL explicit FriendClient(FacadeInternal& facade);
    // The profile ids of the friends, at most 90 friends' worth (a friend may give two ids).
    CORSERVICES_INTERNAL static Vector<ProfileId> getFriendsProfileIds(const Vector<FriendInfo>& friends);

private:
    // Runs a club job J on `result` once the account-linked check and the switches pass.
    template <class J, class R, class... Arguments>
    CORSERVICES_INTERNAL AsyncResult<R> startClubJob(const char* description, bool checkFriendsRequest,
                                                     Arguments&&... arguments);
    // A change's job J, which empties the friend cache once the service made the change or may have.
    template <class J, class... Arguments>
    CORSERVICES_INTERNAL AsyncResult<void*> startChange(const char* description, Arguments&&... arguments);

    FacadeInternal& m_facade;
    JobManager* m_jobManager;
    SmartPtr<FriendCache> m_cache;
};

}  // namespace corservices
