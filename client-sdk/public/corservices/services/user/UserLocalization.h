// Where the player lives and which language the player prefers.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

class Json;
class StringStream;

struct CORSERVICES_API UserLocalization {
    // "country" and "preferredLanguage", both optional texts; a member of another type is logged and skipped.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    String m_country;
    String m_preferredLanguage;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const UserLocalization& localization);

}  // namespace corservices
