// The legal texts to show before an account is created, with the key the player gives back on accepting them.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>
#include <corservices/services/user/LegalOptInsKey.h>

#include <cstdint>

namespace corservices {

class Json;

struct CORSERVICES_API LegalOptIns : public LegalOptInsKey {
    enum Format : std::int32_t {
        Plain = 0,
        Html = 1,
        PlainMobile = 2,
        Markdown = 3,
    };

    // Every text member of the answer, with its type, is required; country, language and format are the
    // request's, not the answer's.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    std::int32_t m_ageRequired = 0;
    bool m_communicationOptInDefaultValue = false;
    Format m_format = Plain;
    String m_policyAcceptance;
    bool m_policyAcceptanceIsRequired = false;
    bool m_policyAcceptanceDefaultValue = false;
    String m_termOfSaleContent;
    String m_termOfUseContent;
    String m_privacyPolicyContent;
    String m_policyLocaleCode;
};

}  // namespace corservices
