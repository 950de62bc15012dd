// The profile client's keyed caches as the facade's cache manager reaches them by cache unit: the legal opt-ins
// status (12) and the player's localization (19). The proxy also registers the client's caches with the facade's
// table of caches by unit, with the applications used (15) and the populations' face (16), which the cache
// manager reaches through their own areas.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

namespace corservices {

class FacadeInternal;
class ProfileClient;
class ProfileClientCaches;

class ProfileProxy {
public:
    // Unit 12 or 19: empties that cache; any other unit is a failed check and nothing is emptied.
    static void clearCache(ProfileClient& client, CacheUnit::Enum unit);
    // Unit 12 or 19: whether that cache holds an entry; any other unit is a failed check and answers false.
    static bool hasCachedData(ProfileClient& client, CacheUnit::Enum unit);
    // The cache manager's profile area: units 12 then 19 of the facade's profile client, when it exists.
    static void clearAllCaches(FacadeInternal& facade);

    static void registerCaches(FacadeInternal& facade, ProfileClientCaches& caches);
    static void unregisterCaches(FacadeInternal& facade);
};

}  // namespace corservices
