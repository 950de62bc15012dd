// A notice about the player's account that the user service returns: its kind (1 to 3), whether it blocks play,
// its texts in a language, and the page that resolves it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class Json;
class StringStream;

struct CORSERVICES_API AccountIssue {
    AccountIssue() : m_type(1), m_isBlocking(false) {}

    // Reads one element of "accountIssues": every key must be there (null values keep the field); an unknown
    // kind becomes 1 with a Warning line.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    std::int32_t m_type;
    bool m_isBlocking;
    String m_localeCode;
    String m_title;
    String m_content;
    String m_linkUrl;
    String m_linkText;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const AccountIssue& issue);

}  // namespace corservices
