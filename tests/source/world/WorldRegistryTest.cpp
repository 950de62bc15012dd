// The special-tile registry: slots, counters and lists kept as items come and go, the shared state
// of the 6282 tiles, groups of four linked tiles, numbered tiles, and door positions.
#include "tests/source/world/WorldTest.h"

#include "session/ServerProtocolVersion.h"

#include <string>

namespace {

// Most items are placed so that putting them on a tile reaches the registry through SetForeground.
// Tests that need further items place them and load the database again.
class WorldRegistryTest : public WorldTest {
protected:
    WorldRegistryTest()
    {
        for (const int32_t id : {226, 3316, 6286, 6282, 2246})
            m_items.Place(id, 17).collisionType = 0;
        m_items.Place(6084, 19).collisionType = 0;
        m_items.Place(8000, 120).collisionType = 0;
        m_items.Place(8001, 133).collisionType = 0;
        m_items.Place(kDoor, 2).flags = 0x2;  // a door with an id
        m_items.Place(26, 26).collisionType = 0;  // a plain door
        LoadItems();
        m_world = MakeWorld(40, 40);
    }

    Tile* At(int32_t x, int32_t y) { return m_world->GetTileMap()->GetTile(x, y); }
};

TEST_F(WorldRegistryTest, SlotsCountersAndLists)
{
    Tile* first = Put(0, 0, 226);
    Tile* second = Put(1, 0, 226);
    // The slot holds the tile registered last.
    EXPECT_EQ(m_world->m_tile226, second);
    first->SetForeground(0, 0, m_world.get(), false);
    // Removing the first tile empties the slot although it pointed at the second, so an empty slot
    // does not prove that no such tile is left.
    EXPECT_EQ(m_world->m_tile226, nullptr);

    Put(2, 0, 3316);
    Put(3, 0, 3316);
    EXPECT_EQ(m_world->m_count3316, 2u);
    // Putting item 0 takes the old item away, which lowers its counter.
    Put(3, 0, 0);
    EXPECT_EQ(m_world->m_count3316, 1u);

    // Counters never go below 0.
    m_world->UnregisterTile(Put(4, 0, 6286));
    // The tile was already unregistered the line before. The counter is unsigned, so going below 0
    // would wrap to a huge value.
    m_world->UnregisterTile(At(4, 0));
    EXPECT_EQ(m_world->m_count6286, 0u);

    Tile* lock = Put(5, 0, kLockItem);
    EXPECT_EQ(m_world->m_lockCount, 1u);
    EXPECT_EQ(m_world->m_worldLockTile, nullptr);
    Tile* worldLock = Put(6, 0, kWorldLock);
    // World locks count as locks too, while the world lock slot ignores ordinary ones.
    EXPECT_EQ(m_world->m_lockCount, 2u);
    EXPECT_EQ(m_world->m_worldLockTile, worldLock);
    lock->SetForeground(0, 0, m_world.get(), false);
    EXPECT_EQ(m_world->m_worldLockTile, worldLock);

    Put(7, 0, 8000);
    Put(8, 0, 8000);
    EXPECT_EQ(m_world->m_tilesType120.size(), 2u);

    // Spawners and ad surfaces need the server's protocol.
    Put(9, 0, 8001);
    EXPECT_TRUE(m_world->m_tilesType133.empty());
    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    Put(10, 0, 8001);
    // Only the new tile is listed: the one put down before the version changed is not added
    // afterwards.
    EXPECT_EQ(m_world->m_tilesType133.size(), 1u);
    // The view must be in place before the ad tile is put down, because it is what records the
    // rebuild.
    InstallView();
    m_items.Place(10870, 17).collisionType = 0;
    LoadItems();
    Put(11, 0, 10870);
    EXPECT_EQ(m_world->m_adSurfaceTiles.size(), 1u);
    EXPECT_EQ(m_view.adRebuilds, 1);

    Tile* mainDoor = Put(12, 0, kMainDoor);
    // The main door fills its own slot and also joins the list of doors.
    EXPECT_EQ(m_world->m_mainDoorTile, mainDoor);
    EXPECT_EQ(m_world->m_doorTiles.size(), 1u);
}

TEST_F(WorldRegistryTest, LeaderOfThe6282TilesHandsOnItsState)
{
    Tile* a = Put(0, 0, 6282);
    Tile* b = Put(1, 0, 6282);
    EXPECT_EQ(m_world->GetLeaderTile6282(), a);
    a->m_flags = TILEFLAG_ON | TILEFLAG_BIT512;
    // The next tile takes over both the lead and the flags, so the shared state outlives the tile
    // that held it.
    m_world->UnregisterTile(a);
    EXPECT_EQ(m_world->GetLeaderTile6282(), b);
    EXPECT_EQ(b->m_flags, TILEFLAG_ON | TILEFLAG_BIT512);
    m_world->UnregisterTile(b);
    EXPECT_EQ(m_world->GetLeaderTile6282(), nullptr);
}

TEST_F(WorldRegistryTest, NumberedTilesGetTheirNumber)
{
    const std::pair<int32_t, const char*> cases[] = {{2242, "49"}, {2244, "50"}, {2246, "51"}, {2250, "53"}};
    for (const auto& [item, number] : cases) {
        Tile* tile = At(0, 0);
        // The number is stored as a name in the extra data, so that must exist before registering.
        tile->m_extra = std::make_unique<TileExtra>();
        // The raw setter only changes the item, which is why the tile is registered by hand below.
        tile->SetForegroundRaw(static_cast<uint16_t>(item));
        m_world->RegisterTile(tile);
        EXPECT_EQ(tile->m_extra->m_name, number) << item;
    }
}

TEST_F(WorldRegistryTest, GroupsOfFourLinkedTiles)
{
    // Returns a tile that is both linked, by being put down, and switched on.
    auto flagged = [this](int32_t x, int32_t y) {
        Tile* tile = Put(x, y, 6084);
        tile->SetFlags(TILEFLAG_ON);
        return tile;
    };
    Tile* a = flagged(0, 0);
    Tile* b = flagged(2, 0);
    Tile* c = flagged(0, 2);
    // Three linked tiles are not enough for a group; the fourth completes it.
    EXPECT_TRUE(m_world->ComputeTileGroups().empty());
    Tile* d = flagged(2, 2);
    Tile* far = flagged(33, 2);  // 1,000 pixels from the nearest
    std::vector<std::vector<Tile*>> groups = m_world->ComputeTileGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 4u);
    for (Tile* tile : {a, b, c, d})
        EXPECT_TRUE(m_world->IsTileInGroup(tile));
    EXPECT_FALSE(m_world->IsTileInGroup(far));

