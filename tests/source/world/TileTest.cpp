// Tiles: the stored record, what putting an item into the foreground or background does, hits,
// timers, lock access, and the rules that decide whether a tile blocks a player.
#include "tests/source/world/WorldTest.h"

#include "world/PveNpc.h"
#include "world/Tile.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include <functional>
#include <string>

namespace {

using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

// The fixture registers its items, loads them and only then builds a 6 by 6 world, because tiles
// look their items up in the loaded database. Tests change tiles through SetForeground,
// SetBackground, ApplyHit or a stored record, then check the tile's fields and the world's
// registries. A test that places more items must call LoadItems again before a tile uses them.
// Time moves only through AdvanceMs, so timers and stamps can be compared with m_gameTick exactly.
class TileTest : public WorldTest {
protected:
    TileTest()
    {
        m_items.Place(718, 17).breakHits = 8;
        // The two numbers are used in HitsCapRestoreAndToggle: three hits are the cap, and a
        // healTime of 4 restores the tile after 4000 ms.
        ItemInfo& rock = m_items.Place(40, 17);
        rock.breakHits = 3;
        rock.healTime = 4;
        m_items.Place(41, 12).breakHits = 2;              // a switch
        m_items.Place(42, 11).animInterval = 500;         // a timed switch
        m_items.Place(43, 23).collisionType = 0;          // a background that animates when hit
        m_items.Place(3156, 18).collisionType = 0;
        m_items.Place(6154, 17);
        m_items.Place(5958, 3);
        m_items.Place(44, 30).flags2 = 0x200;             // a type whose extra comes only with the item flag
        m_items.Place(45, 30);
        m_items.Place(46, 31).flags2 = 0x200;             // an item of no extra type that always has one
        m_items.Place(3316, 17);
        m_items.Place(3616, 12).breakHits = 2;            // a switch a hit toggles only from no hits
        LoadItems();
        m_world = MakeWorld(6, 6);
        m_map = m_world->GetTileMap();
    }

    Tile& At(int32_t x, int32_t y) { return *m_map->GetTile(x, y); }

    // Reads one stored tile record into tile (x, y) as a tile update does.
    bool ReadRecord(int32_t x, int32_t y, const RecordBytes& bytes, int* consumed = nullptr)
    {
        std::vector<uint8_t> data = bytes.Get();
        int offset = 0;
        const bool ok = At(x, y).Serialize(data.data(), static_cast<int>(data.size()), &offset, false, m_world.get(),
                                           kFormClient, LATEST_TILE_FORMAT_VERSION);
        // The offset is handed back even when the record is refused, so a caller has to look at
        // the return value first.
        if (consumed != nullptr)
            *consumed = offset;
        return ok;
    }

