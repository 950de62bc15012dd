// Tile extras: the defaults each item type gives, the clock-driven counters (carry-over,
// countdowns, producers, silkworms, ovens), list operations and the lock rules.
#include "tests/source/world/WorldTest.h"

#include "world/PveNpc.h"
#include "world/TileExtra.h"

#include <functional>
#include <set>
#include <thread>

namespace {

// Runs tile extras through their defaults, their clock-driven counters, their list helpers and
// their lock rules. The constructor loads the items, and Make then builds an extra and has
// InitForItemType fill it for one item type. The timed tests share one shape: set the fields, move
// the fixture's clock with AdvanceMs, then let UpdateTime or a getter turn the time since
// m_lastTick into whole seconds. The storage test at the end uses no fixture and does its work on
// a thread of its own.
class TileExtraTest : public WorldTest {
protected:
    TileExtraTest() { LoadItems(); }

    static std::unique_ptr<TileExtra> Make(int32_t itemType)
    {
        auto extra = std::make_unique<TileExtra>();
        extra->InitForItemType(itemType);
        return extra;
    }
};

TEST_F(TileExtraTest, DefaultsByItemType)
{
    // An empty check means that the type alone is compared. Type 0 marks an item type that makes
    // no extra, and the loop takes the expected MakesExtraForItemType answer from it.
    struct Case {
        int32_t itemType;
        uint8_t type;
        std::function<void(const TileExtra&)> check;
    };
    // Read before the extras are made. The check for item type 19 expects m_lastTick to equal it,
    // so nothing in this test may advance the clock.
    const uint32_t now = m_gameTick;
    const std::vector<Case> cases = {
        {2, 1, nullptr},
        {13, 1, nullptr},
        {3, 3, [](const TileExtra& e) { EXPECT_EQ(e.m_owner, -1); }},
        {15, 42,
         [](const TileExtra& e) {
             EXPECT_EQ(e.m_list, std::vector<int32_t>{-1});
             EXPECT_EQ(e.m_word11, 0xFFFFFFFFu);
             EXPECT_EQ(e.m_word15, 0xFFFFFFFFu);
             EXPECT_EQ(e.m_word4, 0u);
             EXPECT_EQ(e.m_word1, 1u);
         }},
        {19, 4, [now](const TileExtra& e) {
             EXPECT_EQ(e.m_lastTick, now);
             EXPECT_EQ(e.m_byteValue, 3);
         }},
        {30, 5, [](const TileExtra& e) { EXPECT_EQ(e.m_flags, 2); }},
        {40, 10, [](const TileExtra& e) { EXPECT_EQ(e.m_byteValue, 127); EXPECT_EQ(e.m_owner, 0); }},
        {49, 14, [](const TileExtra& e) { EXPECT_NE(e.m_avatarData, nullptr); }},
        {50, 7, [](const TileExtra& e) { EXPECT_EQ(e.m_flags, 8); }},
        {65, 26, [](const TileExtra& e) { EXPECT_EQ(e.m_flags, 0x18); }},
        {72, 31,
         [](const TileExtra& e) {
             ASSERT_NE(e.m_silkworm, nullptr);
             EXPECT_EQ(e.m_silkworm->m_food, 21600u);
             // Only the low byte of the colour is compared; the other 24 bits are left open.
             EXPECT_EQ(e.m_silkworm->m_colour & 0xFF, 0xFFu);
             EXPECT_EQ(e.m_name, "Part1Part0");
         }},
        {74, 33, [](const TileExtra& e) { EXPECT_EQ(e.m_name, "us"); }},
        {81, 40, [](const TileExtra& e) { EXPECT_EQ(e.m_value, 0x4080FF00); }},
        {89, 49, [](const TileExtra& e) { EXPECT_EQ(e.m_value, 2); EXPECT_EQ(e.m_owner, 50); }},
        {93, 52, [](const TileExtra& e) { EXPECT_EQ(e.m_byteValue, 10); EXPECT_EQ(e.m_value, 100); }},
        {102, 59, [](const TileExtra& e) { EXPECT_EQ(e.m_name, "The Tomb Robber"); }},
        {105, 60, [](const TileExtra& e) { EXPECT_EQ(e.m_byteValue2, 2); }},
        {109, 61, [](const TileExtra& e) { ASSERT_NE(e.m_producer, nullptr); EXPECT_EQ(e.m_producer->m_batchID, 1u); }},
        {111, 62, [](const TileExtra& e) { ASSERT_NE(e.m_slot, nullptr); EXPECT_EQ(e.m_slot->m_byteA, 1); }},
        {125, 71, [](const TileExtra& e) { ASSERT_NE(e.m_slot, nullptr); EXPECT_EQ(e.m_owner, 0); }},
        {126, 72, [](const TileExtra& e) { EXPECT_EQ(e.m_word19, 1u); }},
        {133, 76, [](const TileExtra& e) { EXPECT_NE(e.m_npcRecord, nullptr); }},
        {141, 80, [](const TileExtra& e) { EXPECT_EQ(e.m_word15, 0xFFFFFFFFu); }},
        {142, 81, [](const TileExtra& e) { EXPECT_EQ(e.m_value, 1); EXPECT_EQ(e.m_owner, 0); }},
        {17, 0, nullptr},
        {90, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TileExtra> extra = Make(c.itemType);
        EXPECT_EQ(extra->m_type, c.type) << "item type " << c.itemType;
        EXPECT_EQ(TileExtra::MakesExtraForItemType(c.itemType), c.type != 0) << c.itemType;
        // Calling an empty std::function throws, so the rows without a check have to be skipped
        // here.
        if (c.check)
            c.check(*extra);
    }
}

TEST_F(TileExtraTest, BattlePetsTakeTwoGroupsOfThreeDistinctAbilities)
{
    auto pet = Make(78);
    EXPECT_EQ(pet->m_type, 37);
    // An assertion rather than an expectation, because the iterator ranges below would run past
    // the end of a shorter list.
    ASSERT_EQ(pet->m_list.size(), 6u);
    EXPECT_FALSE(pet->m_name.empty());
    // A set drops duplicates, so a size of 3 proves the group has no repeats. An ability that
    // appears in both groups would pass.
    EXPECT_EQ(std::set<int32_t>(pet->m_list.begin(), pet->m_list.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<int32_t>(pet->m_list.begin() + 3, pet->m_list.end()).size(), 3u);
}

TEST_F(TileExtraTest, SecondsCarryTheUncountedPartOfASecond)
{
    auto tree = Make(19);
    AdvanceMs(1500);
    // The getter brings the count up to date itself, without a call to UpdateTime. 1500 ms give 1
    // second and leave 500 ms; with the next 600 ms that makes 1100 ms, so a second one is counted
    // and 100 ms remain.
    EXPECT_EQ(tree->GetTreeAge(), 1u);
    AdvanceMs(600);
    EXPECT_EQ(tree->GetTreeAge(), 2u);
    // Setting the seconds must keep the 100 ms left over: together with the next 900 ms they make
    // the full second that turns 50 into 51.
    tree->SetSeconds(50);
    AdvanceMs(900);
    EXPECT_EQ(tree->GetTreeAge(), 51u);

    // Countdown kinds stop at 0.
    auto countdown = Make(66);
    // 8 seconds pass on a count of 5. The count is unsigned, so a plain subtraction would wrap to
    // a huge number instead of ending at 0.
    countdown->m_seconds = 5;
    AdvanceMs(8000);
    EXPECT_EQ(countdown->GetTreeAge(), 0u);

    // Frozen kinds never advance, whatever the clock says.
    auto frozen = Make(113);
    frozen->m_seconds = 4;
    AdvanceMs(100000);
    EXPECT_EQ(frozen->GetTreeAge(), 4u);
}

TEST_F(TileExtraTest, ProducerFillsAndThenStandsStill)
{
    auto producer = Make(109);
    producer->m_producer->m_rate = 2;
    producer->m_producer->m_countdown = 3;
    producer->m_producer->m_capacity = 10;
    // 4 seconds outlast the countdown of 3, so one batch of 2 is made. That is below the capacity
    // of 10, so the producer isn't full.
    AdvanceMs(4000);
    producer->UpdateTime(0);
    EXPECT_EQ(producer->m_producer->m_produced, 2u);
    EXPECT_EQ(producer->m_producer->m_countdown, 0u);
    EXPECT_EQ(producer->m_producer->m_full, 0);

    // The 2 units already made exceed the new capacity of 1, yet the next batch is still added in
    // whole: the total goes to 4 and is not cut to the capacity.
    producer->m_producer->m_capacity = 1;
    producer->m_producer->m_countdown = 3;
    AdvanceMs(4000);
    producer->UpdateTime(0);
    EXPECT_EQ(producer->m_producer->m_full, 1);
    // A full producer leaves even its time stamp alone, so the 5 seconds that follow change
    // neither the stamp nor the total.
    const uint32_t stamp = producer->m_lastTick;
    AdvanceMs(5000);
    producer->UpdateTime(0);
    EXPECT_EQ(producer->m_lastTick, stamp);
    EXPECT_EQ(producer->m_producer->m_produced, 4u);

    // Without its record a producer counts like any other kind; a rate of 0 produces nothing.
    TileExtra bare;
    bare.m_type = kExtraProducer;
    // InitForItemType is not run on this extra, so the test sets the stamp from which the 3
    // seconds are counted.
    bare.m_lastTick = m_gameTick;
    AdvanceMs(3000);
    EXPECT_EQ(bare.GetTreeAge(), 3u);
    auto idle = Make(109);
    AdvanceMs(3000);
    idle->UpdateTime(0);
    EXPECT_EQ(idle->m_producer->m_produced, 0u);
}

TEST_F(TileExtraTest, SilkwormsGrowStarveAndDie)
{
    auto worm = [](uint32_t age, uint32_t food, uint32_t water) {
        std::unique_ptr<TileExtra> extra = Make(72);
        extra->m_seconds = age;
        extra->m_silkworm->m_food = food;
        extra->m_silkworm->m_water = water;
        extra->m_owner = 100000;
        return extra;
    };
    // Silk grows only once the worm is a day (86400 seconds) old. Of the 30 seconds, 10 bring the
    // age up to that and the other 20 become silk.
    auto healthy = worm(86390, 50000, 50000);
    AdvanceMs(30000);
    healthy->UpdateTime(0);
    EXPECT_EQ(healthy->m_value, 20);
    EXPECT_EQ(healthy->m_silkworm->m_illness, 0u);

    // The food lasts 20 of the 30 seconds, and each second without it adds 1 to the illness. Silk
    // still grows by the same 20 as for the healthy worm.
    auto starving = worm(86390, 20, 50000);
    AdvanceMs(30000);
    starving->UpdateTime(0);
    EXPECT_EQ(starving->m_silkworm->m_illness, 10u);
    EXPECT_EQ(starving->m_value, 20);

    // Illness past a day kills; then age and silk stand while the needs keep counting.
    auto ill = worm(1000, 500000, 500000);
    ill->m_silkworm->m_illness = 86000;
    // The illness climbs a second at a time although food and water are plentiful: 86000 + 500 =
    // 86500, which is past 86400.
    AdvanceMs(500000);
    ill->UpdateTime(0);
    EXPECT_EQ(ill->m_flags & 1, 1);
    // Age and silk are read after the death, so the comparisons below cover only the 10 seconds
    // that follow it.
    const uint32_t age = ill->m_seconds;
    const int32_t silk = ill->m_value;
    AdvanceMs(10000);
    ill->UpdateTime(0);
    EXPECT_EQ(ill->m_seconds, age);
    EXPECT_EQ(ill->m_value, silk);
    EXPECT_EQ(ill->m_silkworm->m_food, 500000u - 510u);
    EXPECT_EQ(ill->m_silkworm->m_illness, 86000u + 510u);

    // The silk is capped at a day's worth; the override drops the owner value at once.
    auto old = worm(200000, 900000, 900000);
    old->m_value = 86390;
    // A time other than 0 is used in place of the clock's, here 50000 ms. 50 seconds would bring
    // the silk to 86440, which the cap cuts to 86400.
    old->UpdateTime(50000);
    EXPECT_EQ(old->m_value, 86400);
    EXPECT_EQ(old->m_owner, 0);
    EXPECT_EQ(old->GetSilkwormFood(), 900000u - 50u);

    // An extra made for another item type answers 0 to the silkworm questions.
    auto sign = Make(10);
    EXPECT_EQ(sign->GetSilkwormFood(), 0u);
    EXPECT_EQ(sign->GetSilkwormIllness(), 0u);
}

TEST_F(TileExtraTest, OvenAddsItsHeatToEveryCompletePair)
{
    auto oven = Make(98);
    oven->m_value = 3;
    // Each pair's second value gains heat times seconds, 3 * 4 = 12, so 10 becomes 22 and 0
    // becomes 12. The last 300 has no partner and stays as it is.
    oven->m_list = {100, 10, 200, 0, 300};
    AdvanceMs(4000);
    oven->UpdateTime(0);
    EXPECT_EQ(oven->m_list, (std::vector<int32_t>{100, 22, 200, 12, 300}));
    EXPECT_EQ(oven->m_seconds, 0u);
}

TEST_F(TileExtraTest, ListOperations)
{
    TileExtra extra;
    // The result is an index, so -1 here means that no entry is negative, as in an empty list.
    EXPECT_EQ(extra.FindFirstNegative(), -1);
    extra.AddListValue(4);
    extra.AddListValue(-2);
    extra.AddListValue(4);
    EXPECT_EQ(extra.FindFirstNegative(), 1);
    // Only the first match goes; the second 4 stays and moves down to index 1.
    EXPECT_TRUE(extra.RemoveListValue(4));
    EXPECT_EQ(extra.m_list, (std::vector<int32_t>{-2, 4}));
    EXPECT_FALSE(extra.RemoveListValue(9));
    EXPECT_EQ(extra.GetListValue(1), 4);
}

TEST_F(TileExtraTest, LockAccessRules)
{
    auto lock = Make(3);
    lock->m_owner = 7;
    lock->m_list = {8};
    EXPECT_TRUE(lock->HasAccess(7, nullptr));
    EXPECT_TRUE(lock->HasAccess(8, nullptr));
    EXPECT_FALSE(lock->HasAccess(9, nullptr));
    Tile publicTile;
    publicTile.SetFlags(TILEFLAG_PUBLIC);
    EXPECT_TRUE(lock->HasAccess(9, &publicTile));

    struct Case {
        uint8_t flags;
        int32_t role;
        bool admitted;
    };
    // The top two bits of the flags set the lowest guild role let in: 0xC0 admits role 0, 0x80
    // needs role 1, 0x40 needs role 2, and 0 admits not even role 2.
    const Case guild[] = {
        {0x80, 1, true}, {0x80, 2, true}, {0x80, 0, false}, {0xC0, 0, true}, {0x40, 2, true}, {0x40, 1, false},
        {0x00, 2, false},
    };
    // Installed only now, so the owner, list and public checks above run without a player.
    InstallPlayer();
    m_player.guildID = 55;
    lock->m_word1 = 55;
    for (const Case& c : guild) {
        lock->m_flags = c.flags;
        m_player.guildRole = c.role;
        EXPECT_EQ(lock->HasAccess(9, nullptr), c.admitted) << int{c.flags} << " role " << c.role;
    }
    // Another guild than the lock's is refused even with the widest flags.
    m_player.guildID = 56;
    lock->m_flags = 0xC0;
    EXPECT_FALSE(lock->HasAccess(9, nullptr));

    lock->m_value = 1;
    EXPECT_FALSE(lock->HasAccessOrOwnerFriend(9, nullptr));
    // The player is still in the wrong guild, so this is the one change that turns the refusal
    // into access.
    m_player.friendOfOwner = true;
    EXPECT_TRUE(lock->HasAccessOrOwnerFriend(9, nullptr));

    EXPECT_EQ(TileExtra::GetGroupAccessLevel(nullptr), 3);
    // The level is 3 minus the top two bits: 0x80 >> 6 is 2, which gives level 1. A null lock
    // counts as the closed level 3.
    for (const auto& [flags, level] : std::vector<std::pair<uint8_t, int32_t>>{{0xC0, 0}, {0x80, 1}, {0x40, 2}, {0, 3}}) {
        lock->m_flags = flags;
        EXPECT_EQ(TileExtra::GetGroupAccessLevel(lock.get()), level);
    }
}

// Freed extras' storage is kept per thread for the next extras made; an extra that outlives its
// thread's store (held by a thread-local object made before it) still goes back to the heap whole.
TEST(TileExtraStorageTest, AnExtraFreedAfterItsThreadsStoreIsGoneGoesBackToTheHeap)
{
    // A thread of its own lets the thread-local objects be destroyed while the test still runs,
    // and the join waits for that. Nothing is expected by value: the test passes if the thread
    // ends without a crash.
    std::thread([] {
        thread_local std::unique_ptr<TileExtra> outliving;
        // The first extra of the thread makes the store, after `outliving`: it goes first.
        outliving = std::make_unique<TileExtra>();
        auto reused = std::make_unique<TileExtra>();
        reused->m_text = "kept storage";
        reused.reset();
    }).join();
}

}  // namespace
