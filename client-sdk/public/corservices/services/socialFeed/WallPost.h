// A post on a player's wall as the social feed service returns it, with its comments and likes.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/socialFeed/WallComment.h>
#include <corservices/services/socialFeed/WallLike.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API WallPost {
    WallPost() : m_metadata("{}") {}

    String m_type;
    String m_subtype;
    DateTime m_createdTime;
    // What the comment, like and delete operations take as the post's id.
    String m_postId;
    ProfileId m_author;
    ProfileId m_recipient;
    SpaceId m_spaceId;
    String m_message;
    Json m_metadata;
    Vector<WallComment> m_comments;
    Vector<WallLike> m_likes;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const WallPost& post);

}  // namespace corservices
