// The player's feed: the player's friends, then the walls of those friends and the player.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/friend/FriendInfo.h>
#include <corservices/services/socialFeed/SocialFeedClient.h>
#include <corservices/services/socialFeed/WallPost.h>

namespace corservices {

class JobRequestFeed : public JobCorservicesCall<Vector<WallPost>> {
public:
    JobRequestFeed(AsyncResultInternal<Vector<WallPost>>& result, const FacadeInterface& facade,
                   const SocialFeedClient::SearchFilter& filter, const ResultRange& range);

private:
    void requestFriends();
    void requestFeed();
    void reportOutcome();
    // Fails with code 2 when the switch is off; true while it is on.
    bool switchOnOrFail(FeatureSwitchId::Enum id);

    ResultRange m_range;
    SocialFeedClient::SearchFilter m_filter;
    JobManager m_jobManager;
    AsyncResultInternal<Vector<FriendInfo>> m_friends;
    AsyncResultInternal<Vector<WallPost>> m_walls;
};

}  // namespace corservices
