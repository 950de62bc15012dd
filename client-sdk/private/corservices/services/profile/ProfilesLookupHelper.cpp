// Reading the profiles of a lookup answer.
#include "corservices/services/profile/ProfilesLookupHelper.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>


namespace corservices {

namespace {

Map<String, String> readProfileTexts(const Json& profile)
{
    Map<String, String> texts;
    for (const Json& member : profile.getItems())
        texts[member.getKey()] = member.isTypeString() ? member.getValueString() : String();
    return texts;
}

}  // namespace

bool ProfilesLookupHelper::readProfiles(const String& body, Vector<Map<String, String>>& profiles,
                                        StringStream& message)
{
    const Json json(body);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Profile,
                    "ProfilesLookupHelper parsing JSON: " << quoteMasked(json.renderContent(Json::Unformatted)));
    if (!json.isValid()) {
        message << "Failed to parse the following JSON body: " << quoteMasked(body);
        return false;
    }
    if (!json.isTypeObject()) {
        message << "Did not find JSON object at the root of the following body: " << quoteMasked(body);
        return false;
    }
    bool found = false;
    for (const Json& member : json.getItems()) {
        if (!member.isTypeArray() || member.getKey() != "profiles")
            continue;
        found = true;
        for (const Json& element : member.getItems()) {
            if (!element.isTypeObject()) {
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::User,
                                "Unexpected JSON format. Ignoring user " << quoteMasked(element.renderContent(Json::Unformatted)));
                continue;
            }
            profiles.push_back(readProfileTexts(element));
        }
    }
    if (!found)
        message << "Malformed JSON data found. 'profiles' is missing : " << quoteMasked(body);
    return found;
}

String ProfilesLookupHelper::textOf(const Map<String, String>& texts, const char* key)
{
    const auto found = texts.find(String(key));
    return found == texts.end() ? String() : found->second;
}

ProfileInfo ProfilesLookupHelper::makeProfile(const Map<String, String>& texts)
{
    ProfileInfo profile;
    profile.m_profileId = ProfileId(textOf(texts, "profileId"));
    const String userId = textOf(texts, "userId");
    if (!userId.isEmpty())
        profile.m_userId = UserId(userId);
    profile.m_platformType = textOf(texts, "platformType");
    profile.m_idOnPlatform = textOf(texts, "idOnPlatform");
    profile.m_nameOnPlatform = textOf(texts, "nameOnPlatform");
    return profile;
}

}  // namespace corservices
