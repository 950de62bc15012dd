// Names of the stat-description enumerations, friend platforms, websocket frame kinds, feature switches and
// progression kinds, with the values just outside each table, and the default paging window.
#include <corservices/core/types/FriendPlatform.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/club/ProgressionType.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

#include "corservices/core/types/TypesPrivate_BF.h"
#include "corservices/core/websocket/WebSocketFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace corservices;

// Walks enum values as plain integers and compares the library's names with tables written out in
// the tests. The ranges reach one step beyond both ends, because the lookups must answer for
// values that are not enumerators. Where names can also be parsed, a shared helper checks both
// directions and expects an unknown name to give the number of names. A new enumerator therefore
// shifts the expected limits as well as the tables. The last test covers the default paging window
// and has no part in the name lookups.
template <class Enum>
std::vector<std::string> namesFrom(String (*getName)(Enum), int first, int last)
{
    std::vector<std::string> names;
    for (int value = first; value <= last; ++value) {
        names.push_back(getName(static_cast<Enum>(value)).getUtf8());
    }
    return names;
}

TEST(EnumText, StatDescriptionNames)
{
    using Names = std::vector<std::string>;
    // Values -1 to 7 give nine results: seven names for 0 to 6, with an empty string at each end.
    EXPECT_EQ(namesFrom(TypesPrivate_BF::getFormatTypeString, -1, 7),
              (Names{"", "String", "Integer", "Decimal", "Currency", "Percentage", "ShortTimespan", "LongTimespan",
                     ""}));
    // Three names occupy 0 to 2, so 3 is the first value past the table.
    EXPECT_EQ(namesFrom(TypesPrivate_BF::getSemanticString, -1, 3), (Names{"", "Cumulative", "Tier", "Best", ""}));
    EXPECT_EQ(namesFrom(TypesPrivate_BF::getSortString, -1, 2), (Names{"", "Ascending", "Descending", ""}));
}

TEST(EnumText, FriendPlatformNames)
{
    // The array position is the enum value, so the order matters: "None" is 4, an ordinary entry
    // with a name.
    const char* const expected[] = {"XBL", "PSN", "WiiU", "Switch", "None"};
    for (int value = 0; value < 5; ++value) {
        EXPECT_STREQ(FriendPlatform::getString(static_cast<FriendPlatform::Enum>(value)), expected[value]);
    }
    // Unlike the stat descriptions, an unknown platform gets a visible text rather than an empty
    // string.
    EXPECT_STREQ(FriendPlatform::getString(static_cast<FriendPlatform::Enum>(5)), "Unknown Friend Platform");
    EXPECT_STREQ(FriendPlatform::getString(static_cast<FriendPlatform::Enum>(-1)), "Unknown Friend Platform");
}

TEST(EnumText, WebSocketFrameNamesBothWays)
{
    const char* const names[] = {"Text",          "Binary",        "CustomFrame_1", "CustomFrame_2",
                                 "CustomFrame_3", "CustomFrame_4", "CustomFrame_5"};
    for (int value = WebSocketFrame::Text; value <= WebSocketFrame::CustomFrame_5; ++value) {
        const auto frame = static_cast<WebSocketFrame::Enum>(value);
        // Frame values start at 1, hence the shift by one: Text (1) is names[0] and CustomFrame_5
        // (7) is names[6].
        EXPECT_STREQ(WebSocketFrame::getString(frame), names[value - 1]);
        EXPECT_EQ(WebSocketFrame::getEnumValue(names[value - 1]), frame);
    }
    // Zero is outside as well here, since no frame kind has that value.
    for (int outside : {0, 8, -1}) {
        EXPECT_STREQ(WebSocketFrame::getString(static_cast<WebSocketFrame::Enum>(outside)), "INVALID_ENUM_VALUE");
    }
    for (const char* unknown : {"text", "", "INVALID_ENUM_VALUE", "CustomFrame_6"}) {
        // Unknown names give 8, one past the last frame kind. The placeholder text itself is
        // unknown too, so it does not convert back to the value it was printed for.
        EXPECT_EQ(WebSocketFrame::getEnumValue(unknown), 8) << unknown;
    }
}

