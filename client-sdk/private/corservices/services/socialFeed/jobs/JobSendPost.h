// A post on a wall: the player's own unless the post names another recipient.
#pragma once

#include "corservices/services/socialFeed/jobs/JobSendSocialStream.h"

#include <corservices/services/socialFeed/WallPostCreation.h>

namespace corservices {

class JobSendPost : public JobSendSocialStream {
public:
    JobSendPost(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade, const WallPostCreation& post);

private:
    String buildUrl() override;

    ProfileId m_recipient;
};

}  // namespace corservices
