// The numbers by which the cache manager knows the caches of a session's service clients. 13 and 14 name no
// cache; the club part of the session manager's cache (ClubProgressions) is reached through its own proxy, not the
// facade's table of registered caches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corservices {

struct CacheUnit {
    enum Enum : std::int32_t {
        Badge = 0,
        Condition = 1,
        Rewards = 2,
        Challenge = 3,
        ChallengePoolsBundled = 4,
        ChallengeInfoProfile = 5,
        ChallengeInfoCommunity = 6,
        DynamicPanelUrl = 7,
        ClubProgressions = 8,
        UnitAction = 9,
        Xp = 10,
        Friends = 11,
        LegalOptinsStatus = 12,
        ApplicationUsed = 15,
        Populations = 16,
        ProfileNews = 17,
        SpaceNews = 18,
        UserLocalization = 19,
    };

    // One past the highest number: the size of a table indexed by unit.
    static constexpr std::size_t Count = 20;

    static constexpr bool isKnown(Enum unit)
    {
        return unit >= Badge && unit <= UserLocalization && unit != 13 && unit != 14;
    }
};

}  // namespace corservices
