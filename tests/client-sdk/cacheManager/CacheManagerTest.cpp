// The cache manager over a facade whose every cache unit holds a real keyed cache: which caches each handler
// empties and in what order, the session's club progressions emptied with the club's lists cut from them, facades
// with caches missing or withdrawn, units that name no cache, and emptying while other threads use the caches.
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/cacheManager/CacheManagerOnFocus.h"
#include "corservices/services/club/SessionManagerClub.h"
#include "corservices/services/facade/FacadeInternal.h"

#include "corservices/core/cache/CacheBase.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;
using Clear = std::pair<int, CacheAction::Enum>;

constexpr std::uint64_t kMinute = 60ull * 1000000000ull;

// Every unit that names a cache (13 and 14 do not).
const CacheUnit::Enum kKnownUnits[] = {
    CacheUnit::Badge, CacheUnit::Condition, CacheUnit::Rewards, CacheUnit::Challenge,
    CacheUnit::ChallengePoolsBundled, CacheUnit::ChallengeInfoProfile, CacheUnit::ChallengeInfoCommunity,
    CacheUnit::DynamicPanelUrl, CacheUnit::ClubProgressions, CacheUnit::UnitAction, CacheUnit::Xp,
    CacheUnit::Friends, CacheUnit::LegalOptinsStatus, CacheUnit::ApplicationUsed, CacheUnit::Populations,
    CacheUnit::ProfileNews, CacheUnit::SpaceNews, CacheUnit::UserLocalization,
};

// Every cache the default pass empties, in the order it empties them: the club's ten, friends, applications
// used, the two profile caches, populations, the two news caches.
const std::vector<int> kFullPass = {2, 3, 7, 0, 1, 9, 10, 6, 5, 4, 11, 15, 12, 19, 16, 17, 18};

// The clears that reached the caches, in order, from any thread.
class ClearLog {
public:
    void add(int unit, CacheAction::Enum action)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_clears.emplace_back(unit, action);
    }
    std::vector<Clear> take()
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return std::exchange(m_clears, {});
    }

private:
    std::mutex m_mutex;
    std::vector<Clear> m_clears;
};

// A keyed cache that notes the clears it receives (with its unit) before doing them.
template <class K, class V>
class RecordingCache : public CacheBase<K, V> {
public:
    void watch(int unit, ClearLog& log)
    {
        m_unit = unit;
        m_log = &log;
    }
    void clearEntries(CacheAction::Enum action) override
    {
        if (m_log != nullptr)
            m_log->add(m_unit, action);
        CacheBase<K, V>::clearEntries(action);
    }

private:
    int m_unit = -1;
    ClearLog* m_log = nullptr;
};

using IntCache = RecordingCache<int, int>;

// Two entries that are valid for a minute yet: emptying must take them, where a clean-up of expired entries
// would leave them.
void fill(IntCache& cache)
{
    cache.getResult(1, NanoDuration(kMinute), "IntCache");
    cache.getResult(2, NanoDuration(kMinute), "IntCache");
}

std::vector<int> unitsOf(const std::vector<Clear>& clears)
{
    std::vector<int> units;
    for (const Clear& clear : clears)
        units.push_back(clear.first);
    return units;
}

class CacheManagerTest : public ::testing::Test {
protected:
    CacheManagerTest()
    {
        for (const CacheUnit::Enum unit : kKnownUnits) {
            m_caches[unit].watch(unit, m_log);
            m_facade.registerCache(unit, m_caches[unit]);
        }
        refill();
    }

    void refill()
    {
        for (const CacheUnit::Enum unit : kKnownUnits)
            fill(m_caches[unit]);
        m_log.take();
    }

    // Every clear since the last take must have emptied its cache whole.
    std::vector<int> takeEmptied()
    {
        const std::vector<Clear> clears = m_log.take();
        for (const Clear& clear : clears)
            EXPECT_EQ(clear.second, CacheAction::ClearAll) << "unit " << clear.first;
        return unitsOf(clears);
    }

    cstest::LibraryInstance m_instance;
    // A facade's remote logger holds a JSON document from the start.
    cstest::JsonPools m_jsonPools;
    ClearLog m_log;
    IntCache m_caches[CacheUnit::Count];
    FacadeInternal m_facade;
};

// The session's progressions go too: the club's condition, unit-action and XP lists are cut from them. Unit 8 of
// the facade's table is not where they are kept, and nothing reaches it.
TEST_F(CacheManagerTest, EveryHandlerEmptiesTheSameCachesInTheSameOrderTheSessionsProgressionsAmongThem)
{
    SessionManagerClub::ProgressionsCache& progressions =
        m_facade.getManager().getSessionManagerClub().getProgressionsCache();
    const SpaceId space(String("2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e"));
    struct Case {
        const char* name;
        std::unique_ptr<CacheManager> handler;  // null: the default handler of clearCaches
    };
    Case cases[3] = {{"no handler", nullptr},
                     {"focus-change handler", std::unique_ptr<CacheManager>(new CacheManagerOnFocus)},
                     {"default handler given", std::unique_ptr<CacheManager>(new CacheManager)}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        refill();
        progressions.getResult(space, NanoDuration(kMinute), "ClubProgressionsCache");
        CacheManager::clearCaches(m_facade, c.handler.get());
        EXPECT_EQ(takeEmptied(), kFullPass);
        EXPECT_FALSE(progressions.hasEntries()) << "the session's progressions stayed";
        for (const CacheUnit::Enum unit : kKnownUnits)
            EXPECT_EQ(m_caches[unit].hasEntries(), unit == CacheUnit::ClubProgressions) << "unit " << unit;
        EXPECT_TRUE(m_caches[CacheUnit::ClubProgressions].hasEntry(1));
    }
}

