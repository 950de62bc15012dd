// The cache manager's areas and the caches each one empties.
#include "corservices/services/cacheManager/CacheManager.h"

#include "corservices/core/cache/ClearableCache.h"
#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <initializer_list>

namespace corservices {
namespace {

// Empties the caches of `units`, in order; a unit whose client has no cache registered is passed over.
void emptyUnits(FacadeInternal& facade, std::initializer_list<CacheUnit::Enum> units)
{
    for (const CacheUnit::Enum unit : units) {
        if (ClearableCache* cache = facade.getCache(unit))
            cache->clearEntries(CacheAction::ClearAll);
    }
}

}  // namespace

void CacheManager::invalidateAll(FacadeInternal& facade)
{
    invalidateClubCaches(facade);
    invalidateFriendsCache(facade);
    invalidateCacheApplicationUsed(facade);
    invalidateProfileCaches(facade);
    emptyInvalidate(facade);
    invalidatePopulationsCache(facade);
    invalidateNewsCaches(facade);
}

void CacheManager::invalidateClubCaches(FacadeInternal& facade)
{
    // The order the club client empties its caches in; ClubProgressions belongs to the session manager and stays.
    emptyUnits(facade, {CacheUnit::Rewards, CacheUnit::Challenge, CacheUnit::DynamicPanelUrl, CacheUnit::Badge,
                        CacheUnit::Condition, CacheUnit::UnitAction, CacheUnit::Xp, CacheUnit::ChallengeInfoCommunity,
                        CacheUnit::ChallengeInfoProfile, CacheUnit::ChallengePoolsBundled});
}

void CacheManager::invalidateFriendsCache(FacadeInternal& facade)
{
    emptyUnits(facade, {CacheUnit::Friends});
}

void CacheManager::invalidateCacheApplicationUsed(FacadeInternal& facade)
{
    emptyUnits(facade, {CacheUnit::ApplicationUsed});
}

void CacheManager::invalidateProfileCaches(FacadeInternal& facade)
{
    emptyUnits(facade, {CacheUnit::LegalOptinsStatus, CacheUnit::UserLocalization});
}

void CacheManager::emptyInvalidate(FacadeInternal&) {}

void CacheManager::invalidatePopulationsCache(FacadeInternal& facade)
{
    emptyUnits(facade, {CacheUnit::Populations});
}

void CacheManager::invalidateNewsCaches(FacadeInternal& facade)
{
    emptyUnits(facade, {CacheUnit::ProfileNews, CacheUnit::SpaceNews});
}

void CacheManager::clearCaches(FacadeInternal& facade, CacheManager* handler)
{
    if (handler != nullptr) {
        handler->invalidateAll(facade);
        return;
    }
    // The default handler lives for this call only; it holds nothing, so the stack serves.
    CacheManager defaultHandler;
    defaultHandler.invalidateAll(facade);
}

}  // namespace corservices
