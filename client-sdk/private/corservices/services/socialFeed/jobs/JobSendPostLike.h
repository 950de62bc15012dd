// A like of the player on a post.
#pragma once

#include "corservices/services/socialFeed/jobs/JobSendSocialStream.h"

namespace corservices {

class JobSendPostLike : public JobSendSocialStream {
public:
    JobSendPostLike(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade, const String& postId);

private:
    String buildUrl() override;

    String m_postId;
};

}  // namespace corservices
