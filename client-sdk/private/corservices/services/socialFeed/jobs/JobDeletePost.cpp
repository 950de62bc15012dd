// The DELETE of a post.
#include "corservices/services/socialFeed/jobs/JobDeletePost.h"

#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"

#include <corservices/core/http/HttpDelete.h>

namespace corservices {

// Sends one HTTP DELETE for the given post id and ends the job with a success that carries no
// value. The constructor passes an empty step and keeps the id for startRequest, which stores the
// pending REST result, then registers reportOutcome to follow it.
JobDeletePost::JobDeletePost(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const String& postId)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds), m_postId(postId)
{
}

void JobDeletePost::startRequest()
{
    const HttpDelete request(getResourceUrl(ResourceId::WallPost, m_postId), getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SocialFeed, "corservices::JobDeletePost::startRequest", 2);
    // The new SocialFeedErrorHandler goes along with the wait, so that the service's own error
    // codes can be mapped.
    waitAsyncRest(&JobDeletePost::reportOutcome, "JobDeletePost::reportOutcome", request,
                  newObject<SocialFeedErrorHandler>(CORSERVICES_HERE));
}

void JobDeletePost::reportOutcome()
{
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