// Every name both ways, the values just outside the table, and names that differ only in letter case.
template <class T, std::size_t Count>
void expectNamesBothWays(const char* const (&names)[Count], const std::vector<const char*>& unknownNames)
{
    // Count is deduced from the array, so a table that is one name short or long fails at the
    // boundary check below.
    for (int value = 0; value < static_cast<int>(Count); ++value) {
        const auto named = static_cast<typename T::Enum>(value);
        EXPECT_STREQ(T::getString(named), names[value]);
        EXPECT_EQ(T::getEnumValue(names[value]), named) << names[value];
    }
    // The first value past the table and a negative one; a lookup that checks only the upper bound
    // on a signed value would miss the second.
    for (int outside : {static_cast<int>(Count), -1}) {
        EXPECT_STREQ(T::getString(static_cast<typename T::Enum>(outside)), "INVALID_ENUM_VALUE");
    }
    for (const char* unknown : unknownNames) {
        // Failure is reported as the number of names, which is no valid index. The conditional
        // keeps a null name printable in the failure message.
        EXPECT_EQ(T::getEnumValue(unknown), static_cast<int>(Count)) << (unknown ? unknown : "(null)");
    }
}

TEST(EnumText, FeatureSwitchNamesBothWays)
{
    // The configuration's order, not the alphabet's: PopulationsSendInPlayerStart comes before
    // PopulationsAutomaticUpdate.
    const char* const names[] = {
        "ApplicationUsed", "ApplicationInformation", "ClubApplication", "ClubBadges", "ClubChallenges",
        "ClubConditions", "ClubDynamicPanel", "ClubFriends", "ClubProgressions", "ClubRewards", "ClubUnits",
        "ClubXps", "CreateSession", "EntitiesProfile", "EntitiesSpace", "Event", "ExtendSession",
        "FirstPartyAccessToMultiplayerInformation", "FixAccountIssues", "FriendsLookup", "FriendsRequest",
        "HttpClient", "LeaderboardMe", "LeaderboardProfiles", "LeaderboardSpaces", "MobileExtensionProfilesExternal",
        "MobileExtensionUsersManagement", "News", "NotificationRequestConnections", "NotificationSend",
        "NotificationSendBatch", "NotificationSendNoBroker", "NotificationWebsocket", "Populations",
        "PopulationsAutomaticFetch", "PopulationsSendInPlayerStart", "PopulationsAutomaticUpdate", "PrimaryStore",
        "PrimaryStoreAutomaticFetch", "PrimaryStoreSendEvent", "Profiles", "SecondaryStore",
        "SecondaryStoreTransactions", "SessionTicket", "Socialfeed", "Stats", "Users", "UsersCreateAndLink",
        "UsersLegalOptins", "WebSocketClient"};
    // "SocialFeed" differs from the table's "Socialfeed" in one letter's case and must not match.
    // With 50 names, each unknown one gives 50.
    expectNamesBothWays<FeatureSwitchId>(names, {"SocialFeed", "websocketclient", "", "INVALID_ENUM_VALUE", nullptr});
    EXPECT_EQ(FeatureSwitchId::getEnumValue("WebSocketClient"), 49);
    EXPECT_EQ(FeatureSwitchId::getEnumValue("SessionTicket"), FeatureSwitchId::SessionTicket);
    // The helper works with numbers and texts only, so these lines tie named enumerators to their
    // positions.
    EXPECT_EQ(FeatureSwitchId::SessionTicket, 43);
    EXPECT_EQ(FeatureSwitchId::PopulationsAutomaticUpdate, 36);
}

TEST(EnumText, ProgressionTypeNamesBothWays)
{
    const char* const names[] = {"Condition", "XP", "Unit"};
    // The text is "XP" while the enumerator is spelled Xp; the enumerator's spelling is not
    // accepted as a name and gives 3.
    expectNamesBothWays<ProgressionType>(names, {"Xp", "xp", "", "INVALID_ENUM_VALUE", nullptr});
    EXPECT_EQ(ProgressionType::getEnumValue("XP"), ProgressionType::Xp);
}

TEST(EnumText, ResultRangeDefaultsToTheFirstTwenty)
{
    const ResultRange first;
    EXPECT_EQ(first.offset, 0u);
    EXPECT_EQ(first.limit, 20u);
    // The offset comes first and the limit second; two different numbers reveal a swap.
    ResultRange page(40, 10);
    EXPECT_EQ(page.offset, 40u);
    EXPECT_EQ(page.limit, 10u);
    // Assigning the default range replaces the limit of 10 with 20.
    page = first;
    EXPECT_EQ(page.limit, 20u);
}

}  // namespace
