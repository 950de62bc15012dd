// An account notice: its reading and its printout.
#include <corservices/services/authentication/AccountIssue.h>

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

bool AccountIssue::parseJson(const Json& json)
{
    m_isBlocking = false;
    const JsonFieldBinding config[] = {
        {&m_type, "type", JsonFieldType::NullableInteger, JsonFieldPresence::Mandatory},
        {&m_localeCode, "localeCode", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
        {&m_title, "title", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
        {&m_content, "content", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
        {&m_isBlocking, "blocking", JsonFieldType::NullableBoolean, JsonFieldPresence::Mandatory},
        {&m_linkText, "urlText", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
        {&m_linkUrl, "urlRef", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
    };
    const bool read = ExtractionHelper::ExtractContent(config, json.getItems(), this);
    if (m_type < 1 || m_type > 3) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Authentication, "Unhandled AccountIssue type: " << m_type);
        m_type = 1;
    }
    return read;
}

StringStream& operator<<(StringStream& stream, const AccountIssue& issue)
{
    stream << endl << ">>>> " << "AccountIssue" << " [BEGIN] <<<<" << endl;
    stream << "type" << ": " << issue.m_type << endl;
    stream << "isBlocking" << ": " << (issue.m_isBlocking ? "True" : "False") << endl;
    stream << "localeCode" << ": " << issue.m_localeCode << endl;
    stream << "title" << ": " << issue.m_title << endl;
    stream << "content" << ": " << issue.m_content << endl;
    stream << "linkUrl" << ": " << issue.m_linkUrl << endl;
    stream << "linkText" << ": " << issue.m_linkText << endl;
    stream << endl << ">>>> " << "AccountIssue" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
