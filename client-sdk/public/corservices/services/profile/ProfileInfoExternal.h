// Personal data of the player's account: country, language (only when made from the system's settings), e-mail
// address and date of birth.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/Date.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class Json;

struct CORSERVICES_API ProfileInfoExternal {
    // "country", "email" and "dateOfBirth" (an ISO 8601 date or date and time), all required, keys in any letter
    // case. False, and the record possibly part-filled, when one is missing, not a string, or the date is not one.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    String m_country;
    String m_language;
    String m_email;
    Date m_dateOfBirth;
    std::int32_t m_reserved1 = 0;
    std::int32_t m_reserved2 = 0;
};

}  // namespace corservices
