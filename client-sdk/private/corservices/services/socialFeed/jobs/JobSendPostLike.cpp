// The body and URL of a like.
#include "corservices/services/socialFeed/jobs/JobSendPostLike.h"

#include <corservices/core/json/JsonWriter.h>

namespace corservices {

JobSendPostLike::JobSendPostLike(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade,
                                 const String& postId)
    : JobSendSocialStream(result, facade), m_postId(postId)
{
    if (postId.isEmpty())
        refuse("Empty postId.");
    JsonWriter body(JsonWriterType::Object);
    body["profileId"] = static_cast<const String&>(getSessionInfo().getProfileId());
    setBody(body.renderContent(JsonWriter::Unformatted));
}

String JobSendPostLike::buildUrl()
{
    return getResourceUrl(ResourceId::WallLikes, m_postId);
}

}  // namespace corservices
