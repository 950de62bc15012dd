// The readers of the social feed's records: a post (with its comments and likes), a comment and a like, each from
// one JSON object into a default-made record.
#pragma once

#include <corservices/services/socialFeed/WallPost.h>

namespace corservices {

class Json;

struct WallPostPrivate {
    // True when the post counts as read: every required key, a valid "createdTime" and a "spaceId" GUID; one
    // comment or like that cannot be read makes the whole post unreadable.
    static bool extractData(const Json& json, WallPost& post);
    static bool readWallComment(const Json& json, WallComment& comment);
    static bool readWallLike(const Json& json, WallLike& like);
};

}  // namespace corservices
