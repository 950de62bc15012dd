// The club client's caches as the facade's cache manager and notification connection reach them by cache unit:
// every cache of the client but the pools'. The proxy also registers them with the facade's table of caches by
// unit, so the cache manager empties them without making a club client that does not exist yet.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

namespace corservices {

class ClubCacheSet;
class ClubClient;
class FacadeInternal;

class ClubProxy {
public:
    // Units 0 to 7, 9 and 10: empties that cache; any other unit is a failed check and nothing is emptied.
    static void invalidateCache(ClubClient& client, CacheUnit::Enum unit);
    // The same units: whether that cache holds an entry (expired or failed entries count until a lookup drops
    // them); any other unit is a failed check and answers false.
    static bool isCacheFilled(const ClubClient& client, CacheUnit::Enum unit);
    // The cache manager's club area: the ten caches of the facade's club client, when it exists, in the order
    // 2, 3, 7, 0, 1, 9, 10, 6, 5, 4.
    static void invalidateClubCaches(FacadeInternal& facade);

    static void registerCaches(FacadeInternal& facade, ClubCacheSet& caches);
    static void unregisterCaches(FacadeInternal& facade);
};

}  // namespace corservices
