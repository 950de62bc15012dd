// What the challenge records share: the localized texts of a challenge, reward or pool, and the kind of challenge
// a challenge notification is about.
#pragma once

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ChallengeDetails.h>

namespace corservices {

namespace ChallengeHelper {

// Every {"key", "value"} element of `localizations` into `texts` (a key met again replaces the earlier text); an
// element without both texts is logged after `warning` and skipped.
inline void readLocalizedTexts(const Json& localizations, Map<String, String>& texts, const char* warning)
{
    for (const Json& element : localizations.getItems()) {
        String key;
        String value;
        const JsonFieldBinding config[] = {
            {&key, "key", JsonFieldType::String, JsonFieldPresence::Mandatory},
            {&value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        };
        if (!ExtractionHelper::ExtractContent(config, element.getItems(), nullptr)) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, warning << element.renderContent(Json::Unformatted));
            continue;
        }
        texts[key] = value;
    }
}

// The record's m_localizations from `localizations`. Always true.
template <class Record>
bool parseLocalizations(const Json& localizations, Record& record)
{
    readLocalizedTexts(localizations, record.m_localizations,
                       "ChallengeHelper::parseLocalizations unexpected JSON structure: ");
    return true;
}

// The binder's callback form, `content` being the record.
template <class Record>
bool bindLocalizations(const Json& member, void* content)
{
    return parseLocalizations(member, *static_cast<Record*>(content));
}

// Binder callback: every element's number (0 for one that is not a number), narrowed, appended in order to the
// record's list. Always true.
template <class Record, Vector<float> Record::*Field>
bool storeFloatList(const Json& member, void* content)
{
    Vector<float>& values = static_cast<Record*>(content)->*Field;
    for (const Json& element : member.getValueArray())
        values.push_back(static_cast<float>(element.isTypeNumber() ? element.getValueDouble() : 0.0));
    return true;
}

// The record's m_typeText, in any letter case: "player" becomes the text "Profile" and Profile, "community" gives
// Community with the text kept; anything else is logged after `prefix` and refused.
template <class Record>
bool parseChallengeKind(const String& prefix, Record& record)
{
    const String lower = record.m_typeText.convertToLowerCase();
    if (lower == "player") {
        record.m_typeText = "Profile";
        record.m_type = ChallengeKind::Profile;
        return true;
    }
    if (lower == "community") {
        record.m_type = ChallengeKind::Community;
        return true;
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, prefix << record.m_typeText);
    return false;
}

}  // namespace ChallengeHelper

}  // namespace corservices
