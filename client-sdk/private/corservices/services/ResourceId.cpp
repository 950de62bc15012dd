// The resource table.
#include "corservices/services/ResourceId.h"

namespace corservices {

namespace {

struct ResourceRecord {
    const char* name;
    std::uint32_t version;
};

// By id.
constexpr ResourceRecord kResources[] = {
    {"applicationsMetadata", 2},
    {"applications", 2},
    {"configs/events", 4},
    {"all_connections", 1},
    {"profiles/me/events", 3},
    {"friends", 2},
    {"profiles/me/leaderboard", 1},
    {"news", 1},
    {"spaces/news", 1},
    {"policies", 3},
    {"populations", 1},
    {"profiles", 3},
    {"profiles/actions", 1},
    {"profiles/applications", 3},
    {"all_profiles/applications", 3},
    {"connections", 1},
    {"profiles/external", 3},
    {"profiles/leaderboard", 1},
    {"profiles/notifications", 2},
    {"profiles/notificationsBatch", 2},
    {"profiles/rewards", 1},
    {"profiles/entities", 2},
    {"all_profiles/entities", 2},
    {"profiles/inventory", 1},
    {"profiles/inventory/expiredDetails", 1},
    {"profiles/me/inventory/primarystore", 1},
    {"remote_logs", 1},
    {"sessions", 3},
    {"spaces/actions", 1},
    {"spaces/challengepools", 2},
    {"spaces/entities", 2},
    {"all_spaces/entities", 2},
    {"spaces/leaderboard", 1},
    {"spaces/items", 1},
    {"all_spaces/items", 1},
    {"spaces/offers", 1},
    {"all_spaces/offers", 1},
    {"spaces/configs/primarystore", 1},
    {"all_profiles/stats", 1},
    {"profiles/stats", 1},
    {"profiles/statsCard", 1},
    {"spaces/stats", 1},
    {"spaces/statsCard", 1},
    {"users", 3},
    {"wall", 1},
    {"all_walls", 1},
    {"wall/comments", 1},
    {"wall/likes", 1},
    {"wall/post", 1},
    {"websocket/notifications", 2},
    {"spaces/challengepools", 3},
    {"spaces/challenges", 2},
    {"profiles/challenges", 2},
    {"profiles/profileChallenges", 3},
    {"spaces/communityChallenges", 2},
    {"profiles/me/communityChallenges", 2},
};
static_assert(sizeof(kResources) / sizeof(kResources[0]) == ResourceId::Count, "one record per resource");

bool inTable(ResourceId::Enum id)
{
    return id >= 0 && id < ResourceId::Count;
}

}  // namespace

const char* ResourceId::getName(Enum id)
{
    return inTable(id) ? kResources[id].name : nullptr;
}

std::uint32_t ResourceId::getVersion(Enum id)
{
    return inTable(id) ? kResources[id].version : 0;
}

bool ResourceId::isBuiltIn(Enum id)
{
    return id == Applications || id == Users || id == Policies || id == ProfilesExternal || id == Sessions;
}

}  // namespace corservices