// A handler that notes its steps and keeps the friends cache: invalidateAll reaches every step through its
// virtual slot, in order, so a derived handler changes one step and keeps the rest.
class StepRecorder : public CacheManager {
public:
    void invalidateClubCaches(FacadeInternal& facade) override
    {
        steps.push_back("club");
        CacheManager::invalidateClubCaches(facade);
    }
    void invalidateFriendsCache(FacadeInternal&) override { steps.push_back("friends kept"); }
    void invalidateCacheApplicationUsed(FacadeInternal& facade) override
    {
        steps.emplace_back("applications used");
        CacheManager::invalidateCacheApplicationUsed(facade);
    }
    void invalidateProfileCaches(FacadeInternal& facade) override
    {
        steps.push_back("profile");
        CacheManager::invalidateProfileCaches(facade);
    }
    void emptyInvalidate(FacadeInternal&) override { steps.push_back("empty"); }
    void invalidatePopulationsCache(FacadeInternal& facade) override
    {
        steps.push_back("populations");
        CacheManager::invalidatePopulationsCache(facade);
    }
    void invalidateNewsCaches(FacadeInternal& facade) override
    {
        steps.push_back("news");
        CacheManager::invalidateNewsCaches(facade);
    }

    std::vector<std::string> steps;
};

TEST_F(CacheManagerTest, ADerivedHandlerReplacesOneStepAndKeepsTheOthersInOrder)
{
    StepRecorder handler;
    CacheManager::clearCaches(m_facade, &handler);
    const std::vector<std::string> steps = {"club",  "friends kept", "applications used", "profile",
                                            "empty", "populations",  "news"};
    EXPECT_EQ(handler.steps, steps);
    EXPECT_EQ(takeEmptied(), (std::vector<int>{2, 3, 7, 0, 1, 9, 10, 6, 5, 4, 15, 12, 19, 16, 17, 18}));
    EXPECT_TRUE(m_caches[CacheUnit::Friends].hasEntries());
}

TEST_F(CacheManagerTest, UnitsWithoutACacheArePassedOverAndAWithdrawnCacheIsNeverReached)
{
    FacadeInternal sparse;
    sparse.registerCache(CacheUnit::SpaceNews, m_caches[CacheUnit::SpaceNews]);
    sparse.registerCache(CacheUnit::Badge, m_caches[CacheUnit::Badge]);
    sparse.registerCache(CacheUnit::Friends, m_caches[CacheUnit::Friends]);
    CacheManager::clearCaches(sparse, nullptr);
    EXPECT_EQ(takeEmptied(), (std::vector<int>{0, 11, 18}));

    // A client that goes before the facade takes its cache off first; the freed cache must not be reached.
    std::unique_ptr<IntCache> leaving(new IntCache);
    ASSERT_NE(leaving, nullptr);
    leaving->watch(100, m_log);
    sparse.registerCache(CacheUnit::Populations, *leaving);
    sparse.unregisterCache(CacheUnit::Populations);
    sparse.unregisterCache(CacheUnit::ProfileNews);  // never registered: nothing to withdraw
    leaving.reset();
    CacheManager::clearCaches(sparse, nullptr);
    EXPECT_EQ(takeEmptied(), (std::vector<int>{0, 11, 18}));
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());

    CacheManager::clearCaches(m_facade, nullptr);
    EXPECT_EQ(takeEmptied(), kFullPass) << "another facade's registrations are its own";
}

TEST_F(CacheManagerTest, AUnitThatNamesNoCacheIsRefusedAndReported)
{
    const int unknown[] = {13, 14, -1, static_cast<int>(CacheUnit::Count), 0x7FFFFFFF};
    IntCache stray;
    stray.watch(200, m_log);
    for (const int value : unknown) {
        SCOPED_TRACE(value);
        const auto unit = static_cast<CacheUnit::Enum>(value);
        m_facade.registerCache(unit, stray);
        EXPECT_EQ(m_facade.getCache(unit), nullptr);
        m_facade.unregisterCache(unit);
        const auto asserts = TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), 3u) << "register, look-up and withdrawal each report it";
        for (const auto& reported : asserts)
            EXPECT_EQ(reported.message, "Unknown CacheUnit");
    }
    CacheManager::clearCaches(m_facade, nullptr);
    EXPECT_EQ(takeEmptied(), kFullPass);
}

TEST_F(CacheManagerTest, EmptyingRunsWhileOtherThreadsUseTheCaches)
{
    constexpr int kReaders = 3;
    constexpr int kPasses = 50;
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back([this, reader, &done] {
            for (int key = 0; !done.load(); ++key) {
                IntCache& cache = m_caches[kKnownUnits[(key + reader) % std::size(kKnownUnits)]];
                cache.getResult(key % 8, NanoDuration(kMinute), "IntCache");
                cache.hasEntry(key % 8);
            }
        });
    }
    for (int pass = 0; pass < kPasses; ++pass)
        CacheManager::clearCaches(m_facade, nullptr);
    done.store(true);
    for (std::thread& reader : readers)
        reader.join();

    m_log.take();
    CacheManager::clearCaches(m_facade, nullptr);
    EXPECT_EQ(takeEmptied(), kFullPass);
    for (const CacheUnit::Enum unit : kKnownUnits)
        EXPECT_EQ(m_caches[unit].hasEntries(), unit == CacheUnit::ClubProgressions) << "unit " << unit;
}

}  // namespace
}  // namespace corservices
