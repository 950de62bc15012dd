// The news client's caches as the facade's cache manager reaches them by cache unit: profile news (17) and space
// news (18). The proxy also registers them with the facade's table of caches by unit.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

namespace corservices {

class FacadeInternal;
class NewsCaches;
class NewsClient;

class NewsProxy {
public:
    // Unit 17 or 18: empties that cache; any other unit is a failed check and nothing is emptied.
    static void clearCache(NewsClient& client, CacheUnit::Enum unit);
    // Unit 17 or 18: whether that cache holds an entry; any other unit is a failed check and answers false.
    static bool hasCachedData(NewsClient& client, CacheUnit::Enum unit);
    // The cache manager's news area: units 17 then 18 of the facade's news client, when it exists.
    static void clearAllCaches(FacadeInternal& facade);

    static void registerCaches(FacadeInternal& facade, NewsCaches& caches);
    static void unregisterCaches(FacadeInternal& facade);
};

}  // namespace corservices
