// The features of the library that the downloaded configuration can switch off for a title, and their names,
// which are also the switches' keys in the configuration. The order is fixed by the configuration's bit set and
// is not alphabetical.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API FeatureSwitchId {
    enum Enum : std::int32_t {
        ApplicationUsed = 0,
        ApplicationInformation = 1,
        ClubApplication = 2,
        ClubBadges = 3,
        ClubChallenges = 4,
        ClubConditions = 5,
        ClubDynamicPanel = 6,
        ClubFriends = 7,
        ClubProgressions = 8,
        ClubRewards = 9,
        ClubUnits = 10,
        ClubXps = 11,
        CreateSession = 12,
        EntitiesProfile = 13,
        EntitiesSpace = 14,
        Event = 15,
        ExtendSession = 16,
        FirstPartyAccessToMultiplayerInformation = 17,
        FixAccountIssues = 18,
        FriendsLookup = 19,
        FriendsRequest = 20,
        HttpClient = 21,
        LeaderboardMe = 22,
        LeaderboardProfiles = 23,
        LeaderboardSpaces = 24,
        MobileExtensionProfilesExternal = 25,
        MobileExtensionUsersManagement = 26,
        News = 27,
        NotificationRequestConnections = 28,
        NotificationSend = 29,
        NotificationSendBatch = 30,
        NotificationSendNoBroker = 31,
        NotificationWebsocket = 32,
        Populations = 33,
        PopulationsAutomaticFetch = 34,
        PopulationsSendInPlayerStart = 35,
        PopulationsAutomaticUpdate = 36,
        PrimaryStore = 37,
        PrimaryStoreAutomaticFetch = 38,
        PrimaryStoreSendEvent = 39,
        Profiles = 40,
        SecondaryStore = 41,
        SecondaryStoreTransactions = 42,
        SessionTicket = 43,
        Socialfeed = 44,
        Stats = 45,
        Users = 46,
        UsersCreateAndLink = 47,
        UsersLegalOptins = 48,
        WebSocketClient = 49,
    };

    // "INVALID_ENUM_VALUE" for a value outside the table.
    static const char* getString(Enum value);
    // The switch named exactly `text` (letter case counts); one past the last switch (50) when none is.
    static Enum getEnumValue(const char* text);

    FeatureSwitchId& operator=(const FeatureSwitchId&) { return *this; }
    FeatureSwitchId& operator=(FeatureSwitchId&&) { return *this; }
};

}  // namespace corservices
