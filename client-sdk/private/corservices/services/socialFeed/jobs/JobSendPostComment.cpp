// The body and URL of a comment.
#include "corservices/services/socialFeed/jobs/JobSendPostComment.h"

#include <corservices/core/json/JsonWriter.h>

namespace corservices {

// Prepares a comment on a post: the constructor refuses an empty message or post id and sets the
// JSON body, and buildUrl later puts the post id into the URL.
JobSendPostComment::JobSendPostComment(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade,
                                       const String& postId, const String& message)
    : JobSendSocialStream(result, facade), m_postId(postId)
{
    if (message.isEmpty())
        refuse("Empty message.");
    if (postId.isEmpty())
        refuse("Empty postId.");
    JsonWriter body(JsonWriterType::Object);
    // The author is taken from the session, not from the caller, and written as the id's text.
    body["profileId"] = static_cast<const String&>(getSessionInfo().getProfileId());
    body["message"] = message;
    setBody(body.renderContent(JsonWriter::Unformatted));
}

String JobSendPostComment::buildUrl()
{
    return getResourceUrl(ResourceId::WallComments, m_postId);
}

}  // namespace corservices