    // Borrowed from m_world, so it is valid only as long as that world lives; a test that replaced
    // the world would have to fetch it again.
    WorldTileMap* m_map = nullptr;
};

TEST_F(TileTest, StoredRecordParentsIllegalIdsAndEmptyExtras)
{
    // The third word holds 5 and the word after the flags holds 7. With bit 0x2 set the trailing
    // word is read, and it is the one that ends up in m_parent.
    ASSERT_TRUE(ReadRecord(0, 0, RecordBytes().U16(kBlock).U16(0).U16(5).U16(0x2).U16(7)));
    EXPECT_EQ(At(0, 0).m_parent, 7);
    EXPECT_NE(At(0, 0).m_flags & TILEFLAG_PARENT, 0);

    const int32_t count = GetItemInfoManager()->GetItemCount();
    // Ids run from 0 to count - 1, so count is the first illegal one and count - 1 the last legal
    // one. The illegal foreground becomes 0, yet the record is still accepted and its background
    // kept.
    ASSERT_TRUE(ReadRecord(1, 0, RecordBytes().U16(count).U16(count - 1).U16(0).U16(0)));
    EXPECT_EQ(At(1, 0).m_foreground, 0);
    EXPECT_EQ(At(1, 0).m_background, count - 1);
    EXPECT_TRUE(Logged("Illegal item " + std::to_string(count) + " in TEST"));

    // Bit 0x1 announces an extra, but the type byte that follows is 0. The tile must then end up
    // with neither an extra nor the flag, so that the two keep agreeing.
    ASSERT_TRUE(ReadRecord(2, 0, RecordBytes().U16(kBlock).U16(0).U16(0).U16(0x1).U8(0)));
    EXPECT_EQ(At(2, 0).m_extra, nullptr);
    EXPECT_EQ(At(2, 0).m_flags & TILEFLAG_EXTRA, 0);

    // A record cut short is refused.
    EXPECT_FALSE(ReadRecord(3, 0, RecordBytes().U16(kBlock).U16(0).U16(0).U16(0x2)));
}

TEST_F(TileTest, OnlyTheStoredFlagSaysWhetherExtraBytesFollow)
{
    // A lock stored without its extra flag: no bytes are taken for an extra, the defaults stay.
    int consumed = 0;
    // Five words make 10 bytes, but the record is only the first four. The last word stands for
    // the start of whatever comes next, and a reader that took lock data here would eat it and
    // shift all later records.
    ASSERT_TRUE(ReadRecord(0, 0, RecordBytes().U16(kLockItem).U16(0).U16(0).U16(0).U16(kBlock), &consumed));
    EXPECT_EQ(consumed, 8);
    ASSERT_NE(At(0, 0).m_extra, nullptr);
    EXPECT_EQ(At(0, 0).m_extra->m_type, kExtraLock);
}

TEST_F(TileTest, SetForegroundClearsStateByItemAndKeepsTheFlip)
{
    Tile& tile = At(1, 1);
    tile.SetForeground(kBlock, 0, m_world.get(), false);
    // All of these flags are set so that the next SetForeground has something to clear; only the
    // flip may survive it.
    tile.SetFlags(TILEFLAG_BIT4 | TILEFLAG_ON | TILEFLAG_PUBLIC | TILEFLAG_BIT512 | TILEFLAG_FLIPPED);
    tile.m_hits = 2;
    tile.SetForeground(0, 0, m_world.get(), false);
    EXPECT_EQ(tile.m_flags, TILEFLAG_FLIPPED);
    EXPECT_EQ(tile.m_hits, 0);
    EXPECT_EQ(tile.m_collidable, 0);
    // Emptying the foreground counts as a placement too, so the tick is stamped even for item 0.
    EXPECT_EQ(tile.m_placedTick, m_gameTick);

    tile.SetFlags(TILEFLAG_TREE_MASK);
    tile.SetForeground(kLockItem, 0, m_world.get(), false);
    EXPECT_EQ(tile.m_flags & TILEFLAG_TREE_MASK, 0);
    EXPECT_NE(tile.m_flags & TILEFLAG_EXTRA, 0);

    // An id without an item leaves the tile as it was: the lock placed just before is still there
    // afterwards.
    tile.SetForeground(60000, 0, m_world.get(), false);
    EXPECT_TRUE(Logged("Bad itemID 60000 in TEST, skipping"));
    EXPECT_EQ(tile.m_foreground, kLockItem);

    // Items 45 and 44 have the same type and differ only in flags2. The first one drops the lock's
    // extra and creates none, and the second one gets an extra of type 5.
    tile.SetForeground(45, 0, m_world.get(), false);
    EXPECT_EQ(tile.m_extra, nullptr);
    tile.SetForeground(44, 0, m_world.get(), false);
    ASSERT_NE(tile.m_extra, nullptr);
    EXPECT_EQ(tile.m_extra->m_type, 5);
    EXPECT_EQ(tile.m_extra->m_flags, 2);
    tile.SetForeground(46, 0, m_world.get(), false);
    ASSERT_NE(tile.m_extra, nullptr);
    EXPECT_EQ(tile.m_extra->m_type, 65);

    tile.SetForeground(5958, 0, m_world.get(), false);
    EXPECT_EQ(tile.m_extra->m_owner, 600);
    EXPECT_EQ(tile.m_extra->m_value, static_cast<int32_t>(m_gameTick));
    // Masking with 0x1C and comparing with 0x1C demands all three bits, where a plain non-zero
    // check would pass with one.
    EXPECT_EQ(tile.m_extra->m_flags & 0x1C, 0x1C);
}

TEST_F(TileTest, SpawnerTilesCopyTheItemsBlocksAndStartAtTheirOwnCell)
{
    // This item is not in the fixture's set, so the database is loaded a second time before the
    // tile is given the item.
    m_items.Place(9776, 133).collisionType = 0;
    LoadItems();
    Tile& tile = At(4, 2);
    tile.SetForeground(9776, 0, m_world.get(), false);
    ASSERT_NE(tile.m_extra, nullptr);
    ASSERT_NE(tile.m_extra->m_npcRecord, nullptr);
    const PveNpc& record = *tile.m_extra->m_npcRecord;
    const ItemInfo& item = *GetItemInfoManager()->GetItem(9776);
    EXPECT_EQ(record.params[1], item.npcSettings[1]);
    EXPECT_EQ(record.params[2], item.npcSettings[2]);
    // Block 0 is not compared whole, because its waypoints belong to the tile: they hold the
    // single cell (4, 2) where the spawner stands, while the other fields come from the item.
    EXPECT_EQ(record.params[0].m_shotFrame, item.npcSettings[0].m_shotFrame);
    EXPECT_EQ(record.params[0].m_waypoints, (std::vector<PveWaypoint>{{4, 2}}));
}

TEST_F(TileTest, ReplacingALockFreesTheTilesItGoverns)
{
    Tile& lock = At(2, 2);
    lock.SetForeground(kLockItem, 0, m_world.get(), false);
    At(0, 0).SetParent(lock.m_index);
    At(5, 5).SetParent(lock.m_index);
    // Putting the same lock item down again must not release its tiles; only the change to another
    // item below does.
    lock.SetForeground(kLockItem, 0, m_world.get(), false);
    EXPECT_EQ(At(0, 0).m_parent, lock.m_index);
    lock.SetForeground(kBlock, 0, m_world.get(), false);
    EXPECT_EQ(At(0, 0).m_parent, 0);
    // A released tile loses the flag as well as the index, since 0 is also a possible tile index
    // and cannot mean "no parent" on its own.
    EXPECT_EQ(At(5, 5).m_flags & TILEFLAG_PARENT, 0);
}

TEST_F(TileTest, HitsCapRestoreAndToggle)
{
    Tile& rock = At(0, 0);
    rock.SetForeground(40, 0, m_world.get(), false);
    // Five damage on an item that breaks at three is capped at 3, which gives a health of (3 - 3)
    // / 3 = 0 and never a negative fraction.
    rock.ApplyHit(5, 1, 0);
    EXPECT_EQ(rock.m_hits, 3);
    EXPECT_EQ(rock.m_lastHitKind, 1);
    EXPECT_FLOAT_EQ(rock.GetHealthFraction(), 0.0f);
    AdvanceMs(4000);
    EXPECT_FLOAT_EQ(rock.GetHealthFraction(), 1.0f);
    EXPECT_EQ(rock.m_hits, 0);
    rock.ApplyHit(1, 0, 7);
    EXPECT_EQ(rock.m_hitEffect, 7);
    // Only the upper bound of the variant is checked, so the test does not depend on which one was
    // chosen.
    EXPECT_LE(rock.m_hitVariant, 2);
    // One hit out of three leaves (3 - 1) / 3 of the health, which also shows that the healed hits
    // were not counted again.
    EXPECT_NEAR(rock.GetHealthFraction(), 2.0f / 3.0f, 1e-6);

    Tile& block718 = At(1, 0);
    block718.SetForeground(718, 0, m_world.get(), false);
    block718.ApplyHit(5, 0, 0);
    // Item 718 takes a single hit from a damage of 5, although its breakHits is 8, so the cap here
    // does not come from the item record.
    EXPECT_EQ(block718.m_hits, 1);

    Tile& toggle = At(2, 0);
    toggle.SetForeground(41, 0, m_world.get(), false);
    toggle.ApplyHit(1, 0, 0);
    EXPECT_NE(toggle.m_flags & TILEFLAG_ON, 0);
    toggle.ApplyHit(1, 0, 0);
    EXPECT_EQ(toggle.m_flags & TILEFLAG_ON, 0);

    // A timed switch toggles only once its timer has passed, and sets it again.
    Tile& timed = At(3, 0);
    timed.SetForeground(42, 0, m_world.get(), false);
    timed.ApplyHit(1, 0, 0);
    EXPECT_NE(timed.m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(timed.m_timer, m_gameTick + 500);
    // No time has passed since the first hit, so the timer is still 500 ms ahead and this hit must
    // leave the switch on.
    timed.ApplyHit(1, 0, 0);
    EXPECT_NE(timed.m_flags & TILEFLAG_ON, 0);
    AdvanceMs(500);
    // The timer is due at exactly 500 ms. Reading it consumes it, so the second call returns false
    // and a caller acts once per timer.
    EXPECT_TRUE(timed.ConsumeDueTimer());
    EXPECT_FALSE(timed.ConsumeDueTimer());

    // A background that animates toggles when hit without a foreground.
    Tile& back = At(4, 0);
    back.SetBackground(43, 0, m_world.get());
    back.ApplyHit(1, 0, 0);
    EXPECT_NE(back.m_flags & TILEFLAG_BACKGROUND_ON, 0);
}

TEST_F(TileTest, HitsOfAnyDamageStayInRange)
{
    struct Case {
        int32_t damage;
        uint8_t hits;
        bool toggles;
    };
    // The item breaks at 2. Negative damage, down to INT32_MIN, leaves 0 hits and does not toggle;
    // INT32_MAX is cut to 2 and must not wrap round on the way.
    const Case cases[] = {
        {INT32_MIN, 0, false},
        {-1, 0, false},
        {1, 1, true},
        {INT32_MAX, 2, true},
    };
    int32_t x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Each case takes a fresh tile of row 5, because hits and the on flag left by one case
        // would change the result of the next.
        Tile& last = At(x++, 5);
        last.SetForeground(3616, 0, m_world.get(), false);
        last.ApplyHit(c.damage, 0, 0);
        EXPECT_EQ(last.m_hits, c.hits);
        EXPECT_EQ((last.m_flags & TILEFLAG_ON) != 0, c.toggles);
    }
}

TEST_F(TileTest, BackgroundsAndStamps)
{
    Tile& tile = At(0, 0);
    tile.SetBackground(kBackground, 3, m_world.get());
    EXPECT_EQ(tile.m_background, kBackground);
    EXPECT_EQ(tile.m_backgroundFrame, 3);
    // Item 3156 is a known item, yet as a background it ends up as 0, replacing the background set
    // before it.
    tile.SetBackground(3156, 0, m_world.get());
    EXPECT_EQ(tile.m_background, 0);
    tile.SetBackground(60000, 0, m_world.get());
    EXPECT_TRUE(Logged("Removing illegal bg item 60000 from map TEST"));

    // The on-state stamp of item 6154 changes with its 0x40 bit.
    ASSERT_TRUE(ReadRecord(1, 1, RecordBytes().U16(6154).U16(0).U16(0).U16(0x40)));
    EXPECT_EQ(At(1, 1).m_stateTick, m_gameTick);
    AdvanceMs(100);
    ASSERT_TRUE(ReadRecord(1, 1, RecordBytes().U16(6154).U16(0).U16(0).U16(0x40)));
    // The second record carries the same bit, so the stamp stays at the first arrival, now 100 ms
    // back. Restamping on each update would restart whatever is timed from it.
    EXPECT_EQ(At(1, 1).m_stateTick, m_gameTick - 100);
    ASSERT_TRUE(ReadRecord(1, 1, RecordBytes().U16(6154).U16(0).U16(0).U16(0)));
    EXPECT_EQ(At(1, 1).m_stateTick, m_gameTick);
}

TEST_F(TileTest, TileUpdatesKeepTheRegistryCountsRight)
{
    // The same record arrives three times on one tile and must still count once. A registry that
    // only added on each update would reach 3, and the removal below would then not bring it to 0.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ReadRecord(0, 0, RecordBytes().U16(3316).U16(0).U16(0).U16(0)));
    EXPECT_EQ(m_world->m_count3316, 1u);
    ASSERT_TRUE(ReadRecord(0, 0, RecordBytes().U16(kBlock).U16(0).U16(0).U16(0)));
    EXPECT_EQ(m_world->m_count3316, 0u);
}

TEST_F(TileTest, OverriddenEmptyForegroundShowsTheRenderersItem)
{
    Tile& tile = At(0, 0);
    // An override needs three things to show: an empty foreground, an installed view, and that
    // view listing the tile. The checks below add the view and then the listing one at a time.
    tile.SetOverrideForeground(kBlock);
    EXPECT_EQ(tile.GetVisibleForeground(), 0);
    InstallView();
    EXPECT_EQ(tile.GetVisibleForeground(), 0);
    m_view.overridden.insert(&tile);
    EXPECT_EQ(tile.GetVisibleForeground(), kBlock);
    // The tile is still listed by the view, but a real foreground wins over the override.
    tile.SetForeground(kLockItem, 0, m_world.get(), false);
    EXPECT_EQ(tile.GetVisibleForeground(), kLockItem);
}

TEST_F(TileTest, AccessThroughOwnLockParentAndWorldLock)
{
    InstallPlayer();
    Tile& plain = At(0, 0);
    EXPECT_TRUE(plain.HasAccess(5, m_world.get()));

    Tile& lock = At(3, 3);
    lock.SetForeground(kLockItem, 0, m_world.get(), false);
    // User 9 owns the lock and user 5 is only on its list, which separates access from ownership:
    // 5 may build but is not the owner, and 6 has neither.
    lock.m_extra->m_owner = 9;
    lock.m_extra->m_list = {5};
    // From here the tile is judged by the lock it points to, though it holds no lock itself.
    plain.SetParent(lock.m_index);
    EXPECT_TRUE(plain.HasAccess(5, m_world.get()));
    EXPECT_FALSE(plain.HasAccess(6, m_world.get()));
    EXPECT_FALSE(plain.IsLockOwner(5, m_world.get()));
    EXPECT_TRUE(plain.IsLockOwner(9, m_world.get()));

    Tile& other = At(1, 0);
    // This tile has no parent and the world has no world lock yet, so a stranger has access. The
    // same question is asked again after the world lock is placed.
    EXPECT_TRUE(other.HasAccess(6, m_world.get()));
    Tile& worldLock = At(5, 0);
    worldLock.SetForeground(kWorldLock, 0, m_world.get(), false);
    worldLock.m_extra->m_owner = 11;
    // Placing the item is enough to register the world lock; the owner is read from the tile's
    // extra, so setting it afterwards still takes effect.
    EXPECT_EQ(m_world->m_worldLockTile, &worldLock);
    EXPECT_FALSE(other.HasAccess(6, m_world.get()));
    EXPECT_TRUE(other.HasAccess(11, m_world.get()));
    EXPECT_EQ(m_world->GetWorldLockOwner(), 11);
    EXPECT_TRUE(m_world->HasWorldLockAccess(11));
}

TEST_F(TileTest, SolidityRules)
{
    InstallPlayer();
    // Item 50 is a marker and not a real id: such a case gets item 100 plus its index, so the
    // one-way gate at index 4 uses 104. A setUp, when given, runs last and may change both the
    // tile and the player.
    struct Case {
        const char* name;
        int32_t collision;
        int32_t item;
        uint16_t flags;
        std::function<void(Tile&, FakeLocalPlayer&)> setUp;
        bool passThrough;
        bool solid;
    };
    const std::vector<Case> cases = {
        {"plain block", 1, 50, 0, nullptr, false, true},
        {"no collision", 0, 50, 0, nullptr, false, false},
        {"platform passed through", 2, 50, 0, nullptr, true, false},
        {"platform", 2, 50, 0, nullptr, false, true},
        {"one-way gate", 5, 50, 0, nullptr, false, false},
        {"door of a lock the player is on", 3, 50, 0, nullptr, false, false},
        {"public lock door", 3, 50, TILEFLAG_PUBLIC, nullptr, false, false},
        {"opening block, closed", 4, 50, 0, nullptr, false, true},
        {"opening block, open", 4, 50, TILEFLAG_ON, nullptr, false, false},
        {"closing block, on", 9, 50, TILEFLAG_ON, nullptr, false, true},
        {"closing block, off", 9, 50, 0, nullptr, false, false},
        {"gate 4698 without the key tile", 8, 4698, 0, nullptr, false, true},
        {"gate 4698 with it", 8, 4698, 0, [](Tile&, FakeLocalPlayer& p) { p.touchedItems.insert(1696); }, false, false},
        {"gate 4706, switch off, flag clear", 8, 4706, 0, nullptr, false, true},
        {"gate 4706, switch on, flag clear", 8, 4706, 0, [](Tile&, FakeLocalPlayer& p) { p.gateSwitches.insert(4706); },
         false, false},
        {"gate 4706, switch on, flag set", 8, 4706, TILEFLAG_ON,
         [](Tile&, FakeLocalPlayer& p) { p.gateSwitches.insert(4706); }, false, true},
        {"gate of another item", 8, 50, 0, nullptr, false, true},
        {"faction gate, public, other faction", 10, 50, TILEFLAG_PUBLIC,
         [](Tile& t, FakeLocalPlayer& p) {
             // The gate's faction is 2 and the player's is 1, so the tile is solid even though it
             // is public.
             t.m_extra = std::make_unique<TileExtra>();
             t.m_extra->m_byteValue2 = 2;
             p.factionOn = true;
             p.faction = 1;
         },
         false, true},
        {"faction gate, same faction with access", 10, 50, 0,
         [](Tile& t, FakeLocalPlayer& p) {
             t.m_extra = std::make_unique<TileExtra>();
             t.m_extra->m_byteValue2 = 2;
             p.factionOn = true;
             p.faction = 2;
         },
         false, false},
        {"faction gate without switch, public", 10, 50, TILEFLAG_PUBLIC, nullptr, false, false},
        {"guild gate, member of rank", 11, 50, 0,
         [](Tile& t, FakeLocalPlayer& p) {
             t.m_extra = std::make_unique<TileExtra>();
             t.m_extra->m_word1 = 77;
             t.m_extra->m_flags = 0xC0;
             t.m_extra->m_owner = 1;
             p.guildID = 77;
             p.guildRole = 0;
         },
         false, false},
        {"guild gate, stranger", 11, 50, 0,
         [](Tile& t, FakeLocalPlayer&) {
             t.m_extra = std::make_unique<TileExtra>();
             t.m_extra->m_word1 = 77;
             t.m_extra->m_owner = 1;
             t.SetParent(0);
         },
         false, false},
        {"counter block, still counting", 12, 50, 0,
         [](Tile& t, FakeLocalPlayer&) { t.m_extra = std::make_unique<TileExtra>(); }, false, true},
        {"counter block, done", 12, 50, 0,
         [](Tile& t, FakeLocalPlayer&) {
             t.m_extra = std::make_unique<TileExtra>();
             // The case before keeps the default m_word19 and is solid, so a new extra starts with
             // the counter still running; 0 is the value that opens the block.
             t.m_extra->m_word19 = 0;
         },
         false, false},
    };
    // Gates 4698 to 4744 keep their own ids; every other case gets an item of its own.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Gates 4698 and 4706 are placed more than once, but each time with the same collision
        // type, so the repeats do not disturb each other.
        m_items.Place(c.item == 50 ? 100 + static_cast<int32_t>(i) : c.item, 17).collisionType = c.collision;
    }
    LoadItems();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Touched items, gate switches, faction and guild from the previous case would otherwise
        // leak into this one.
        m_player = FakeLocalPlayer();
        Tile& tile = At(2, 4);
        tile.SetForeground(c.item == 50 ? 100 + static_cast<int32_t>(i) : c.item, 0, m_world.get(), false);
        // The flags are assigned after SetForeground, which clears some of them itself, and before
        // setUp, which may set a parent.
        tile.m_flags = c.flags;
        if (c.setUp)
            c.setUp(tile, m_player);
        EXPECT_EQ(tile.IsSolidFor(m_player.userID, m_world.get(), c.passThrough), c.solid) << c.name;
    }
}

