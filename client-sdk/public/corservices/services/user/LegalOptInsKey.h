// Which version of the legal texts a player accepts, for which country and language.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API LegalOptInsKey {
    LegalOptInsKey() = default;
    LegalOptInsKey(const String& country, const String& language, const String& legalOptinsKey)
        : m_legalOptinsKey(legalOptinsKey), m_country(country), m_language(language)
    {
    }

    String m_legalOptinsKey;
    String m_country;
    String m_language;
};

}  // namespace corservices
