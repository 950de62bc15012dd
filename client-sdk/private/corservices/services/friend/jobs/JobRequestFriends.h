// The friends of one mode of the friend client: the club friends (in the relationship Friends) and the console
// friends, each completed with the other's records as the mode says, merged into one list.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/friend/FriendClient.h>
#include <corservices/services/friend/FriendInfo.h>

namespace corservices {

class JobRequestFriends : public JobCorservicesCall<Vector<FriendInfo>> {
public:
    JobRequestFriends(AsyncResultInternal<Vector<FriendInfo>>& result, const FacadeInterface& facade,
                      FriendClient::Mode mode, const ResultRange& range);

private:
    void fetchFriendsClub();
    void fetchFriendsConsole();
    void setResult();
    void failWith(Errors::ErrorCode code, const String& message, LogLevel::Enum level);

    FriendClient::Mode m_mode;
    ResultRange m_range;
    AsyncResultInternal<Vector<FriendInfo>> m_clubResult;
    AsyncResultInternal<Vector<FriendInfo>> m_consoleResult;
};

}  // namespace corservices
