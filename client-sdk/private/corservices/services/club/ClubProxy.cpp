// The club client's caches by unit.
#include "corservices/services/club/ClubProxy.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/cacheManager/RegisteredCaches.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/club/ClubClient.h>

namespace corservices {

namespace {

// The proxy's units in the order the cache manager empties them.
constexpr CacheUnit::Enum kClubProxyUnits[] = {
    CacheUnit::Rewards,    CacheUnit::Challenge,  CacheUnit::DynamicPanelUrl,        CacheUnit::Badge,
    CacheUnit::Condition,  CacheUnit::UnitAction, CacheUnit::Xp,                     CacheUnit::ChallengeInfoCommunity,
    CacheUnit::ChallengeInfoProfile,              CacheUnit::ChallengePoolsBundled,
};

// Calls `action` with the cache of `unit` in `caches` (a ClubCacheSet, const or not): false, after a failed
// check, for a unit that is not the proxy's.
template <class Caches, class Action>
bool withClubCache(Caches& caches, CacheUnit::Enum unit, Action&& action)
{
    switch (unit) {
    case CacheUnit::Badge: action(caches.badges()); return true;
    case CacheUnit::Condition: action(caches.conditions()); return true;
    case CacheUnit::Rewards: action(caches.rewards()); return true;
    case CacheUnit::Challenge: action(caches.challenges()); return true;
    case CacheUnit::ChallengePoolsBundled: action(caches.challengePoolsBundled()); return true;
    case CacheUnit::ChallengeInfoProfile: action(caches.challengeInfoProfile()); return true;
    case CacheUnit::ChallengeInfoCommunity: action(caches.challengeInfoCommunity()); return true;
    case CacheUnit::DynamicPanelUrl: action(caches.dynamicPanelUrl()); return true;
    case CacheUnit::UnitAction: action(caches.unitActions()); return true;
    case CacheUnit::Xp: action(caches.xps()); return true;
    default:
        CORSERVICES_CHECK(false, "unintended behaviour.", "false");
        return false;
    }
}

}  // namespace

void ClubProxy::invalidateCache(ClubClient& client, CacheUnit::Enum unit)
{
    withClubCache(client.getCaches(), unit, [](auto& cache) { cache.clearEntries(CacheAction::ClearAll); });
}

bool ClubProxy::isCacheFilled(const ClubClient& client, CacheUnit::Enum unit)
{
    bool filled = false;
    withClubCache(client.getCaches(), unit, [&filled](const auto& cache) { filled = cache.hasEntries(); });
    return filled;
}

void ClubProxy::invalidateClubCaches(FacadeInternal& facade)
{
    clearRegisteredCaches(facade, kClubProxyUnits);
}

void ClubProxy::registerCaches(FacadeInternal& facade, ClubCacheSet& caches)
{
    for (const CacheUnit::Enum unit : kClubProxyUnits)
        withClubCache(caches, unit, [&facade, unit](ClearableCache& cache) { facade.registerCache(unit, cache); });
}

void ClubProxy::unregisterCaches(FacadeInternal& facade)
{
    for (const CacheUnit::Enum unit : kClubProxyUnits)
        facade.unregisterCache(unit);
}

}  // namespace corservices
