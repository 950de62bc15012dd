// The club client's cached lists, each shared by every caller within its time to live. The challenge lists are
// keyed by space and status filter, the others by space. The club proxy registers every cache but the pools' with
// the facade under its cache unit, so the cache manager empties them with the session's other caches.
#pragma once

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/types/TypeName.h"

#include <corservices/services/club/ChallengeInfo.h>
#include <corservices/services/club/ClubClient.h>
#include <corservices/services/club/ChallengePools.h>
#include <corservices/services/club/ProgressionItems.h>
#include <corservices/services/club/RewardInfo.h>

#include <tuple>

namespace corservices {

// Keeps the club client's cached lists in one object whose lifetime brackets their registration:
// the constructor hands the set to the club proxy and the destructor has it unregistered. Each
// cache is a distinct type made from its key and value, so the client asks for one by type and the
// choice is settled at compile time. Challenge lists use a key of space and status, the rest the
// space alone. The type names have to be declared before anything instantiates TypeName for those
// types.
class FacadeInternal;

// A challenge list's key: the final space id and the status filter.
template <class Status>
struct ChallengeListCacheKey {
    SpaceId m_spaceId;
    // A key built without a filter means Unspecified, so a status enum used here needs that
    // enumerator.
    Status m_status = Status::Unspecified;

    // Both parts must match: one space asked for with two different filters gives two separate
    // entries, and neither answers for the other.
    bool operator==(const ChallengeListCacheKey& other) const
    {
        return m_spaceId == other.m_spaceId && m_status == other.m_status;
    }
};

using ChallengeCacheParam = ChallengeListCacheKey<ChallengeStatus::Enum>;
using ChallengeInfoProfileCacheParam = ChallengeListCacheKey<ChallengeStatusProfile::Enum>;
using ChallengeInfoCommunityCacheParam = ChallengeListCacheKey<ChallengeStatusCommunity::Enum>;

// The caches' log lines name their key and value types.
#define CORSERVICES_CLUB_TYPE_NAME(type, text)                                                                     \
    template <>                                                                                                     \
    struct TypeName<type> {                                                                                         \
        static void write(StringStream& out) { out << text; }                                                      \
    }
// The macro splits its arguments at commas, so the keys are named through their aliases; a
// template type with two arguments could not be passed directly.
CORSERVICES_CLUB_TYPE_NAME(ChallengeCacheParam, "corservices::ChallengeCacheParam");
CORSERVICES_CLUB_TYPE_NAME(ChallengeInfoProfileCacheParam, "corservices::ChallengeInfoProfileCacheParam");
CORSERVICES_CLUB_TYPE_NAME(ChallengeInfoCommunityCacheParam, "corservices::ChallengeInfoCommunityCacheParam");
// These name the elements of the cached lists, not the lists themselves.
CORSERVICES_CLUB_TYPE_NAME(ChallengeInfo, "corservices::ChallengeInfo");
CORSERVICES_CLUB_TYPE_NAME(ChallengeInfoProfile, "corservices::ChallengeInfoProfile");
CORSERVICES_CLUB_TYPE_NAME(ChallengeInfoCommunity, "corservices::ChallengeInfoCommunity");
CORSERVICES_CLUB_TYPE_NAME(ChallengePool, "corservices::ChallengePool");
CORSERVICES_CLUB_TYPE_NAME(ChallengePoolsBundled, "corservices::ChallengePoolsBundled");
CORSERVICES_CLUB_TYPE_NAME(RewardInfo, "corservices::RewardInfo");
CORSERVICES_CLUB_TYPE_NAME(BadgeInfo, "corservices::BadgeInfo");
CORSERVICES_CLUB_TYPE_NAME(ConditionInfo, "corservices::ConditionInfo");
CORSERVICES_CLUB_TYPE_NAME(ActionUnit, "corservices::ActionUnit");
CORSERVICES_CLUB_TYPE_NAME(ActionXp, "corservices::ActionXp");
#undef CORSERVICES_CLUB_TYPE_NAME

// Holds its caches by value but the facade only by reference, so the facade has to outlive the
// set.
class ClubCacheSet {
public:
    using ChallengeCache = CacheBase<ChallengeCacheParam, Vector<ChallengeInfo>>;
    using ChallengeInfoProfileCache = CacheBase<ChallengeInfoProfileCacheParam, Vector<ChallengeInfoProfile>>;
    using ChallengeInfoCommunityCache = CacheBase<ChallengeInfoCommunityCacheParam, Vector<ChallengeInfoCommunity>>;
    using PoolsCache = CacheBase<SpaceId, Vector<ChallengePool>>;
    using ChallengePoolsBundledCache = CacheBase<SpaceId, Vector<ChallengePoolsBundled>>;
    using RewardsCache = CacheBase<SpaceId, Vector<RewardInfo>>;
    using DynamicPanelUrlCache = CacheBase<SpaceId, String>;
    using BadgeCache = CacheBase<SpaceId, Vector<BadgeInfo>>;
    using ConditionCache = CacheBase<SpaceId, Vector<ConditionInfo>>;
    using UnitActionCache = CacheBase<SpaceId, Vector<ActionUnit>>;
    using XPCache = CacheBase<SpaceId, Vector<ActionXp>>;

