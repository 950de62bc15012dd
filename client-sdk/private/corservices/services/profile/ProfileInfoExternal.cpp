// Reading the account's personal data from the service's answer.
#include <corservices/services/profile/ProfileInfoExternal.h>

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

bool ProfileInfoExternal::parseJson(const Json& json)
{
    if (!json.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Profile, "Couldn't parse a profileInfoExternal from given json.");
        return false;
    }
    const char* dateOfBirth = nullptr;
    const JsonFieldBinding config[] = {
        {&dateOfBirth, "dateOfBirth", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&m_email, "email", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_country, "country", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), this) || dateOfBirth == nullptr)
        return false;
    m_dateOfBirth = DateTimeHelper::parseDateISO8601(String(dateOfBirth)).date;
    return m_dateOfBirth.isValid();
}

}  // namespace corservices
