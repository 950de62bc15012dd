// The club friend list: one GET, the friends in one relationship state (or all), completed on request with their
// console records.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/friend/FriendInfo.h>

namespace corservices {

class JobRequestFriendsClub : public JobCorservicesCall<Vector<FriendInfo>> {
public:
    JobRequestFriendsClub(AsyncResultInternal<Vector<FriendInfo>>& result, const FacadeInterface& facade,
                          FriendInfoClub::Relationship filter, bool withConsoleInfo);

    // The friends of a list answer kept by `filter`; elements that are not club friends are skipped with a
    // Warning. False when the body is not a JSON object.
    static bool readFriends(const String& body, FriendInfoClub::Relationship filter, Vector<FriendInfo>& friends);

private:
    void sendRequest();
    void reportOutcome();
    void reportFriendsConsole();

    FriendInfoClub::Relationship m_filter;
    JobManager m_jobManager;
    Vector<FriendInfo> m_friends;
    bool m_withConsoleInfo;
    AsyncResultInternal<Vector<FriendInfo>> m_consoleResult;
};

}  // namespace corservices
