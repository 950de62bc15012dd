// The profile client's caches by unit.
#include "corservices/services/profile/ProfileProxy.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/cacheManager/RegisteredCaches.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/ProfileClientCaches.h"

#include <corservices/services/profile/ProfileClient.h>

namespace corservices {

namespace {

// The proxy's units in the order the cache manager empties them.
constexpr CacheUnit::Enum kProfileProxyUnits[] = {CacheUnit::LegalOptinsStatus, CacheUnit::UserLocalization};

// Calls `action` with the cache of `unit`: false, after a failed check, for a unit that is not the proxy's.
template <class Action>
bool withProfileCache(ProfileClientCaches& caches, CacheUnit::Enum unit, Action&& action)
{
    switch (unit) {
    case CacheUnit::LegalOptinsStatus:
        action(caches.legalOptinsStatus());
        return true;
    case CacheUnit::UserLocalization:
        action(caches.userLocalization());
        return true;
    default:
        CORSERVICES_CHECK(false, "unintended behaviour", "false");
        return false;
    }
}

}  // namespace

void ProfileProxy::clearCache(ProfileClient& client, CacheUnit::Enum unit)
{
    withProfileCache(client.getCaches(), unit, [](auto& cache) { cache.clearEntries(CacheAction::ClearAll); });
}

bool ProfileProxy::hasCachedData(ProfileClient& client, CacheUnit::Enum unit)
{
    bool filled = false;
    withProfileCache(client.getCaches(), unit, [&filled](const auto& cache) { filled = cache.hasEntries(); });
    return filled;
}

void ProfileProxy::clearAllCaches(FacadeInternal& facade)
{
    clearRegisteredCaches(facade, kProfileProxyUnits);
}

void ProfileProxy::registerCaches(FacadeInternal& facade, ProfileClientCaches& caches)
{
    facade.registerCache(CacheUnit::ApplicationUsed, *caches.applicationsUsed());
    facade.registerCache(CacheUnit::LegalOptinsStatus, caches.legalOptinsStatus());
    facade.registerCache(CacheUnit::UserLocalization, caches.userLocalization());
    facade.registerCache(CacheUnit::Populations, caches.populationsFlag());
}

void ProfileProxy::unregisterCaches(FacadeInternal& facade)
{
    for (const CacheUnit::Enum unit : {CacheUnit::Populations, CacheUnit::UserLocalization,
                                       CacheUnit::LegalOptinsStatus, CacheUnit::ApplicationUsed})
        facade.unregisterCache(unit);
}

}  // namespace corservices
