// Completes club friends with their console records: the accounts behind the friends are looked up, and each
// account's profile on a console platform becomes the friend's record for that platform.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/friend/FriendInfo.h>
#include <corservices/services/user/UserInfo.h>

namespace corservices {

class JobLookupFriendsInfoConsole : public JobCorservicesCall<Vector<FriendInfo>> {
public:
    JobLookupFriendsInfoConsole(AsyncResultInternal<Vector<FriendInfo>>& result, const FacadeInterface& facade,
                                const Vector<FriendInfo>& friends);

    // The console platform a profile's platform type names; false for the library's own platform and for a
    // platform without console records.
    static bool consolePlatformOf(const String& platformType, FriendPlatform::Enum& platform);

private:
    void sendUsersRequest();
    void onUsersResponse();
    void lookupFriendConsole();

    Vector<FriendInfo> m_friends;
    AsyncResultInternal<Map<UserId, UserInfo>> m_usersResult;
};

}  // namespace corservices
