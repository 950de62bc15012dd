// Connection frames: the 47-frame table, the small tables of the other spread types, the item-pair
// and glue rules of the neighbour tests, and the grid's border.
#include "tests/source/world/WorldTest.h"

#include "world/BlobFrameTable.h"

#include <random>

namespace {

// Ids 60 to 67 are test items, one for each kind of frame table under test. What an id does comes
// from the spread type the fixture gives it, so a new id here also needs an entry in the
// constructor.
constexpr int32_t kBlob = 60;
constexpr int32_t kFourWay = 61;
constexpr int32_t kHorizontal = 62;
constexpr int32_t kFacing = 63;
constexpr int32_t kVertical = 64;
constexpr int32_t kDiagonal = 65;
constexpr int32_t kHanging = 66;
constexpr int32_t kSteam = 67;

// Prepares the items and a 7 x 7 world. The tests place tiles by hand and then compare a tile's
// frame with the one its neighbours call for.
class ConnectionFramesTest : public WorldTest {
protected:
    ConnectionFramesTest()
    {
        // Each pair is an item id and its spread type. kHorizontal and kFacing share type 3 and
        // differ only in the flag set below.
        const std::pair<int32_t, int32_t> spreads[] = {{kBlob, 2},     {kFourWay, 5},  {kHorizontal, 3}, {kFacing, 3},
                                                       {kVertical, 7}, {kDiagonal, 10}, {kHanging, 8}};
        for (const auto& [id, spread] : spreads)
            m_items.Place(id, 17).spreadType = spread;
        // With this flag a type 3 item takes the flip of its neighbours into account.
        m_items.Item(kFacing).flags = 0x1;
        m_items.Item(kDiagonal).flags = 0x1;
        m_items.Place(kSteam, 69).spreadType = 0;
        for (const int32_t id : {8928, 8930})
            m_items.Place(id, 18).collisionType = 0;
        // 3564 has the same spread type as kHanging, while 3566 has none, so a join between the
        // two has to come from their pair rule.
        m_items.Place(3564, 17).spreadType = 8;
        m_items.Place(3566, 17).spreadType = 0;
        m_items.Place(4194, 17);
        m_items.Place(4206, 17);
        // Loading comes after every item has been placed. A test that changes items later has to
        // load them again.
        LoadItems();
        m_world = MakeWorld(7, 7);
        m_map = m_world->GetTileMap();
    }

    // Recomputes the whole grid before reading, so a test may place tiles or set flags in any
    // order without updating the neighbours itself.
    uint16_t Frame(int32_t x, int32_t y)
    {
        m_map->UpdateAllConnections();
        return m_map->GetTile(x, y)->m_foregroundFrame;
    }

