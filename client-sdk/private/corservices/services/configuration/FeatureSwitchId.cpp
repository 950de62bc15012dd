// Feature switch names, in the order of the switches' values.
#include <corservices/services/configuration/FeatureSwitchId.h>

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {
    "ApplicationUsed",
    "ApplicationInformation",
    "ClubApplication",
    "ClubBadges",
    "ClubChallenges",
    "ClubConditions",
    "ClubDynamicPanel",
    "ClubFriends",
    "ClubProgressions",
    "ClubRewards",
    "ClubUnits",
    "ClubXps",
    "CreateSession",
    "EntitiesProfile",
    "EntitiesSpace",
    "Event",
    "ExtendSession",
    "FirstPartyAccessToMultiplayerInformation",
    "FixAccountIssues",
    "FriendsLookup",
    "FriendsRequest",
    "HttpClient",
    "LeaderboardMe",
    "LeaderboardProfiles",
    "LeaderboardSpaces",
    "MobileExtensionProfilesExternal",
    "MobileExtensionUsersManagement",
    "News",
    "NotificationRequestConnections",
    "NotificationSend",
    "NotificationSendBatch",
    "NotificationSendNoBroker",
    "NotificationWebsocket",
    "Populations",
    "PopulationsAutomaticFetch",
    "PopulationsSendInPlayerStart",
    "PopulationsAutomaticUpdate",
    "PrimaryStore",
    "PrimaryStoreAutomaticFetch",
    "PrimaryStoreSendEvent",
    "Profiles",
    "SecondaryStore",
    "SecondaryStoreTransactions",
    "SessionTicket",
    "Socialfeed",
    "Stats",
    "Users",
    "UsersCreateAndLink",
    "UsersLegalOptins",
    "WebSocketClient",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == FeatureSwitchId::WebSocketClient + 1, "one name per switch");

}  // namespace

const char* FeatureSwitchId::getString(Enum value)
{
    return enumName(kNames, value, "INVALID_ENUM_VALUE");
}

FeatureSwitchId::Enum FeatureSwitchId::getEnumValue(const char* text)
{
    return enumValueFromName<FeatureSwitchId>(text, 0, kCount);
}

}  // namespace corservices
