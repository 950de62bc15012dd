// What the host fills in to post on a wall: the message (required), the wall's owner (the default id: the
// player's own), a JSON object sent with it and a subtype.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API WallPostCreation {
    // Keeps its own copy of the metadata: later changes to the caller's JSON do not reach the post.
    explicit WallPostCreation(const String& message = String(), const ProfileId& recipient = ProfileId(),
                              const Json& metadata = Json("{}"), const String& subtype = String());

    String m_subtype;
    ProfileId m_recipient;
    String m_message;
    Json m_metadata;
};

}  // namespace corservices
