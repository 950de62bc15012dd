// A news item the service publishes for the player or for a space.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/news/NewsLink.h>

#include <cstdint>

namespace corservices {

class Json;
class StringStream;

struct CORSERVICES_API NewsInfo {
    // Nine required members (the profile id may be null), a valid date, and every link with its type and param.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    ProfileId m_profileId;
    SpaceId m_spaceId;
    String m_newsId;
    String m_type;
    String m_placement;
    // -1: not set.
    std::int32_t m_priority = -1;
    std::int32_t m_displayTime = -1;
    DateTime m_publicationDate;
    String m_locale;
    String m_title;
    String m_body;
    String m_mediaUrl;
    String m_mediaType;
    Vector<NewsLink> m_links;
    // The compact JSON text of the item's "obj".
    String m_obj;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const NewsInfo& news);

}  // namespace corservices
