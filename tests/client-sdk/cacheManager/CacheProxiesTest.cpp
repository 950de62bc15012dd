// The proxies through which the cache manager and the notification connection reach the caches of the profile,
// news and club clients and of the session's club part, by cache unit, over real clients of a facade: each unit
// reaches its own cache and no other, a unit of another proxy is refused, and the cache manager's pass empties
// through them what it must and keeps the pools and the session's progressions.
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubProxy.h"
#include "corservices/services/club/SessionManagerClub.h"
#include "corservices/services/club/SessionManagerClubProxy.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/news/NewsCaches.h"
#include "corservices/services/news/NewsProxy.h"
#include "corservices/services/profile/ProfileClientCaches.h"
#include "corservices/services/profile/ProfileProxy.h"

#include "corservices/core/cache/CacheBase.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/services/club/ClubClient.h>
#include <corservices/services/news/NewsClient.h>
#include <corservices/services/profile/ProfileClient.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;

constexpr std::uint64_t kProxyTestMinute = 60ull * 1000000000ull;

// One entry valid for a minute yet, so that only an emptying removes it.
template <class K, class V>
void addEntry(CacheBase<K, V>& cache)
{
    cache.getResult(K(), NanoDuration(kProxyTestMinute), "ProxyTest");
}

// An owner's proxy as the tests use it.
struct ProxyFace {
    std::function<bool(CacheUnit::Enum)> isFilled;
    std::function<void(CacheUnit::Enum)> clear;
    // The text of its failed check for a unit that is not its own.
    std::string refusal;
};

// A cache of one of the owners, reached through the owner's holder and through its proxy.
struct ProxiedCache {
    std::string name;
    CacheUnit::Enum unit;
    std::function<void()> fill;
    // What the owner's holder says, apart from the proxy.
    std::function<bool()> holds;
    const ProxyFace* proxy;
};

// The row of the cache that `cacheOf` gives.
template <class CacheOf>
ProxiedCache proxiedCache(const std::string& name, CacheUnit::Enum unit, CacheOf cacheOf, const ProxyFace& proxy)
{
    return ProxiedCache{name, unit, [cacheOf] { addEntry(cacheOf()); }, [cacheOf] { return cacheOf().hasEntries(); },
                        &proxy};
}

class CacheProxiesTest : public ::testing::Test {
protected:
    CacheProxiesTest()
    {
        ProfileClient& profile = m_facade.getProfileClient();
        NewsClient& news = m_facade.getNewsClient();
        ClubClient& club = m_facade.getClubClient();
        SessionManagerClub& session = m_facade.getManager().getSessionManagerClub();
        m_profileProxy = {[&profile](CacheUnit::Enum u) { return ProfileProxy::hasCachedData(profile, u); },
                          [&profile](CacheUnit::Enum u) { ProfileProxy::clearCache(profile, u); },
                          "unintended behaviour"};
        m_newsProxy = {[&news](CacheUnit::Enum u) { return NewsProxy::hasCachedData(news, u); },
                       [&news](CacheUnit::Enum u) { NewsProxy::clearCache(news, u); }, "unintended behaviour."};
        m_clubProxy = {[&club](CacheUnit::Enum u) { return ClubProxy::isCacheFilled(club, u); },
                       [&club](CacheUnit::Enum u) { ClubProxy::invalidateCache(club, u); }, "unintended behaviour."};
        m_sessionClubProxy = {
            [&session](CacheUnit::Enum u) { return SessionManagerClubProxy::isCacheFilled(session, u); },
            [&session](CacheUnit::Enum u) { SessionManagerClubProxy::invalidateCache(session, u); },
            "unintended behaviour."};
        ClubCacheSet& clubCaches = club.getCaches();
        m_caches = {
            proxiedCache("LegalOptinsStatusCache", CacheUnit::LegalOptinsStatus,
                         [&profile]() -> auto& { return profile.getCaches().legalOptinsStatus(); }, m_profileProxy),
            proxiedCache("UserLocalizationCache", CacheUnit::UserLocalization,
                         [&profile]() -> auto& { return profile.getCaches().userLocalization(); }, m_profileProxy),
            proxiedCache("profile news", CacheUnit::ProfileNews,
                         [&news]() -> auto& { return news.getCaches().profileNews(); }, m_newsProxy),
            proxiedCache("space news", CacheUnit::SpaceNews,
                         [&news]() -> auto& { return news.getCaches().spaceNews(); }, m_newsProxy),
            proxiedCache("BadgeCache", CacheUnit::Badge, [&clubCaches]() -> auto& { return clubCaches.badges(); },
                         m_clubProxy),
            proxiedCache("ConditionCache", CacheUnit::Condition,
                         [&clubCaches]() -> auto& { return clubCaches.conditions(); }, m_clubProxy),
            proxiedCache("RewardsCache", CacheUnit::Rewards, [&clubCaches]() -> auto& { return clubCaches.rewards(); },
                         m_clubProxy),
            proxiedCache("ChallengeCache", CacheUnit::Challenge,
                         [&clubCaches]() -> auto& { return clubCaches.challenges(); }, m_clubProxy),
            proxiedCache("ChallengePoolsBundledCache", CacheUnit::ChallengePoolsBundled,
                         [&clubCaches]() -> auto& { return clubCaches.challengePoolsBundled(); }, m_clubProxy),
            proxiedCache("ChallengeInfoProfileCache", CacheUnit::ChallengeInfoProfile,
                         [&clubCaches]() -> auto& { return clubCaches.challengeInfoProfile(); }, m_clubProxy),
            proxiedCache("ChallengeInfoCommunityCache", CacheUnit::ChallengeInfoCommunity,
                         [&clubCaches]() -> auto& { return clubCaches.challengeInfoCommunity(); }, m_clubProxy),
            proxiedCache("DynamicPanelUrlCache", CacheUnit::DynamicPanelUrl,
                         [&clubCaches]() -> auto& { return clubCaches.dynamicPanelUrl(); }, m_clubProxy),
            proxiedCache("UnitActionCache", CacheUnit::UnitAction,
                         [&clubCaches]() -> auto& { return clubCaches.unitActions(); }, m_clubProxy),
            proxiedCache("XPCache", CacheUnit::Xp, [&clubCaches]() -> auto& { return clubCaches.xps(); }, m_clubProxy),
            proxiedCache("ClubProgressionsCache", CacheUnit::ClubProgressions,
                         [&session]() -> auto& { return session.getProgressionsCache(); }, m_sessionClubProxy),
        };
        m_pools = [&clubCaches]() -> ClubCacheSet::PoolsCache& { return clubCaches.pools(); };
    }

