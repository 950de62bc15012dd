// Reading the user records the services send.
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/user/LegalOptIns.h>
#include <corservices/services/user/UserInfoError.h>
#include <corservices/services/user/UserLocalization.h>

namespace corservices {

bool UserLocalization::parseJson(const Json& json)
{
    const JsonFieldBinding config[] = {
        {&m_country, "country", JsonFieldType::String, JsonFieldPresence::Optional},
        {&m_preferredLanguage, "preferredLanguage", JsonFieldType::String, JsonFieldPresence::Optional},
    };
    return ExtractionHelper::ExtractContent(config, json.getItems(), this);
}

bool UserInfoError::parseJson(const Json& json)
{
    std::int32_t code = 0;
    const JsonFieldBinding config[] = {
        {&code, "ErrorCode", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&m_field, "Field", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_message, "Message", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_suggestion, "FieldValueSuggestion", JsonFieldType::String, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), this)) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::User, "Couldn't parse the user info error");
        return false;
    }
    m_code = static_cast<UserInfoErrorCode::Enum>(code);
    return true;
}

bool LegalOptIns::parseJson(const Json& json)
{
    const JsonFieldBinding config[] = {
        {&m_ageRequired, "ageRequired", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&m_communicationOptInDefaultValue, "communicationOptInDefaultValue", JsonFieldType::Boolean,
         JsonFieldPresence::Mandatory},
        {&m_legalOptinsKey, "legalOptinsKey", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_policyAcceptance, "policyAcceptance", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_policyAcceptanceDefaultValue, "policyAcceptanceDefaultValue", JsonFieldType::Boolean,
         JsonFieldPresence::Mandatory},
        {&m_policyAcceptanceIsRequired, "policyAcceptanceIsRequired", JsonFieldType::Boolean,
         JsonFieldPresence::Mandatory},
        {&m_privacyPolicyContent, "privacyPolicyContent", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_termOfUseContent, "termOfUseContent", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_termOfSaleContent, "termOfSaleContent", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_policyLocaleCode, "policyLocaleCode", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(config, json.getItems(), this);
}

}  // namespace corservices
