// Reading and printing news items.
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/news/NewsInfo.h>

namespace corservices {

namespace {

// Reached through the "links" binding in parseJson, which passes its own NewsInfo as `content`;
// the cast relies on that and would be wrong for a caller passing anything else. Links are
// appended to what m_links already holds.
bool readNewsLinks(const Json& member, void* content)
{
    Vector<NewsLink>& links = static_cast<NewsInfo*>(content)->m_links;
    for (const Json& element : member.getItems()) {
        NewsLink link;
        // The bindings point into this pass's `link`, so the table is rebuilt for each element.
        const JsonFieldBinding config[] = {
            {&link.m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
            {&link.m_param, "param", JsonFieldType::String, JsonFieldPresence::Mandatory},
            {&link.m_actionName, "actionName", JsonFieldType::String, JsonFieldPresence::Optional},
            {&link.m_actionDescription, "actionDescription", JsonFieldType::String, JsonFieldPresence::Optional},
        };
        // Mandatory presence alone is not enough: a link whose "type" or "param" is present but
        // empty is refused too. The two action texts may be missing or empty.
        if (!ExtractionHelper::ExtractContent(config, element.getItems(), nullptr) || link.m_type.isEmpty() ||
            link.m_param.isEmpty()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::News,
                            "Unexpected JSON format. Ignoring NewsLink: " << quoteMasked(element.renderContent(Json::Unformatted)));
            // The first bad link ends the reading, and links pushed before it stay. With three
            // links of which the second lacks "param", m_links gains the first one and the third
            // is never looked at.
            return false;
        }
        links.push_back(link);
    }
    return true;
}

bool readNewsObject(const Json& member, void* content)
{
    // The object is kept as compact JSON text and its fields are not checked here, so whoever uses
    // m_obj has to parse it again.
    static_cast<NewsInfo*>(content)->m_obj = member.renderContent(Json::Unformatted);
    return true;
}

}  // namespace

// On false the object may be partly filled, since fields are written before the final checks; the
// caller has to drop it, as JobRequestNews does.
bool NewsInfo::parseJson(const Json& json)
{
    String profileId;
    String spaceId;
    const char* publicationDate = nullptr;
    // -1 marks a number that was not read. The final test refuses it, so an item that really sends
    // -1 is refused as well, while 0 passes.
    m_priority = -1;
    m_displayTime = -1;
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::StringOrNullText, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_newsId, "newsId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_placement, "placement", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_priority, "priority", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&m_displayTime, "displayTime", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&publicationDate, "publicationDate", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&m_locale, "locale", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_title, "title", JsonFieldType::String, JsonFieldPresence::Optional},
        {&m_body, "body", JsonFieldType::String, JsonFieldPresence::Optional},
        {&m_mediaUrl, "mediaURL", JsonFieldType::String, JsonFieldPresence::Optional},
        {&m_mediaType, "mediaType", JsonFieldType::String, JsonFieldPresence::Optional},
        {fieldTarget(&readNewsLinks), "links", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readNewsObject), "obj", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
    };
    // The pointer test comes before the String built from publicationDate below, which therefore
    // never starts from null.
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), this) || publicationDate == nullptr)
        return false;
    // The ids are read as plain text first and become typed ids only when they are well-formed
    // GUIDs; otherwise the members keep their earlier value.
    const bool profileGiven = Guid::isValid(profileId, false);
    if (profileGiven)
        m_profileId = ProfileId(profileId);
    if (Guid::isValid(spaceId, false))
        m_spaceId = SpaceId(spaceId);
    m_publicationDate = DateTimeHelper::parseDateISO8601(String(publicationDate));
    // A profile id may be the text "NULL", which leaves m_profileId unassigned; the space id has
    // no such exception. Title, body, media, links and "obj" are not tested here, so an item
    // without them is still accepted.
    return (profileGiven || profileId == "NULL") && m_spaceId.isValid() && !m_newsId.isEmpty() && !m_type.isEmpty() &&
           !m_placement.isEmpty() && !m_locale.isEmpty() && m_priority != -1 && m_displayTime != -1 &&
           m_publicationDate.isValid();
}

// Prints only the fields that identify the item and where it goes; title, body, links and "obj"
// are left out of the text.
StringStream& operator<<(StringStream& stream, const NewsInfo& news)
{
    stream << endl << ">>>> " << "NewsInfo" << " [BEGIN] <<<<" << endl;
    stream << "Profile Id" << ": " << news.m_profileId << endl;
    stream << "Space Id" << ": " << news.m_spaceId << endl;
    stream << "News Id" << ": " << news.m_newsId << endl;
    stream << "Type" << ": " << news.m_type << endl;
    stream << "Placement" << ": " << news.m_placement << endl;
    stream << endl << ">>>> " << "NewsInfo" << " [END] <<<<" << endl;
    return stream;
}

StringStream& operator<<(StringStream& stream, const NewsLink& link)
{
    stream << endl << ">>>> " << "NewsLink" << " [BEGIN] <<<<" << endl;
    stream << "Type" << ": " << link.m_type << endl;
    stream << "Param" << ": " << link.m_param << endl;
    stream << "ActionName" << ": " << link.m_actionName << endl;
    stream << "ActionDesc" << ": " << link.m_actionDescription << endl;
    stream << endl << ">>>> " << "NewsLink" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
