// Reading a club friend.
#include "corservices/services/friend/FriendInfoClubPrivate.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/profile/PlatformType.h>

#include <array>
#include <cstring>
#include <utility>

namespace corservices {

namespace {

// Turns one JSON entry into a club friend: the bound fields are read first, then the ids, the
// platform and the relationship are derived from them. This table gives the relationship for each
// state text the reader knows.
constexpr std::array<std::pair<const char*, FriendInfoClub::Relationship>, 4> kRelationshipTexts = {{
    {"NoRelationship", FriendInfoClub::NoRelationship},
    {"PendingSentInvite", FriendInfoClub::PendingSentInvite},
    {"PendingReceivedInvite", FriendInfoClub::PendingReceivedInvite},
    {"Friends", FriendInfoClub::Friends},
}};

// `state` must not be null, as strcmp() reads it; extractData() makes sure of that. With the exact
// comparison "Friends" is found, but "friends" gives Unspecified.
FriendInfoClub::Relationship relationshipOf(const char* state)
{
    for (const auto& [text, relationship] : kRelationshipTexts) {
        if (std::strcmp(text, state) == 0)
            return relationship;
    }
    return FriendInfoClub::Unspecified;
}

}  // namespace

bool FriendInfoClubPrivate::extractData(const Json& json, FriendInfoClub& club)
{
    if (!json.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Friend, "Invalid json Club friend json value received.");
        return false;
    }
    const char* state = nullptr;
    // The bindings point straight into `club`, so after a false return it may already hold a pid
    // or a name and should not be used.
    const JsonFieldBinding config[] = {
        {&club.m_profileInfo.m_idOnPlatform, "pid", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&club.m_profileInfo.m_nameOnPlatform, "nameOnPlatform", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&state, "state", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &club) || state == nullptr)
        return false;
    const String& pid = club.m_profileInfo.m_idOnPlatform;
    // A pid that is not a GUID is kept as the id on the platform; the ids it would make are not valid.
    club.m_profileInfo.m_profileId = ProfileId(Guid::isValid(pid, false) ? pid : String());
    club.m_profileInfo.m_userId = UserId(Guid::isValid(pid, false) ? pid : String());
    // The entry names no platform, so each club friend gets this fixed one.
    club.m_profileInfo.m_platformType = PlatformType::getName(PlatformType::Vantapass);
    club.m_relationship = relationshipOf(state);
    return true;
}

}  // namespace corservices