    // Taken from m_world in the constructor. A test that puts another world into m_world must
    // fetch the map again, as the whole-grid test does.
    WorldTileMap* m_map = nullptr;
};

// The cases fix single masks, and the sweep after them shows that every frame of the table is in
// use.
TEST(BlobFrameTable, EdgesAndTheCornersBetweenThem)
{
    struct Case {
        uint8_t connected;
        int32_t frame;
    };
    const uint8_t all = 0xFF;
    const uint8_t edges = kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW;
    // A corner counts only when both edges beside it are connected: north and east alone give 43,
    // and adding the north-east corner gives 7.
    const Case cases[] = {
        {all, 0},
        {0, 12},
        {edges, 27},
        {static_cast<uint8_t>(all & ~kNeighbourNW), 13},
        {static_cast<uint8_t>(edges | kNeighbourSE | kNeighbourSW), 17},
        {kNeighbourE | kNeighbourW, 28},
        {kNeighbourE | kNeighbourW | kNeighbourNE | kNeighbourSW, 28},  // corners without both edges do not count
        {kNeighbourN | kNeighbourE, 43},
        {kNeighbourN | kNeighbourE | kNeighbourNE, 7},
        {kNeighbourN | kNeighbourS | kNeighbourW | kNeighbourNW, 35},
        {kNeighbourS, 10},
        {kNeighbourW | kNeighbourNW | kNeighbourSW, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBlobFrameForNeighbours(c.connected), c.frame) << int{c.connected};

    // The 256 masks fold into 47 pictures: 1 without edges, 4 with one edge, 2 with opposite
    // edges, 4 x 2 with adjacent edges, 4 x 4 with three edges and 16 with all four.
    std::vector<bool> reached(47, false);
    for (int mask = 0; mask < 256; ++mask)
        reached[static_cast<size_t>(GetBlobFrameForNeighbours(static_cast<uint8_t>(mask)))] = true;
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 47);
}

TEST_F(ConnectionFramesTest, BlobFramesInTheGridAndAtItsBorder)
{
    Put(3, 3, kBlob);
    EXPECT_EQ(Frame(3, 3), 12);
    // The 3 x 3 block gives the middle tile all eight neighbours. Clearing its corners afterwards
    // leaves the four edges, which is frame 27.
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y)
            Put(x, y, kBlob);
    EXPECT_EQ(Frame(3, 3), 0);
    for (const auto& [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}})
        Put(x, y, 0);
    EXPECT_EQ(Frame(3, 3), 27);

    // The outside connects: a lone corner tile joins the two edges and the corner beyond the grid.
    Put(0, 0, kBlob);
    // North-east and south-west lie beyond the grid too, but without the east and south edges they
    // do not change the frame.
    EXPECT_EQ(Frame(0, 0), GetBlobFrameForNeighbours(kNeighbourN | kNeighbourW | kNeighbourNW | kNeighbourNE |
                                                     kNeighbourSW));

    // Glue joins whatever is next to it.
    Put(6, 1, kBlock);
    // The flag sits on the neighbour, not on the tile whose frame is read. Column 5 is one short
    // of the border, so east is the only connection.
    m_map->GetTile(6, 1)->SetFlags(TILEFLAG_GLUE);
    Put(5, 1, kBlob);
    EXPECT_EQ(Frame(5, 1), GetBlobFrameForNeighbours(kNeighbourE));
}

// Each spread type numbers its frames in its own way: 13 here means east and west, while in the
// blob table it means that only the north-west corner is open.
TEST_F(ConnectionFramesTest, SmallTables)
{
    // Four-way with only east and west.
    Put(2, 1, kFourWay);
    Put(3, 1, kFourWay);
    Put(1, 1, kFourWay);
    EXPECT_EQ(Frame(2, 1), 13);

    // Horizontal: both 1, right only 0, left only 2.
    Put(1, 5, kHorizontal);
    Put(2, 5, kHorizontal);
    EXPECT_EQ(Frame(1, 5), 0);
    EXPECT_EQ(Frame(2, 5), 2);
    Put(3, 5, kHorizontal);
    EXPECT_EQ(Frame(2, 5), 1);

    // Facing horizontal: a flipped neighbour does not join an unflipped tile; flipped frames swap.
    Put(1, 3, kFacing);
    Put(2, 3, kFacing);
    EXPECT_EQ(Frame(1, 3), 0);
    // Now the two no longer join, so (1, 3) changes from right only, 0, to alone, 3.
    m_map->GetTile(2, 3)->SetFlags(TILEFLAG_FLIPPED);
    EXPECT_EQ(Frame(1, 3), 3);
    // Both are flipped and join again. Right only would be 0, and the flip swaps it for 2.
    m_map->GetTile(1, 3)->SetFlags(TILEFLAG_FLIPPED);
    EXPECT_EQ(Frame(1, 3), 2);

    // Vertical: a tile with one below only.
    Put(5, 1, kVertical);
    Put(5, 2, kVertical);
    EXPECT_EQ(Frame(5, 1), 2);
    // The lower tile has only the one above it.
    EXPECT_EQ(Frame(5, 2), 0);

    // Diagonal: south-west and north-east.
    Put(4, 4, kDiagonal);
    // (3, 5) still held a horizontal tile; it is replaced only after that tile's frames have been
    // read.
    Put(3, 5, kDiagonal);
    EXPECT_EQ(Frame(4, 4), 2);
}

