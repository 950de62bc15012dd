// Deleting a post.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

namespace corservices {

// Deletes one post by its id; startRequest sends the request and reportOutcome ends the job
// without a value.
class JobDeletePost : public JobCorservicesCall<void*> {
public:
    JobDeletePost(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const String& postId);

private:
    void startRequest() override;
    void reportOutcome();

    String m_postId;
};

}  // namespace corservices
