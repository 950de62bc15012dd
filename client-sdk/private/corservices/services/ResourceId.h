// The REST resources of the services: for each, the name under which the configuration lists its URL template and
// the version of it that the library speaks. Two ids may address two versions of one resource.
#pragma once

#include <cstdint>

namespace corservices {

struct ResourceId {
    enum Enum : std::int32_t {
        ApplicationsMetadata = 0,
        Applications = 1,
        ConfigsEvents = 2,
        AllConnections = 3,
        ProfilesMeEvents = 4,
        Friends = 5,
        ProfilesMeLeaderboard = 6,
        News = 7,
        SpacesNews = 8,
        Policies = 9,
        Populations = 10,
        Profiles = 11,
        ProfilesActions = 12,
        ProfilesApplications = 13,
        AllProfilesApplications = 14,
        Connections = 15,
        ProfilesExternal = 16,
        ProfilesLeaderboard = 17,
        ProfilesNotifications = 18,
        ProfilesNotificationsBatch = 19,
        ProfilesRewards = 20,
        ProfilesEntities = 21,
        AllProfilesEntities = 22,
        ProfilesInventory = 23,
        ProfilesInventoryExpiredDetails = 24,
        ProfilesMeInventoryPrimaryStore = 25,
        RemoteLogs = 26,
        Sessions = 27,
        SpacesActions = 28,
        SpacesChallengePools = 29,
        SpacesEntities = 30,
        AllSpacesEntities = 31,
        SpacesLeaderboard = 32,
        SpacesItems = 33,
        AllSpacesItems = 34,
        SpacesOffers = 35,
        AllSpacesOffers = 36,
        SpacesConfigsPrimaryStore = 37,
        AllProfilesStats = 38,
        ProfilesStats = 39,
        ProfilesStatsCard = 40,
        SpacesStats = 41,
        SpacesStatsCard = 42,
        Users = 43,
        Wall = 44,
        AllWalls = 45,
        WallComments = 46,
        WallLikes = 47,
        WallPost = 48,
        WebsocketNotifications = 49,
        SpacesChallengePoolsBundled = 50,
        SpacesChallenges = 51,
        ProfilesChallenges = 52,
        ProfilesProfileChallenges = 53,
        SpacesCommunityChallenges = 54,
        ProfilesMeCommunityChallenges = 55,
    };

    static constexpr std::int32_t Count = 56;

    // The configuration's name of the resource, and the library's version of it; null and 0 outside the table.
    static const char* getName(Enum id);
    static std::uint32_t getVersion(Enum id);
    // One of the five resources every configuration holds from the start.
    static bool isBuiltIn(Enum id);
};

}  // namespace corservices
