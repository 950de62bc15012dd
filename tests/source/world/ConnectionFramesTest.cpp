// Connection frames: the 47-frame table, the small tables of the other spread types, the item-pair
// and glue rules of the neighbour tests, and the grid's border.
#include "tests/source/world/WorldTest.h"

#include "world/BlobFrameTable.h"

namespace {

constexpr int32_t kBlob = 60;
constexpr int32_t kFourWay = 61;
constexpr int32_t kHorizontal = 62;
constexpr int32_t kFacing = 63;
constexpr int32_t kVertical = 64;
constexpr int32_t kDiagonal = 65;
constexpr int32_t kHanging = 66;
constexpr int32_t kSteam = 67;

class ConnectionFramesTest : public WorldTest {
protected:
    ConnectionFramesTest()
    {
        const std::pair<int32_t, int32_t> spreads[] = {{kBlob, 2},     {kFourWay, 5},  {kHorizontal, 3}, {kFacing, 3},
                                                       {kVertical, 7}, {kDiagonal, 10}, {kHanging, 8}};
        for (const auto& [id, spread] : spreads)
            m_items.Place(id, 17).spreadType = spread;
        m_items.Item(kFacing).flags = 0x1;
        m_items.Item(kDiagonal).flags = 0x1;
        m_items.Place(kSteam, 69).spreadType = 0;
        for (const int32_t id : {8928, 8930})
            m_items.Place(id, 18).collisionType = 0;
        m_items.Place(3564, 17).spreadType = 8;
        m_items.Place(3566, 17).spreadType = 0;
        m_items.Place(4194, 17);
        m_items.Place(4206, 17);
        LoadItems();
        m_world = MakeWorld(7, 7);
        m_map = m_world->GetTileMap();
    }

    uint16_t Frame(int32_t x, int32_t y)
    {
        m_map->UpdateAllConnections();
        return m_map->GetTile(x, y)->m_foregroundFrame;
    }

    WorldTileMap* m_map = nullptr;
};

TEST(BlobFrameTable, EdgesAndTheCornersBetweenThem)
{
    struct Case {
        uint8_t connected;
        int32_t frame;
    };
    const uint8_t all = 0xFF;
    const uint8_t edges = kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW;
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

    std::vector<bool> reached(47, false);
    for (int mask = 0; mask < 256; ++mask)
        reached[static_cast<size_t>(GetBlobFrameForNeighbours(static_cast<uint8_t>(mask)))] = true;
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 47);
}

TEST_F(ConnectionFramesTest, BlobFramesInTheGridAndAtItsBorder)
{
    Put(3, 3, kBlob);
    EXPECT_EQ(Frame(3, 3), 12);
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y)
            Put(x, y, kBlob);
    EXPECT_EQ(Frame(3, 3), 0);
    for (const auto& [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}})
        Put(x, y, 0);
    EXPECT_EQ(Frame(3, 3), 27);

    // The outside connects: a lone corner tile joins the two edges and the corner beyond the grid.
    Put(0, 0, kBlob);
    EXPECT_EQ(Frame(0, 0), GetBlobFrameForNeighbours(kNeighbourN | kNeighbourW | kNeighbourNW | kNeighbourNE |
                                                     kNeighbourSW));

    // Glue joins whatever is next to it.
    Put(6, 1, kBlock);
    m_map->GetTile(6, 1)->SetFlags(TILEFLAG_GLUE);
    Put(5, 1, kBlob);
    EXPECT_EQ(Frame(5, 1), GetBlobFrameForNeighbours(kNeighbourE));
}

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
    m_map->GetTile(2, 3)->SetFlags(TILEFLAG_FLIPPED);
    EXPECT_EQ(Frame(1, 3), 3);
    m_map->GetTile(1, 3)->SetFlags(TILEFLAG_FLIPPED);
    EXPECT_EQ(Frame(1, 3), 2);

    // Vertical: a tile with one below only.
    Put(5, 1, kVertical);
    Put(5, 2, kVertical);
    EXPECT_EQ(Frame(5, 1), 2);
    EXPECT_EQ(Frame(5, 2), 0);

    // Diagonal: south-west and north-east.
    Put(4, 4, kDiagonal);
    Put(3, 5, kDiagonal);
    EXPECT_EQ(Frame(4, 4), 2);
}

TEST_F(ConnectionFramesTest, PairRulesAndBackgrounds)
{
    // 4194 joins 4206 beside and below, but not above.
    Put(1, 2, 4194);
    Put(2, 2, 4206);
    EXPECT_TRUE(m_map->ConnectsForeground(2, 2, 4194, 0));
    EXPECT_TRUE(m_map->ConnectsForeground(2, 2, 4194, 1));
    EXPECT_FALSE(m_map->ConnectsForeground(2, 2, 4194, 2));
    EXPECT_FALSE(m_map->ConnectsForeground(1, 2, 4206, 0));

    // Background 8930 joins 8928; 8928 does not join 8930.
    m_map->GetTile(4, 4)->SetBackground(8930, 0, m_world.get());
    m_map->GetTile(5, 4)->SetBackground(8928, 0, m_world.get());
    m_map->UpdateAllConnections();
    EXPECT_EQ(m_map->GetBlobFrame(m_map->GetTile(4, 4), kBlobModeBackground), m_map->GetTile(4, 4)->m_backgroundFrame);
    EXPECT_EQ(GetBlobFrameForNeighbours(kNeighbourE), m_map->GetBlobFrame(m_map->GetTile(4, 4), kBlobModeBackground));
    EXPECT_EQ(GetBlobFrameForNeighbours(0), m_map->GetBlobFrame(m_map->GetTile(5, 4), kBlobModeBackground));

    // Hanging vines over nothing, beside 3564 on both sides.
    Put(1, 5, 3564);
    Put(2, 5, 3564);
    Put(3, 5, 3564);
    EXPECT_EQ(Frame(2, 5), 6);
    Put(2, 6, 3566);
    EXPECT_EQ(Frame(2, 5), 9);
}

TEST_F(ConnectionFramesTest, FlagAndSteamFramesTreatTheOutsideByTheirOwnRule)
{
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_COUNTED), 12);
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_BIT1024),
              GetBlobFrameForNeighbours(kNeighbourN | kNeighbourW | kNeighbourNW | kNeighbourNE | kNeighbourSW));
    m_map->GetTile(1, 0)->SetFlags(TILEFLAG_COUNTED);
    EXPECT_EQ(m_map->GetFlagBlobFrame(0, 0, TILEFLAG_COUNTED), GetBlobFrameForNeighbours(kNeighbourE));

    Tile* steam = Put(0, 0, kSteam);
    EXPECT_EQ(m_map->GetBlobFrame(steam, kBlobModeSteam), 12);
    Put(0, 1, kSteam);
    EXPECT_EQ(m_map->GetBlobFrame(steam, kBlobModeSteam), GetBlobFrameForNeighbours(kNeighbourS));
}

}  // namespace
