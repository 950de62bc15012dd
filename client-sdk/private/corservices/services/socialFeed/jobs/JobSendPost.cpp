// The body and URL of a post.
#include "corservices/services/socialFeed/jobs/JobSendPost.h"

#include <corservices/core/json/JsonWriter.h>

namespace corservices {

// Prepares a post for a wall: the constructor settles the recipient, refuses unusable input and
// sets the JSON body, and buildUrl later names the recipient's wall. A default recipient id stands
// for the player of the session.
JobSendPost::JobSendPost(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade,
                         const WallPostCreation& post)
    : JobSendSocialStream(result, facade),
      m_recipient(post.m_recipient.isDefaultGuid() ? getSessionInfo().getProfileId() : post.m_recipient)
{
    if (!post.m_metadata.isValid())
        refuse("Invalid JSON metadata.");
    if (post.m_message.isEmpty())
        refuse("Empty message.");
    JsonWriter body(JsonWriterType::Object);
    body["message"] = post.m_message;
    body["subtype"] = post.m_subtype;
    // refuse does not leave the constructor, so the body is built even for refused input; this
    // second test keeps invalid metadata out of it.
    if (post.m_metadata.isValid())
        body["obj"] = post.m_metadata;
    setBody(body.renderContent(JsonWriter::Unformatted));
}

String JobSendPost::buildUrl()
{
    return getResourceUrl(ResourceId::Wall, m_recipient);
}

}  // namespace corservices
