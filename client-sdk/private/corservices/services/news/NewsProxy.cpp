// The news client's caches by unit.
#include "corservices/services/news/NewsProxy.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/cacheManager/RegisteredCaches.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/news/NewsCaches.h"

#include <corservices/services/news/NewsClient.h>

namespace corservices {

namespace {

// The proxy's units in the order the cache manager empties them.
constexpr CacheUnit::Enum kNewsProxyUnits[] = {CacheUnit::ProfileNews, CacheUnit::SpaceNews};

// The cache of `unit`; null, after a failed check, for a unit that is not the proxy's.
NewsCaches::Cache* findNewsCache(NewsCaches& caches, CacheUnit::Enum unit)
{
    switch (unit) {
    case CacheUnit::ProfileNews:
        return &caches.profileNews();
    case CacheUnit::SpaceNews:
        return &caches.spaceNews();
    default:
        CORSERVICES_CHECK(false, "unintended behaviour.", "false");
        return nullptr;
    }
}

}  // namespace

void NewsProxy::clearCache(NewsClient& client, CacheUnit::Enum unit)
{
    if (NewsCaches::Cache* cache = findNewsCache(client.getCaches(), unit))
        cache->clearEntries(CacheAction::ClearAll);
}

bool NewsProxy::hasCachedData(NewsClient& client, CacheUnit::Enum unit)
{
    const NewsCaches::Cache* cache = findNewsCache(client.getCaches(), unit);
    return cache != nullptr && cache->hasEntries();
}

void NewsProxy::clearAllCaches(FacadeInternal& facade)
{
    clearRegisteredCaches(facade, kNewsProxyUnits);
}

void NewsProxy::registerCaches(FacadeInternal& facade, NewsCaches& caches)
{
    facade.registerCache(CacheUnit::ProfileNews, caches.profileNews());
    facade.registerCache(CacheUnit::SpaceNews, caches.spaceNews());
}

void NewsProxy::unregisterCaches(FacadeInternal& facade)
{
    facade.unregisterCache(CacheUnit::SpaceNews);
    facade.unregisterCache(CacheUnit::ProfileNews);
}

}  // namespace corservices