TEST_F(TileTest, BlockingAndSteamTests)
{
    Tile& tile = At(0, 0);
    struct Case {
        int32_t collision;
        uint16_t flags;
        bool now;
        bool plain;
    };
    // Type 2 and type 13 show the difference between the two questions: both block now, but
    // neither counts as plain blocking. Types 4 and 9 answer by the on flag, in opposite ways.
    const Case cases[] = {
        {1, 0, true, true}, {2, 0, true, false}, {4, 0, true, true}, {4, TILEFLAG_ON, false, false},
        {9, TILEFLAG_ON, true, true}, {0, 0, false, false}, {13, 0, true, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        m_items.Place(100 + static_cast<int32_t>(i), 17).collisionType = cases[i].collision;
    // Item 51 is a steam tile by its type 70, while 3592 has the ordinary type 17 and is
    // recognised by its id.
    m_items.Place(51, 70);
    m_items.Place(3592, 17);
    LoadItems();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        tile.SetForeground(100 + static_cast<int32_t>(i), 0, m_world.get(), false);
        tile.m_flags = c.flags;
        EXPECT_EQ(tile.IsBlockingNow(), c.now) << c.collision;
        EXPECT_EQ(tile.IsPlainBlocking(), c.plain) << c.collision;
    }
    tile.SetForeground(51, 0, m_world.get(), false);
    EXPECT_TRUE(tile.IsSteamTile());
    tile.SetForeground(3592, 0, m_world.get(), false);
    EXPECT_TRUE(tile.IsSteamTile());
    tile.SetForeground(kBlock, 0, m_world.get(), false);
    EXPECT_FALSE(tile.IsSteamTile());
}

TEST_F(TileTest, MaturityOfTreesAndProviders)
{
    ItemInfo& tree = m_items.Place(60, 19);
    // The time is in seconds: 25000 ms of 100 s gives 0.25, and 225 s in total stays at 1.0
    // instead of reaching 2.25.
    tree.matureTime = 100;
    m_items.Place(61, 19).matureTime = 0;
    LoadItems();
    Tile& tile = At(0, 0);
    EXPECT_EQ(tile.GetMaturityProgress(), 0.0f);
    tile.SetForeground(60, 0, m_world.get(), false);
    AdvanceMs(25000);
    EXPECT_FLOAT_EQ(tile.GetMaturityProgress(), 0.25f);
    AdvanceMs(200000);
    EXPECT_FLOAT_EQ(tile.GetMaturityProgress(), 1.0f);
    // A matureTime of 0 must not lead to a division by zero: the progress is 0 at the moment of
    // planting and 1 once time has passed.
    tile.SetForeground(61, 0, m_world.get(), false);
    EXPECT_FLOAT_EQ(tile.GetMaturityProgress(), 0.0f);
    AdvanceMs(1000);
    EXPECT_FLOAT_EQ(tile.GetMaturityProgress(), 1.0f);
}

}  // namespace