TEST_F(ConnectionFramesTest, PairRulesAndBackgrounds)
{
    // 4194 joins 4206 beside and below, but not above.
    Put(1, 2, 4194);
    Put(2, 2, 4206);
    // The coordinates name the neighbour and the item id names the one that asks. The last
    // argument is the side: 0 beside, 1 below, 2 above.
    EXPECT_TRUE(m_map->ConnectsForeground(2, 2, 4194, 0));
    EXPECT_TRUE(m_map->ConnectsForeground(2, 2, 4194, 1));
    EXPECT_FALSE(m_map->ConnectsForeground(2, 2, 4194, 2));
    // Asked the other way round, 4206 does not join 4194, so the rule works in one direction.
    EXPECT_FALSE(m_map->ConnectsForeground(1, 2, 4206, 0));

    // Background 8930 joins 8928; 8928 does not join 8930.
    m_map->GetTile(4, 4)->SetBackground(8930, 0, m_world.get());
    m_map->GetTile(5, 4)->SetBackground(8928, 0, m_world.get());
    m_map->UpdateAllConnections();
    // GetBlobFrame works the frame out anew, and it must match the one UpdateAllConnections
    // stored.
    EXPECT_EQ(m_map->GetBlobFrame(m_map->GetTile(4, 4), kBlobModeBackground), m_map->GetTile(4, 4)->m_backgroundFrame);
    EXPECT_EQ(GetBlobFrameForNeighbours(kNeighbourE), m_map->GetBlobFrame(m_map->GetTile(4, 4), kBlobModeBackground));
    EXPECT_EQ(GetBlobFrameForNeighbours(0), m_map->GetBlobFrame(m_map->GetTile(5, 4), kBlobModeBackground));

    // Hanging vines over nothing, beside 3564 on both sides.
    Put(1, 5, 3564);
    Put(2, 5, 3564);
    Put(3, 5, 3564);
    EXPECT_EQ(Frame(2, 5), 6);
    // Row 6 is the last row of the grid, so this is a real tile below the vine and not the
    // outside.
    Put(2, 6, 3566);
    EXPECT_EQ(Frame(2, 5), 9);
}

TEST_F(ConnectionFramesTest, FlagAndSteamFramesTreatTheOutsideByTheirOwnRule)
{
    // No tile carries either flag yet, so the two results differ only in whether the outside
    // counts as connected: not for TILEFLAG_COUNTED, but for TILEFLAG_BIT1024.
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_COUNTED), 12);
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_BIT1024),
              GetBlobFrameForNeighbours(kNeighbourN | kNeighbourW | kNeighbourNW | kNeighbourNE | kNeighbourSW));
    m_map->GetTile(1, 0)->SetFlags(TILEFLAG_COUNTED);
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_COUNTED), GetBlobFrameForNeighbours(kNeighbourE));

    Tile* steam = Put(0, 0, kSteam);
    EXPECT_EQ(m_map->GetBlobFrame(steam, kBlobModeSteam), 12);
    // The tile below joins, while the outside still adds nothing for steam.
    Put(0, 1, kSteam);
    EXPECT_EQ(m_map->GetBlobFrame(steam, kBlobModeSteam), GetBlobFrameForNeighbours(kNeighbourS));
}

// Every tile's foreground and background frame, in the order of the grid.
std::vector<std::pair<uint16_t, uint16_t>> FramesOf(WorldTileMap& map)
{
    std::vector<std::pair<uint16_t, uint16_t>> frames;
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        const Tile* tile = map.GetTileByIndex(i);
        frames.emplace_back(tile->m_foregroundFrame, tile->m_backgroundFrame);
    }
    return frames;
}

// The frames each tile gets from its own neighbour tests, one tile at a time.
std::vector<std::pair<uint16_t, uint16_t>> FramesTileByTile(WorldTileMap& map)
{
    // This overwrites the stored frames, so a caller must copy the frames it wants to compare
    // before calling.
    for (int32_t i = 0; i < map.GetTileCount(); ++i)
        map.UpdateConnections(map.GetTileByIndex(i));
    return FramesOf(map);
}

