// The club caches' registration with the facade.
#include "corservices/services/club/ClubCacheSet.h"

#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <utility>

namespace corservices {

ClubCacheSet::ClubCacheSet(FacadeInternal& facade) : m_facade(facade)
{
    const std::pair<CacheUnit::Enum, ClearableCache*> registered[] = {
        {CacheUnit::Challenge, &m_challenges},
        {CacheUnit::ChallengeInfoProfile, &m_challengeInfoProfile},
        {CacheUnit::ChallengeInfoCommunity, &m_challengeInfoCommunity},
        {CacheUnit::ChallengePoolsBundled, &m_challengePoolsBundled},
        {CacheUnit::Rewards, &m_rewards},
        {CacheUnit::DynamicPanelUrl, &m_dynamicPanelUrl},
        {CacheUnit::Badge, &m_badges},
        {CacheUnit::Condition, &m_conditions},
        {CacheUnit::UnitAction, &m_unitActions},
        {CacheUnit::Xp, &m_xps},
    };
    for (const auto& [unit, cache] : registered)
        m_facade.registerCache(unit, *cache);
}

ClubCacheSet::~ClubCacheSet()
{
    for (CacheUnit::Enum unit : {CacheUnit::Challenge, CacheUnit::ChallengeInfoProfile,
                                 CacheUnit::ChallengeInfoCommunity, CacheUnit::ChallengePoolsBundled,
                                 CacheUnit::Rewards, CacheUnit::DynamicPanelUrl, CacheUnit::Badge,
                                 CacheUnit::Condition, CacheUnit::UnitAction, CacheUnit::Xp})
        m_facade.unregisterCache(unit);
}

}  // namespace corservices