    const ProxiedCache& cacheOf(CacheUnit::Enum unit) const
    {
        for (const ProxiedCache& cache : m_caches) {
            if (cache.unit == unit)
                return cache;
        }
        ADD_FAILURE() << "no cache of unit " << unit;
        return m_caches.front();
    }

    void fillAll()
    {
        for (const ProxiedCache& cache : m_caches)
            cache.fill();
        addEntry(m_pools());
    }

    cstest::LibraryInstance m_instance;
    cstest::JsonPools m_jsonPools;
    FacadeInternal m_facade;
    ProxyFace m_profileProxy;
    ProxyFace m_newsProxy;
    ProxyFace m_clubProxy;
    ProxyFace m_sessionClubProxy;
    std::vector<ProxiedCache> m_caches;
    std::function<ClubCacheSet::PoolsCache&()> m_pools;
};

// Each unit's query and emptying reach the owner's cache of that unit and leave every other cache as it was.
TEST_F(CacheProxiesTest, EachUnitReachesItsOwnCacheAndNoOther)
{
    for (const ProxiedCache& target : m_caches) {
        SCOPED_TRACE(target.name);
        fillAll();
        EXPECT_TRUE(target.proxy->isFilled(target.unit));
        target.proxy->clear(target.unit);
        EXPECT_FALSE(target.holds());
        EXPECT_FALSE(target.proxy->isFilled(target.unit));
        for (const ProxiedCache& other : m_caches)
            EXPECT_EQ(other.holds(), other.unit != target.unit) << other.name;
        EXPECT_TRUE(m_pools().hasEntries());
    }
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

// A proxy asked about a unit of another owner's cache is a failed check: it empties nothing and answers false,
// although that unit's cache holds an entry.
TEST_F(CacheProxiesTest, AUnitOfAnotherOwnerIsRefused)
{
    fillAll();
    // The proxy of the cache of `ownUnit`, asked about `askedUnit`.
    struct Case {
        CacheUnit::Enum ownUnit;
        CacheUnit::Enum askedUnit;
    };
    const Case cases[] = {
        {CacheUnit::LegalOptinsStatus, CacheUnit::ApplicationUsed},  // the profile proxy knows 12 and 19 only
        {CacheUnit::LegalOptinsStatus, CacheUnit::Populations},
        {CacheUnit::UserLocalization, CacheUnit::ProfileNews},
        {CacheUnit::SpaceNews, CacheUnit::UserLocalization},  // the news proxy knows 17 and 18 only
        {CacheUnit::Badge, CacheUnit::ClubProgressions},      // the club proxy: not the session's cache
        {CacheUnit::Xp, CacheUnit::Friends},
        {CacheUnit::ClubProgressions, CacheUnit::Challenge},  // the session's club proxy knows 8 only
    };
    for (const Case& c : cases) {
        const ProxiedCache& own = cacheOf(c.ownUnit);
        SCOPED_TRACE("the proxy of " + own.name + " asked about unit " + std::to_string(c.askedUnit));
        EXPECT_FALSE(own.proxy->isFilled(c.askedUnit));
        own.proxy->clear(c.askedUnit);
        for (const ProxiedCache& cache : m_caches)
            EXPECT_TRUE(cache.holds()) << cache.name;
        const std::vector<cstest::HostAssert> asserts = TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), 2u) << "the query and the emptying each report it";
        for (const cstest::HostAssert& reported : asserts) {
            EXPECT_EQ(reported.message, own.proxy->refusal);
            EXPECT_EQ(reported.expression, "false");
        }
    }
}

// The cache manager's pass reaches the clients' caches through the proxies' registrations, and the session's
// progressions through their own proxy, as the club's lists cut from them go: everything is emptied but the club
// pools.
TEST_F(CacheProxiesTest, TheCacheManagersPassEmptiesAllButThePools)
{
    fillAll();
    CacheManager::clearCaches(m_facade, nullptr);
    for (const ProxiedCache& cache : m_caches)
        EXPECT_FALSE(cache.holds()) << cache.name;
    EXPECT_TRUE(m_pools().hasEntries());
}

}  // namespace
}  // namespace corservices
