// World changes from zezu records: tile changes (backgrounds, punches, seeds, trees, mirrored
// items), hits, tree states, object changes and lock areas, and records that name a cell outside
// the map.
#include "tests/source/world/WorldTest.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include "world/RobotList.h"

namespace {

using testsupport::RecordBytes;

constexpr int32_t kEffectBackground = 3004;
constexpr int32_t kSeed = 61;
constexpr int32_t kMirrored = 62;
constexpr int32_t kOven = 63;
constexpr int32_t kBoundEffect = 3002;
constexpr int32_t kRobot = 64;

// Items must be placed before LoadItems, and the 6 by 6 world is made from them afterwards.
// InstallView comes last, so that m_view records the tile effects the records cause. A cell's
// index is x + 6 * y, which the lock test relies on.
class WorldChangesTest : public WorldTest {
protected:
    WorldChangesTest()
    {
        m_items.Place(kEffectBackground, 18).collisionType = 0;
        m_items.Place(kSeed, 19).collisionType = 0;
        m_items.Place(kMirrored, 17).flags = 0x1;
        m_items.Place(kOven, 36);
        m_items.Place(kBoundEffect, 17);
        m_items.Place(kRobot, 113).collisionType = 0;
        m_items.Place(4712, 17);
        LoadItems();
        m_world = MakeWorld(6, 6);
        InstallView();
    }

