// The world reader over hand-made blobs: header, weather, limits of the tile and object sections,
// blobs cut short, and that a refused blob leaves the world it was loaded into as it was.
#include "tests/source/world/WorldTest.h"

#include "session/ServerProtocolVersion.h"

#include <string>

namespace {

using testsupport::WorldBlobBuilder;

class WorldLoadTest : public WorldTest {
protected:
    WorldLoadTest() { LoadItems(); }

    static bool Load(World& world, const std::vector<uint8_t>& bytes)
    {
        return world.LoadFromMem(bytes.data(), bytes.size(), kFormClient);
    }
};

TEST_F(WorldLoadTest, MinimalBlobLoadsItsNameTilesAndWeather)
{
    WorldBlobBuilder blob(3, 2);
    blob.Name("TEST").SetWeather({5, 0, 0, 0, 0});
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    EXPECT_EQ(world.GetName(), "TEST");
    EXPECT_EQ(world.GetTileMap()->GetTileCount(), 6);
    EXPECT_EQ(world.GetWeather(), 5);
    EXPECT_TRUE(world.IsLoaded());
    EXPECT_EQ(world.m_version, LATEST_TILE_FORMAT_VERSION);
    const Tile* last = world.GetTileMap()->GetTile(2, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_index, 5);
    EXPECT_EQ(last->m_rect, CL_Rect<float>(64.0f, 32.0f, 96.0f, 64.0f));
    EXPECT_TRUE(Logged("loading tiles took"));
    EXPECT_TRUE(Logged("loading objects took"));
}

TEST_F(WorldLoadTest, VersionsAndWeather)
{
    struct Case {
        uint16_t version;
        uint16_t base;
        uint16_t current;
        uint16_t weather;
        bool warned;
    };
    const Case cases[] = {
        {21, 3, 0, 3, true},  // a later version loads as 20 after a warning
        {2, 5, 7, 0, false},  // no weather bytes before version 3
        {20, 5, 0, 5, false},
        {20, 5, 7, 7, false},
        {3, 1, 9, 9, false},
    };
    const std::string warning =
        "World::LoadFromMem() m_version 21 > LATEST_TILE_FORMAT_VERSION(20) might be vital error.";
    for (const Case& c : cases) {
        const bool warnedBefore = Logged(warning);
        WorldBlobBuilder blob(2, 2);
        blob.Version(c.version).SetWeather({c.base, 0, c.current, 0, 0});
        World world;
        ASSERT_TRUE(Load(world, blob.Build())) << c.version;
        EXPECT_EQ(world.GetWeather(), c.weather) << c.version;
        EXPECT_EQ(world.m_version, LATEST_TILE_FORMAT_VERSION) << c.version;
        if (c.warned) {
            EXPECT_TRUE(!warnedBefore && Logged(warning));
        }
    }
}

TEST_F(WorldLoadTest, TileCountLimits)
{
    {
        WorldBlobBuilder blob(255, 255);
        World world;
        ASSERT_TRUE(Load(world, blob.Build()));
        EXPECT_EQ(world.GetTileMap()->GetTileCount(), 65025);
    }
    {
        WorldBlobBuilder blob(1, 1);
        blob.TileCountField(65026);
        World world;
        EXPECT_FALSE(Load(world, blob.Build()));
        EXPECT_TRUE(Logged("Map wants to load 65026 tiles?  <vader> NOOOOoooo"));
        EXPECT_TRUE(Logged("ERROR: Map TEST failed load due to corruption"));
        EXPECT_FALSE(world.IsLoaded());
        EXPECT_EQ(world.GetTileMap()->GetTileCount(), 0);
    }
    {
        WorldBlobBuilder blob(0, 0);
        blob.Name("");
        World world;
        EXPECT_FALSE(Load(world, blob.Build()));
        EXPECT_TRUE(Logged("ERROR: Map  failed load due to corruption"));
    }
}

TEST_F(WorldLoadTest, MalformedBlobsAreRefusedAndLeaveTheLoadedWorldAsItWas)
{
    World world;
    WorldBlobBuilder good(4, 3);
    good.Name("KEEP").Tile(1, 1).foreground = kBlock;
    good.SetWeather({4, 0, 0, 0, 0});
    ASSERT_TRUE(Load(world, good.Build()));

    const std::vector<uint8_t> full = WorldBlobBuilder(2, 2).Build();
    std::vector<std::vector<uint8_t>> bad;
    // Cut anywhere before the weather ends.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{7}, size_t{12}, size_t{25}, full.size() - 1})
        bad.emplace_back(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    // A count that is not width x height, a negative width, a grid wider than a byte can place.
    bad.push_back(WorldBlobBuilder(2, 2).TileCountField(3).Build());
    bad.push_back(WorldBlobBuilder(-2, -2).TileCountField(4).Build());
    bad.push_back(WorldBlobBuilder(300, 1).Build());
    for (const std::vector<uint8_t>& bytes : bad) {
        EXPECT_FALSE(Load(world, bytes)) << bytes.size();
        EXPECT_TRUE(world.IsLoaded());
        EXPECT_EQ(world.GetName(), "KEEP");
        EXPECT_EQ(world.GetWeather(), 4);
        ASSERT_EQ(world.GetTileMap()->GetTileCount(), 12);
        EXPECT_EQ(world.GetTileMap()->GetTile(1, 1)->m_foreground, kBlock);
    }
    EXPECT_FALSE(Load(world, {}));
    EXPECT_FALSE(world.LoadFromMem(nullptr, 100, kFormClient));
    EXPECT_EQ(world.GetName(), "KEEP");
}

TEST_F(WorldLoadTest, ANewLoadReplacesTheRegistryWithTheNewWorldsTiles)
{
    World world;
    WorldBlobBuilder first(3, 3);
    first.Tile(0, 0).foreground = kMainDoor;
    first.TileWithExtra(1, 0, kWorldLock, testsupport::RecordBytes().U8(3).U8(0).I32(7).List({}).U32(1).U32(0));
    ASSERT_TRUE(Load(world, first.Build()));
    ASSERT_NE(world.m_worldLockTile, nullptr);
    EXPECT_EQ(world.m_mainDoorTile, world.GetTileMap()->GetTile(0, 0));

    WorldBlobBuilder second(5, 5);
    second.Tile(4, 4).foreground = kMainDoor;
    ASSERT_TRUE(Load(world, second.Build()));
    EXPECT_EQ(world.m_worldLockTile, nullptr);
    EXPECT_EQ(world.m_lockCount, 0u);
    EXPECT_EQ(world.m_mainDoorTile, world.GetTileMap()->GetTile(4, 4));
    EXPECT_EQ(world.GetTileMap()->GetWorld(), &world);
}

TEST_F(WorldLoadTest, ObjectSectionRefusalsKeepTheTilesAndDropTheWeather)
{
    WorldBlobBuilder refused(2, 2);
    refused.ObjectCountField(300001).SetWeather({5, 0, 0, 0, 0});
    World world;
    ASSERT_TRUE(Load(world, refused.Build()));
    EXPECT_TRUE(Logged("PERFNOTE: World is trying to load 300001 objects.  Rejecting load"));
    EXPECT_TRUE(Logged("PERFNOTE: World name for object error is TEST "));
    EXPECT_EQ(world.GetObjectMap().GetObjectCount(), 0u);
    EXPECT_EQ(world.GetWeather(), 0);
    EXPECT_EQ(world.GetTileMap()->GetTileCount(), 4);

    WorldBlobBuilder cut(2, 2);
    cut.ObjectCountField(3);
    World other;
    ASSERT_TRUE(Load(other, cut.Build()));
    EXPECT_EQ(other.GetObjectMap().GetObjectCount(), 0u);
}

TEST_F(WorldLoadTest, AltFistNeedsTheExtendedProtocol)
{
    WorldBlobBuilder blob(1, 1);
    blob.Flags(0x40);
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    SetServerProtocolVersion(999998);
    EXPECT_FALSE(world.HasAltFistFlag());
    SetServerProtocolVersion(999999);
    EXPECT_TRUE(world.HasAltFistFlag());
}

TEST_F(WorldLoadTest, LinkedTilesStartSwitchedOffAfterLoad)
{
    m_items.Place(6084, 19).collisionType = 0;
    LoadItems();
    WorldBlobBuilder blob(3, 1);
    for (int x = 0; x < 3; ++x) {
        WorldBlobBuilder::TileRecord& tile =
            blob.TileWithExtra(x, 0, 6084, testsupport::RecordBytes().U8(4).U32(10).U8(2));
        tile.flags |= 0x40;
    }
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    ASSERT_EQ(world.m_linkedTiles6084.size(), 3u);
    for (const Tile* tile : world.m_linkedTiles6084) {
        EXPECT_EQ(tile->m_flags & TILEFLAG_ON, 0);
        EXPECT_EQ(tile->m_extra->m_value, 0);
    }
    // Each linked tile's list names the tiles that joined after it, by their own index.
    EXPECT_EQ(world.GetTileMap()->GetTile(0, 0)->m_extra->m_list, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_extra->m_list, (std::vector<int32_t>{2}));
}

}  // namespace
