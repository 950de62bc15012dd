// The cache manager's areas and the caches each one empties.
#include "corservices/services/cacheManager/CacheManager.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/RegisteredCaches.h"
#include "corservices/services/club/ClubProxy.h"
#include "corservices/services/club/SessionManagerClubProxy.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/news/NewsProxy.h"
#include "corservices/services/profile/ProfileProxy.h"

namespace corservices {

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
    // The session's progressions first: the condition, unit-action and XP lists are cut from them, so a list asked
    // for between the two steps is cut from progressions asked for anew, never from the copy of before.
    SessionManagerClubProxy::invalidateCache(facade.getManager().getSessionManagerClub(), CacheUnit::ClubProgressions);
    ClubProxy::invalidateClubCaches(facade);
}

void CacheManager::invalidateFriendsCache(FacadeInternal& facade)
{
    clearRegisteredCache(facade, CacheUnit::Friends);
}

void CacheManager::invalidateCacheApplicationUsed(FacadeInternal& facade)
{
    clearRegisteredCache(facade, CacheUnit::ApplicationUsed);
}

void CacheManager::invalidateProfileCaches(FacadeInternal& facade)
{
    ProfileProxy::clearAllCaches(facade);
}

void CacheManager::emptyInvalidate(FacadeInternal&) {}

void CacheManager::invalidatePopulationsCache(FacadeInternal& facade)
{
    clearRegisteredCache(facade, CacheUnit::Populations);
}

void CacheManager::invalidateNewsCaches(FacadeInternal& facade)
{
    NewsProxy::clearAllCaches(facade);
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