    // Registers the caches with `facade` through the club proxy; the destructor takes them back.
    explicit ClubCacheSet(FacadeInternal& facade);
    // The destructor's body runs before the members are destroyed, so the caches still exist while
    // they are unregistered. In the same way they are built before the constructor's body
    // registers them.
    ~ClubCacheSet();
    // The registration belongs to this one object; a copy would unregister from the same facade a
    // second time when destroyed.
    ClubCacheSet(const ClubCacheSet&) = delete;
    ClubCacheSet& operator=(const ClubCacheSet&) = delete;

    // The accessors return references into the set, valid only while it lives.
    ChallengeCache& challenges() { return m_challenges; }
    const ChallengeCache& challenges() const { return m_challenges; }
    ChallengeInfoProfileCache& challengeInfoProfile() { return m_challengeInfoProfile; }
    const ChallengeInfoProfileCache& challengeInfoProfile() const { return m_challengeInfoProfile; }
    ChallengeInfoCommunityCache& challengeInfoCommunity() { return m_challengeInfoCommunity; }
    const ChallengeInfoCommunityCache& challengeInfoCommunity() const { return m_challengeInfoCommunity; }
    PoolsCache& pools() { return m_pools; }
    const PoolsCache& pools() const { return m_pools; }
    ChallengePoolsBundledCache& challengePoolsBundled() { return m_challengePoolsBundled; }
    const ChallengePoolsBundledCache& challengePoolsBundled() const { return m_challengePoolsBundled; }
    RewardsCache& rewards() { return m_rewards; }
    const RewardsCache& rewards() const { return m_rewards; }
    DynamicPanelUrlCache& dynamicPanelUrl() { return m_dynamicPanelUrl; }
    const DynamicPanelUrlCache& dynamicPanelUrl() const { return m_dynamicPanelUrl; }
    BadgeCache& badges() { return m_badges; }
    const BadgeCache& badges() const { return m_badges; }
    ConditionCache& conditions() { return m_conditions; }
    const ConditionCache& conditions() const { return m_conditions; }
    UnitActionCache& unitActions() { return m_unitActions; }
    const UnitActionCache& unitActions() const { return m_unitActions; }
    XPCache& xps() { return m_xps; }
    const XPCache& xps() const { return m_xps; }

    // The cache of type `Cache`; every cache has a type of its own.
    template <class Cache>
    Cache& byType()
    {
        // The tuple holds references to the members, so the result stays good after the tuple
        // itself is gone. Looking up by type compiles only when that type occurs exactly once: a
        // second cache from SpaceId to String would break the lookup of DynamicPanelUrlCache. A
        // new cache must be added to this list to be found.
        return std::get<Cache&>(std::tie(m_challenges, m_challengeInfoProfile, m_challengeInfoCommunity, m_pools,
                                         m_challengePoolsBundled, m_rewards, m_dynamicPanelUrl, m_badges,
                                         m_conditions, m_unitActions, m_xps));
    }
    template <class Cache>
    const Cache& byType() const
    {
        // Borrows the other overload so that the list exists once. The const is removed only for
        // the lookup, which changes nothing, and the return type puts it back.
        return const_cast<ClubCacheSet*>(this)->byType<Cache>();
    }

private:
    // Kept because the destructor needs it to unregister.
    FacadeInternal& m_facade;
    ChallengeCache m_challenges;
    ChallengeInfoProfileCache m_challengeInfoProfile;
    ChallengeInfoCommunityCache m_challengeInfoCommunity;
    PoolsCache m_pools;
    ChallengePoolsBundledCache m_challengePoolsBundled;
    RewardsCache m_rewards;
    DynamicPanelUrlCache m_dynamicPanelUrl;
    BadgeCache m_badges;
    ConditionCache m_conditions;
    UnitActionCache m_unitActions;
    XPCache m_xps;
};

// Defined here because the lookup needs the complete ClubCacheSet; code calling getCache has to
// include this header. The client's m_caches must be set by then, as it is used without a test.
template <class Cache>
Cache& ClubClient::getCache()
{
    return m_caches->byType<Cache>();
}

// The return type makes the cache read-only for the caller, whichever byType overload is picked.
template <class Cache>
const Cache& ClubClient::getCache() const
{
    return m_caches->byType<Cache>();
}

}  // namespace corservices