    // Writes the record and its extra bytes out as a packet and hands that to the world. The
    // result is the world's own answer, so false means the record was refused.
    bool Apply(const ZezuUpdatePacket& record, const std::vector<uint8_t>& extra = {})
    {
        const std::vector<uint8_t> bytes = testsupport::ZezuRecordBytes(record, extra);
        return m_world->ApplyZezuPacket(AsPacket(bytes));
    }
    // The braces zero every field not set here, so a test adds only the flags, bytes or net ids it
    // is about.
    static ZezuUpdatePacket Change(int32_t x, int32_t y, int32_t item)
    {
        ZezuUpdatePacket record{};
        record.packetType = ZEZU_TILE_CHANGE;
        record.tileX = x;
        record.tileY = y;
        record.value = item;
        return record;
    }
    // Dereferences the tile without a null check, so x and y must both lie in 0 to 5.
    Tile& At(int32_t x, int32_t y) { return *m_world->GetTileMap()->GetTile(x, y); }
};

TEST_F(WorldChangesTest, BackgroundsPunchesAndSeeds)
{
    ASSERT_TRUE(Apply(Change(1, 1, kEffectBackground)));
    // Applying the same effect background again adds the effect a second time, but an ordinary
    // background that replaces it drops it once. The list therefore holds two adds and one drop.
    ASSERT_TRUE(Apply(Change(1, 1, kEffectBackground)));
    ASSERT_TRUE(Apply(Change(1, 1, kBackground)));
    EXPECT_EQ(m_view.tileEffects, (std::vector<std::string>{"add 1,1", "add 1,1", "drop 1,1"}));
    EXPECT_EQ(At(1, 1).m_background, kBackground);

    ASSERT_TRUE(Apply(Change(1, 1, kBlock)));
    // A punch (item 18) takes the foreground first and leaves the background; only the second
    // punch, with no foreground left, clears the background.
    ASSERT_TRUE(Apply(Change(1, 1, 18)));
    EXPECT_EQ(At(1, 1).m_foreground, 0);
    EXPECT_EQ(At(1, 1).m_background, kBackground);
    ASSERT_TRUE(Apply(Change(1, 1, 18)));
    EXPECT_EQ(At(1, 1).m_background, 0);

    ASSERT_TRUE(Apply(Change(2, 2, kBlock)));
    // A seed on an occupied cell is accepted but leaves the block standing. On an empty cell it
    // becomes the foreground and gets tree data.
    ASSERT_TRUE(Apply(Change(2, 2, kSeed)));
    EXPECT_EQ(At(2, 2).m_foreground, kBlock);
    ASSERT_TRUE(Apply(Change(3, 3, kSeed)));
    EXPECT_EQ(At(3, 3).m_foreground, kSeed);
    ASSERT_TRUE(At(3, 3).HasTreeExtra());

    // A tree change sets its bits and fruit.
    ZezuUpdatePacket tree = Change(3, 3, kSeed);
    // The cell already holds this seed, yet the record is not ignored as it was over the block:
    // byte3 ends up as the fruit count in m_byteValue.
    tree.byte2 = 1;
    tree.byte3 = 4;
    ASSERT_TRUE(Apply(tree));
    EXPECT_EQ(At(3, 3).m_flags & (TILEFLAG_BIT8 | TILEFLAG_BIT16), TILEFLAG_BIT8 | TILEFLAG_BIT16);
    EXPECT_EQ(At(3, 3).m_extra->m_byteValue, 4);
}

TEST_F(WorldChangesTest, MirroredItemsEffectsAndRobots)
{
    ZezuUpdatePacket mirrored = Change(0, 0, kMirrored);
    mirrored.flags = kZezuFlagFacingLeft;
    ASSERT_TRUE(Apply(mirrored));
    EXPECT_NE(At(0, 0).m_flags & TILEFLAG_FLIPPED, 0);
    // The same item is applied again to the same cell without the facing flag, so the flip bit
    // must be cleared as well as set.
    mirrored.flags = 0;
    ASSERT_TRUE(Apply(mirrored));
    EXPECT_EQ(At(0, 0).m_flags & TILEFLAG_FLIPPED, 0);

    // The change carries no flags, so the ON bit must come from placing the item itself.
    ASSERT_TRUE(Apply(Change(4, 0, 4712)));
    EXPECT_NE(At(4, 0).m_flags & TILEFLAG_ON, 0);

    ASSERT_TRUE(Apply(Change(5, 0, kBoundEffect)));
    // The effect belongs to a foreground item here, and punching that item away must drop it.
    ASSERT_TRUE(Apply(Change(5, 0, 18)));
    EXPECT_EQ(m_view.tileEffects, (std::vector<std::string>{"add 5,0", "drop 5,0"}));

    RobotList robots;
    m_view.robots = &robots;
    // The map holds no robot yet, so the list starts empty. The one robot counted below comes from
    // the tile change, and the punch must take it out again and log its cell.
    robots.RegisterAll(m_world->GetTileMap());
    ASSERT_TRUE(Apply(Change(2, 0, kRobot)));
    EXPECT_EQ(robots.GetRobots().size(), 1u);
    ASSERT_TRUE(Apply(Change(2, 0, 18)));
    EXPECT_TRUE(robots.GetRobots().empty());
    EXPECT_TRUE(Logged("UnRegisterTile , 2 , 0"));
}

TEST_F(WorldChangesTest, HitsAndTreeStates)
{
    // The oven gives the cell the extra data that the hit writes byte3 into.
    ASSERT_TRUE(Apply(Change(1, 0, kOven)));
    ZezuUpdatePacket hit{};
    hit.packetType = ZEZU_TILE_HIT;
    hit.tileX = 1;
    // Each value differs so that a mix-up shows: value 1 becomes the hit kind, targetNetID 9 the
    // hit effect and byte3 6 the extra's byte. tileY stays 0.
    hit.value = 1;
    hit.flags = 1u << 27;
    hit.targetNetID = 9;
    hit.byte3 = 6;
    ASSERT_TRUE(Apply(hit));
    EXPECT_EQ(At(1, 0).m_lastHitKind, 1);
    EXPECT_EQ(At(1, 0).m_hitEffect, 9);
    EXPECT_EQ(At(1, 0).m_extra->m_byteValue, 6);

    ZezuUpdatePacket state{};
    state.packetType = ZEZU_TREE_STATE;
    state.tileX = 2;
    // Cell 2,0 is still empty, and a tree state without a tree is refused. The same record type
    // passes once the seed is planted.
    EXPECT_FALSE(Apply(state));
    ASSERT_TRUE(Apply(Change(2, 0, kSeed)));
    state.targetNetID = 300;
    // Only the low byte reaches the fruit count: 0x105 gives 5. The 300 in targetNetID becomes the
    // seconds.
    state.value = 0x105;
    state.byte3 = 1;
    ASSERT_TRUE(Apply(state));
    EXPECT_EQ(At(2, 0).m_extra->m_byteValue, 5);
    EXPECT_EQ(At(2, 0).m_extra->m_seconds, 300u);
    EXPECT_EQ(At(2, 0).m_flags & (TILEFLAG_BIT8 | TILEFLAG_BIT16), TILEFLAG_BIT16);
    state.targetNetID = -1;
    // Sets the whole tree mask first, so the check below proves that a targetNetID of -1 clears
    // the flags along with the foreground.
    At(2, 0).SetFlags(TILEFLAG_TREE_MASK);
    ASSERT_TRUE(Apply(state));
    EXPECT_EQ(At(2, 0).m_foreground, 0);
    EXPECT_EQ(At(2, 0).m_flags & TILEFLAG_TREE_MASK, 0);

    ZezuUpdatePacket object{};
    object.packetType = ZEZU_OBJECT_CHANGE;
    object.netID = -1;
    object.value = kBlock;
    object.valueF = 1.0f;
    EXPECT_TRUE(Apply(object));
    EXPECT_EQ(m_world->GetObjectMap().GetObjectCount(), 1u);
}

TEST_F(WorldChangesTest, LockAreasGovernTheTilesTheyList)
{
    ZezuUpdatePacket lock{};
    lock.packetType = ZEZU_LOCK_AREA;
    lock.tileX = 2;
    lock.tileY = 2;
    lock.netID = 42;
    lock.value = kWorldLock;
    lock.targetNetID = 2;
    // targetNetID gives the number of 16-bit cell indexes that follow. In a map six wide, 3 and 4
    // are cells 3,0 and 4,0, and each gets the lock's index, 2 + 6 * 2 = 14, as its parent.
    ASSERT_TRUE(Apply(lock, RecordBytes().U16(3).U16(4).Get()));
    const Tile& lockTile = At(2, 2);
    ASSERT_TRUE(lockTile.HasLockExtra());
    EXPECT_EQ(lockTile.m_extra->m_owner, 42);
    EXPECT_EQ(m_world->m_worldLockTile, &lockTile);
    EXPECT_EQ(m_world->m_lockCount, 1u);
    EXPECT_EQ(At(3, 0).m_parent, lockTile.m_index);
    EXPECT_NE(At(4, 0).m_flags & TILEFLAG_PARENT, 0);

    // The same owner again keeps the lock and only rewrites the governed tiles.
    At(2, 2).m_extra->m_list = {5};
    // The list written above is a marker: it survives only if the lock's extra is kept and not
    // built anew.
    lock.targetNetID = 1;
    ASSERT_TRUE(Apply(lock, RecordBytes().U16(5).Get()));
    EXPECT_EQ(At(2, 2).m_extra->m_list, std::vector<int32_t>{5});
    // Index 3 is missing from the new list, so its cell is released and its parent goes back to 0.
    EXPECT_EQ(At(3, 0).m_parent, 0);
    EXPECT_EQ(At(5, 0).m_parent, lockTile.m_index);

    // Counts beyond the extra data and indexes outside the map are skipped.
    lock.targetNetID = 1000;
    // 1000 indexes are announced but two follow. Index 9 is cell 3,1 and is taken, while 60000
    // lies beyond the 36 cells and is passed over without failing the record.
    ASSERT_TRUE(Apply(lock, RecordBytes().U16(9).U16(60000).Get()));
    EXPECT_EQ(At(3, 1).m_parent, lockTile.m_index);
    EXPECT_EQ(At(5, 0).m_parent, 0);
}

TEST_F(WorldChangesTest, RecordsOutsideTheMapAreRefused)
{
    for (const uint8_t type : {ZEZU_TILE_CHANGE, ZEZU_TILE_HIT, ZEZU_TREE_STATE, ZEZU_LOCK_AREA}) {
        // 6,0 matters because its plain index, 6, would be the valid cell 0,1, so x must be
        // checked by itself. The INT32_MAX pair would overflow an index computed before the check.
        for (const auto& [x, y] : {std::pair{6, 0}, {0, 6}, {-1, 0}, {0, -7}, {INT32_MAX, INT32_MAX}}) {
            ZezuUpdatePacket record = Change(x, y, kWorldLock);
            record.packetType = type;
            EXPECT_FALSE(Apply(record)) << int{type} << " " << x << "," << y;
        }
    }
    EXPECT_TRUE(Logged("outside the map, ignored"));
    // Every record carried a world lock as its value, so a lock record that got through would show
    // in this count.
    EXPECT_EQ(m_world->m_lockCount, 0u);
    ZezuUpdatePacket other{};
    // A record of type 200 with all else zero is accepted, so true does not mean that a tile
    // changed.
    other.packetType = 200;
    EXPECT_TRUE(Apply(other));
}

}  // namespace
