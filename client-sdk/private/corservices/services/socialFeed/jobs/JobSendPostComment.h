// A comment of the player on a post.
#pragma once

#include "corservices/services/socialFeed/jobs/JobSendSocialStream.h"

namespace corservices {

class JobSendPostComment : public JobSendSocialStream {
public:
    JobSendPostComment(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade, const String& postId,
                       const String& message);

private:
    String buildUrl() override;

    String m_postId;
};

}  // namespace corservices