    // Each tile's list holds the index of every tile that joined later.
    EXPECT_EQ(a->m_extra->m_list, (std::vector<int32_t>{b->m_index, c->m_index, d->m_index, far->m_index}));
    // Removing a tile also takes its index out of the lists of the others. Three near tiles are
    // left, so the group is gone.
    d->SetForeground(0, 0, m_world.get(), false);
    EXPECT_TRUE(m_world->ComputeTileGroups().empty());
    EXPECT_EQ(a->m_extra->m_list, (std::vector<int32_t>{b->m_index, c->m_index, far->m_index}));
}

TEST_F(WorldRegistryTest, LinkedTilesStopAtTheirCap)
{
    // Fills rows 10 to 17 of the 40 columns with 300 tiles, 44 more than can be linked.
    for (int32_t i = 0; i < 300; ++i)
        Put(i % 40, 10 + i / 40, 6084);
    EXPECT_EQ(m_world->m_linkedTiles6084.size(), 256u);
    // The first tile lists every later linked one, 256 less itself.
    EXPECT_EQ(At(0, 10)->m_extra->m_list.size(), 255u);
    const std::string log = m_system.DebugOutput().Text();
    const std::string line = "World TEST links more than 256 tiles; the rest stay unlinked";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // 44 tiles were turned away, but the message is written once.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos);
}

TEST_F(WorldRegistryTest, DoorPositions)
{
    // An empty name in a world without doors gives the default position and logs nothing; a name
    // that is not found logs an error at the end of this test.
    EXPECT_EQ(m_world->FindDoorPosition(""), CL_Vec2<float>(200.0f, 200.0f));
    EXPECT_FALSE(Logged("White door missing"));

    Tile* idDoor = Put(3, 1, kDoor);
    idDoor->m_extra->m_text2 = "secret";
    Tile* plainA = Put(4, 1, 26);
    Tile* plainB = Put(5, 2, 26);
    EXPECT_EQ(m_world->FindDoorPosition("secret"), idDoor->GetPixelPos());
    EXPECT_EQ(m_world->FindDoorPosition(""), plainA->GetPixelPos());
    // An unknown name falls back to a plain door, here the second, while the empty name above gave
    // the first.
    EXPECT_EQ(m_world->FindDoorPosition("nowhere"), plainB->GetPixelPos());
    // With this flag set the door is passed over in the search by id, and the fallback answers.
    idDoor->SetFlags(TILEFLAG_BIT512);
    EXPECT_EQ(m_world->FindDoorPosition("secret"), plainB->GetPixelPos());

    // A remembered door showing 9358 leads to the main door.
    m_items.Place(9358, 26).collisionType = 0;
    LoadItems();
    plainA->SetForeground(0, 0, m_world.get(), false);
    plainB->SetForeground(9358, 0, m_world.get(), false);
    // As long as there is no main door, the door showing 9358 gives its own position.
    EXPECT_EQ(m_world->FindDoorPosition("nowhere"), plainB->GetPixelPos());
    Tile* mainDoor = Put(9, 9, kMainDoor);
    EXPECT_EQ(m_world->FindDoorPosition("nowhere"), mainDoor->GetPixelPos());

    // With both fallbacks removed only the default position is left, and the missing door is
    // logged.
    plainB->SetForeground(0, 0, m_world.get(), false);
    mainDoor->SetForeground(0, 0, m_world.get(), false);
    EXPECT_EQ(m_world->FindDoorPosition("nowhere"), CL_Vec2<float>(200.0f, 200.0f));
    EXPECT_TRUE(Logged("ERROR: White door missing from map TEST"));
}

}  // namespace
