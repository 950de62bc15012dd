// Emptying registered caches by unit.
#include "corservices/services/cacheManager/RegisteredCaches.h"

#include "corservices/core/cache/ClearableCache.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

void clearRegisteredCache(FacadeInternal& facade, CacheUnit::Enum unit)
{
    if (ClearableCache* cache = facade.getCache(unit))
        cache->clearEntries(CacheAction::ClearAll);
}

void clearRegisteredCaches(FacadeInternal& facade, std::span<const CacheUnit::Enum> units)
{
    for (const CacheUnit::Enum unit : units)
        clearRegisteredCache(facade, unit);
}

}  // namespace corservices