// The whole-grid pass of a load and of UpdateAllConnections gives every tile the frame its own
// neighbour tests give, for worlds of every spread type, pair rule, glue and flip, and after
// changes whose neighbourhoods were updated as the game updates them.
TEST_F(ConnectionFramesTest, FramesOfTheWholeGridAreTheFramesOfEachTilesOwnTests)
{
    // Spread types 4 and 6 are the ones the fixture does not set up.
    const int32_t kStill = 68;
    const int32_t kPlain = 69;
    m_items.Place(kStill, 17).spreadType = 4;
    m_items.Place(kPlain, 17).spreadType = 6;
    for (const int32_t id : {5032, 8, 3760, 7372, 4196, 4202, 4718, 4702, 9380, 9384, 9386, 3580, 3582, 3572, 3592})
        m_items.Place(id, 17);
    m_items.Place(3498, 69).collisionType = 1;
    for (const int32_t id : {1194, 10196, 10198, 3556, 9390})
        m_items.Place(id, 18).collisionType = 0;
    m_items.Item(1194).spreadType = 5;
    m_items.Item(10196).spreadType = 3;
    m_items.Item(10196).flags = 0x1;
    m_items.Item(8928).spreadType = 7;
    // The items changed after the fixture loaded them.
    LoadItems();

    // Repeated entries weigh the draw: 3 of 35 foregrounds and 2 of 12 backgrounds are empty,
    // which leaves gaps between the joined tiles.
    const std::vector<uint16_t> foregrounds = {0, 0, 0, kBlock, kBlock, kBlob, kFourWay, kHorizontal, kFacing, kVertical,
                                               kDiagonal, kHanging, kSteam, kStill, kPlain, 5032, 8, 3760, 7372,
                                               4194, 4196, 4206, 4202, 4702, 4718, 9380, 9384, 9386, 3564, 3566,
                                               3580, 3582, 3572, 3592, 3498};
    const std::vector<uint16_t> backgrounds = {0, 0, kBackground, kBackground, 8930, 8928, 1194, 10196, 10198,
                                               3556, 9390, kBlob};
    // The fixed seed repeats the same engine sequence on every run, though
    // uniform_int_distribution may map it differently in another standard library.
    std::mt19937 random(28);
    const auto pick = [&random](const std::vector<uint16_t>& pool) {
        return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
    };
    const auto someFlags = [&random] {
        uint16_t flags = 0;
        if (random() % 5 == 0)
            flags |= TILEFLAG_GLUE;
        if (random() % 3 == 0)
            flags |= TILEFLAG_FLIPPED;
        return flags;
    };

    // The narrow sizes put the outside next to every tile; in the 1 x 1 world all eight neighbours
    // are outside.
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 6}, {7, 1}, {9, 7}, {41, 29}}) {
        testsupport::WorldBlobBuilder blob(width, height);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                testsupport::WorldBlobBuilder::TileRecord& tile = blob.Tile(x, y);
                tile.foreground = pick(foregrounds);
                tile.background = pick(backgrounds);
                tile.flags = someFlags();
            }
        }
        m_world = LoadWorld(blob);
        WorldTileMap& map = *m_world->GetTileMap();
        const auto loaded = FramesOf(map);
        EXPECT_EQ(loaded, FramesTileByTile(map)) << width << " x " << height;

        // Three changes per tile on average, 3567 for the 41 x 29 world.
        for (int change = 0; change < 3 * width * height; ++change) {
            const int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(width));
            const int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(height));
            Tile& tile = *map.GetTile(x, y);
            switch (random() % 3) {
            case 0: tile.SetForeground(pick(foregrounds), 0, m_world.get(), false); break;
            case 1: tile.SetBackground(pick(backgrounds), 0, m_world.get()); break;
            default: tile.ToggleFlags(someFlags()); break;
            }
            // Only the surroundings of the changed tile are updated. A frame this leaves stale
            // stays in the map and shows up in the comparison below.
            map.UpdateTileConnections(x, y, true);
        }
        // Copied before UpdateAllConnections overwrites the frames that the single updates left.
        const auto changed = FramesOf(map);
        map.UpdateAllConnections();
        EXPECT_EQ(FramesOf(map), changed) << width << " x " << height;
        EXPECT_EQ(FramesTileByTile(map), changed) << width << " x " << height;
    }
}

}  // namespace
