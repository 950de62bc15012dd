// The first-party (console) friends of the platform the game runs on. This platform has no first-party friend
// list: after its checks the job completes with an empty list and asks for no profile or account.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/friend/FriendInfo.h>

namespace corservices {

class JobRequestFriendsConsole : public JobCorservicesCall<Vector<FriendInfo>> {
public:
    JobRequestFriendsConsole(AsyncResultInternal<Vector<FriendInfo>>& result, const FacadeInterface& facade,
                             bool withClubInfo, const ResultRange& range);

private:
    void requestFirstPartyFriends();
};

}  // namespace corservices
