// The tile map's lookups by cell, pixel, index and rectangle, its box queries for moving things,
// the walk by item, the section writer's and reader's 90 % rule, tiles set aside and read again, and
// the music tiles' note letters.
#include "tests/source/world/WorldTest.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class WorldTileMapTest : public WorldTest {
protected:
    // Every test works on the same small grid of 4 columns and 3 rows. Tiles are numbered row by
    // row, so the index is x + y * 4 and runs from 0 to 11. The map belongs to m_world; m_map only
    // borrows it and is valid as long as that world lives.
    WorldTileMapTest()
    {
        m_items.Place(30, 17).collisionType = 2;   // a platform
        m_items.Place(31, 17).collisionType = 5;   // a one-way gate
        m_items.Place(32, 17).collisionType = 7;
        m_items.Place(33, 40);
        LoadItems();
        m_world = MakeWorld(4, 3);
        m_map = m_world->GetTileMap();
    }

    // The cell must lie inside the grid: GetTile gives null outside it, and the result is used
    // without a check.
    void Put(int32_t x, int32_t y, int32_t item) { m_map->GetTile(x, y)->SetForeground(item, 0, m_world.get(), false); }

    // The map's section as the writer leaves it, with a row of blocks across y = 1.
    std::vector<uint8_t> SectionWithABlockRow()
    {
        for (int32_t x = 0; x < 4; ++x)
            Put(x, 1, kBlock);
        // Serialize runs twice with the same settings. Without a buffer it only adds up the size,
        // which then fits the vector exactly for the pass that writes. Offset starts at 0 because
        // the call moves it forward.
        int measured = 0;
        bool abort = false;
        EXPECT_TRUE(m_map->Serialize(nullptr, 0, &measured, true, kFormClient, 20, 0, &abort));
        std::vector<uint8_t> bytes(static_cast<size_t>(measured));
        int offset = 0;
        EXPECT_TRUE(m_map->Serialize(bytes.data(), measured, &offset, true, kFormClient, 20, 0, &abort));
        return bytes;
    }

    // Turns tiles into (x, y) pairs in the order given, so a comparison checks the order of a
    // query's result as well as its contents.
    static std::vector<std::pair<int, int>> Cells(const std::vector<Tile*>& tiles)
    {
        std::vector<std::pair<int, int>> cells;
        for (const Tile* tile : tiles)
            cells.emplace_back(tile->m_x, tile->m_y);
        return cells;
    }

    WorldTileMap* m_map = nullptr;
};

TEST_F(WorldTileMapTest, LookupsByCellPixelAndIndex)
{
    EXPECT_EQ(m_map->GetTile(-1, 0), nullptr);
    EXPECT_EQ(m_map->GetTile(4, 0), nullptr);
    EXPECT_EQ(m_map->GetTile(0, 3), nullptr);
    // 3 + 2 * 4 = 11, the last tile, which makes 12 the first index past the end.
    EXPECT_EQ(m_map->GetTile(3, 2)->m_index, 11);
    EXPECT_EQ(m_map->GetTileByIndex(12), nullptr);
    EXPECT_EQ(m_map->GetTileByIndex(-1), nullptr);
    EXPECT_EQ(m_map->GetTileByIndex(11), m_map->GetTile(3, 2));

    struct Case {
        CL_Vec2<float> point;
        int x;
        int y;
    };
    // The points sit on both sides of the edges: 31.9 / 32 is still column 0, 32 / 32 is column 1,
    // and 128 / 32 = 4 is already outside. A plain cast to int would turn -0.5 / 32 into column 0,
    // so negative points need their own test. NaN and 1e30 have no int value at all, and casting
    // them is undefined in C++, so they must be refused while still floats. A row with -1 expects
    // no tile.
    const Case cases[] = {{{-0.5f, 10.0f}, -1, -1}, {{31.9f, 0.0f}, 0, 0}, {{32.0f, 0.0f}, 1, 0},
                          {{127.9f, 95.9f}, 3, 2},   {{128.0f, 0.0f}, -1, -1}, {{NAN, 0.0f}, -1, -1},
                          {{1e30f, 1e30f}, -1, -1}};
    for (const Case& c : cases) {
        const Tile* tile = m_map->GetTileAtPixel(c.point);
        if (c.x < 0) {
            EXPECT_EQ(tile, nullptr) << c.point.x;
        } else {
            // ASSERT and not EXPECT, because the next lines read through the pointer.
            ASSERT_NE(tile, nullptr) << c.point.x;
            EXPECT_EQ(tile->m_x, c.x);
            EXPECT_EQ(tile->m_y, c.y);
        }
    }
}

TEST_F(WorldTileMapTest, TilesInRectangles)
{
    struct Case {
        CL_Rect<float> rect;
        std::vector<std::pair<int, int>> cells;
    };
    // The right and bottom edges are exclusive: a width of 32 touches one column, 33 touches two.
    // Parts outside the map are cut off. The 64 by 64 row fixes the order, down each column before
    // the next one. The last rectangle covers the whole map; its empty list is not compared, only
    // the count of 12.
    const std::vector<Case> cases = {
        {{0, 0, 32, 32}, {{0, 0}}},
        {{0, 0, 33, 32}, {{0, 0}, {1, 0}}},
        {{-10, 0, 32, 32}, {{0, 0}}},
        {{96, 64, 500, 500}, {{3, 2}}},
        {{0, 0, 64, 64}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {{-1e9f, -1e9f, 1e9f, 1e9f}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Tile*> tiles;
        m_map->GetTilesInRect(c.rect, &tiles);
        if (c.rect.left < -1e8f)
            EXPECT_EQ(tiles.size(), 12u);
        else
            EXPECT_EQ(Cells(tiles), c.cells) << c.rect.right;
    }
}

TEST_F(WorldTileMapTest, BoxQueriesForMovingThings)
{
    Put(1, 1, kBlock);
    Put(2, 1, 30);
    Put(3, 1, 31);
    m_map->GetTile(3, 1)->SetFlags(TILEFLAG_FLIPPED);

    std::vector<Tile*> blocking;
    // The box spans 40 to 60 both ways, which lies wholly in cell (1, 1), as that cell covers 32
    // to 64.
    m_map->GetBlockingTilesInBox(40.0f, 40.0f, 20.0f, 20.0f, &blocking, 1, 0, -1);
    EXPECT_EQ(Cells(blocking), (std::vector<std::pair<int, int>>{{1, 1}}));
    blocking.clear();
    // The same box on the flipped gate is asked twice and only the second to last argument
    // changes: with 1 the gate blocks, with -1 it lets the mover through.
    m_map->GetBlockingTilesInBox(96.0f, 40.0f, 10.0f, 10.0f, &blocking, 1, 1, -1);
    EXPECT_EQ(Cells(blocking), (std::vector<std::pair<int, int>>{{3, 1}}));
    blocking.clear();
    m_map->GetBlockingTilesInBox(96.0f, 40.0f, 10.0f, 10.0f, &blocking, 1, -1, -1);
    EXPECT_TRUE(blocking.empty());

    // A platform blocks with its top pixel row only.
    EXPECT_EQ(m_map->FindSolidTileInBox(70.0f, 20.0f, 10.0f, 12.5f, 1, false), m_map->GetTile(2, 1));
    EXPECT_EQ(m_map->FindSolidTileInBox(70.0f, 34.0f, 10.0f, 10.0f, 1, false), nullptr);
    EXPECT_EQ(m_map->FindSolidTileInBox(40.0f, 40.0f, 5.0f, 5.0f, 1, false), m_map->GetTile(1, 1));

    std::vector<Tile*> occupied;
    EXPECT_FALSE(m_map->GetOccupiedTilesInBox(0.0f, 70.0f, 10.0f, 10.0f, &occupied));
    // The cell has no foreground, so the flag alone makes it count as occupied. The box from y =
    // 70 to 80 lies in row 2.
    m_map->GetTile(0, 2)->SetFlags(TILEFLAG_COUNTED);
    EXPECT_TRUE(m_map->GetOccupiedTilesInBox(0.0f, 70.0f, 10.0f, 10.0f, &occupied));

    EXPECT_TRUE(m_map->IsSolidBelow(m_map->GetTile(1, 0)));
    EXPECT_FALSE(m_map->IsSolidBelow(m_map->GetTile(0, 0)));
    // Row 2 is the last one. With no tile beneath it the answer is false, so the edge of the map
    // does not count as ground.
    EXPECT_FALSE(m_map->IsSolidBelow(m_map->GetTile(0, 2)));
}

TEST_F(WorldTileMapTest, WalksByItemAndType)
{
    Put(1, 0, 33);
    Put(3, 2, 33);
    // The position is the walk's only memory between calls. It must start at 0, and the call that
    // finds nothing more sets it back to 0, which lets the second walk reuse it. Index 11 among
    // the results shows that the last cell is searched too.
    int32_t position = 0;
    std::vector<int> found;
    while (Tile* tile = m_map->FindNextTileWithItem(33, &position))
        found.push_back(tile->m_index);
    EXPECT_EQ(found, (std::vector<int>{1, 11}));
    EXPECT_EQ(position, 0);
    found.clear();
    while (Tile* tile = m_map->FindNextTileWithItemType(40, &position))
        found.push_back(tile->m_index);
    EXPECT_EQ(found, (std::vector<int>{1, 11}));
}

TEST_F(WorldTileMapTest, WriterStopsAtNinetyPercentOfTheBuffer)
{
    WorldTileMap copy;
    int measured = 0;
    bool abort = false;
    ASSERT_TRUE(m_map->Serialize(nullptr, 0, &measured, true, kFormClient, 20, 0, &abort));
    // Three header numbers of 4 bytes, then 12 tiles of 8 bytes each: 108.
    EXPECT_EQ(measured, 12 + 12 * 8);
    std::vector<uint8_t> bytes(static_cast<size_t>(measured));
    int offset = 0;
    // The rule works from the 50 given here, not from the size of the buffer, and stops past 45.
    // After the header the offset goes 12, 20, 28, 36, 44, 52, so 52 is the first value beyond it,
    // within the bound of 45 + 8. The call still returns true: a stop is reported through abort
    // alone, which callers have to look at.
    ASSERT_TRUE(m_map->Serialize(bytes.data(), measured, &offset, true, kFormClient, 20, 50, &abort));
    EXPECT_TRUE(abort);
    EXPECT_LE(offset, 45 + 8);
    EXPECT_TRUE(Logged("has reach risk level, abort serailization"));
}

// A reader stopped by the rule still gives every tile, read or not, its place and its frames.
TEST_F(WorldTileMapTest, ReaderStoppedAtNinetyPercentPlacesEveryTileWithItsFrames)
{
    std::vector<uint8_t> bytes = SectionWithABlockRow();
    const int measured = static_cast<int>(bytes.size());
    bool abort = false;
    int offset = 0;

    WorldTileMap copy;
    offset = 0;
    // 90 % of 70 is 63. At 8 bytes a tile the offset passes that at 12 + 7 * 8 = 68, after tiles 0
    // to 6. Tile (1, 1) has index 5 and is read; tile (3, 1) has index 7 and stays empty.
    ASSERT_TRUE(copy.Serialize(bytes.data(), measured, &offset, false, kFormClient, 20, 70, &abort));
    EXPECT_TRUE(abort);
    ASSERT_EQ(copy.GetTileCount(), 12);
    EXPECT_EQ(copy.GetTile(1, 1)->m_foreground, kBlock);
    EXPECT_EQ(copy.GetTile(3, 1)->m_foreground, 0) << "beyond the stop";
    std::vector<std::vector<int>> read;
    for (int32_t i = 0; i < copy.GetTileCount(); ++i) {
        const Tile& tile = *copy.GetTileByIndex(i);
        EXPECT_EQ(tile.m_index, i);
        EXPECT_EQ(tile.m_x + tile.m_y * 4, i);
        EXPECT_EQ(tile.m_rect.left, static_cast<float>(tile.m_x * kTileSize));
        read.push_back({tile.m_foregroundFrame, tile.m_backgroundFrame});
    }
    // Recomputes all frames from the finished grid. The ones saved above must already agree, also
    // for tile (2, 1), whose right neighbour was never read.
    copy.UpdateAllConnections();
    for (int32_t i = 0; i < copy.GetTileCount(); ++i) {
        const Tile& tile = *copy.GetTileByIndex(i);
        EXPECT_EQ(read[static_cast<size_t>(i)], (std::vector<int>{tile.m_foregroundFrame, tile.m_backgroundFrame})) << i;
    }
    // Without one frame other than 0 the comparison above would also hold if no frame had ever
    // been worked out.
    EXPECT_NE(copy.GetTile(0, 1)->m_foregroundFrame, 0);
}

// Tiles set aside by ClearKeepingTiles come back from the next read as new ones, those the rule left
// unread as well as those read.
TEST_F(WorldTileMapTest, TilesSetAsideReadAsNewOnesOnBothSidesOfTheStop)
{
    std::vector<uint8_t> bytes = SectionWithABlockRow();
    const int measured = static_cast<int>(bytes.size());
    bool abort = false;
    int offset = 0;
    // Lists the fields that must not survive from a tile's earlier life. The extra data is
    // compared only by its presence, and the glow value loses its fraction. A field that is not
    // listed here goes unnoticed if it keeps an old value.
    const auto state = [](const WorldTileMap& map) {
        std::vector<std::vector<int64_t>> tiles;
        for (int32_t i = 0; i < map.GetTileCount(); ++i) {
            const Tile& t = *map.GetTileByIndex(i);
            tiles.push_back({t.m_foreground, t.m_flags, t.m_hits, t.m_hitEffect, t.m_timer, t.m_stateValue,
                             t.m_overrideForeground, t.m_extra ? 1 : 0, static_cast<int64_t>(t.m_glowValue),
                             t.m_index, t.m_foregroundFrame});
        }
        return tiles;
    };

    WorldTileMap fresh;
    offset = 0;
    ASSERT_TRUE(fresh.Serialize(bytes.data(), measured, &offset, false, kFormClient, 20, 70, &abort));
    WorldTileMap reused;
    offset = 0;
    // With 0 as the limit all tiles are read, so the later read, which stops early, gets tiles
    // that have been in use on both sides of its stop.
    ASSERT_TRUE(reused.Serialize(bytes.data(), measured, &offset, false, kFormClient, 20, 0, &abort));
    // Leaves traces in every tile. For those past the stop the data cannot overwrite them, so they
    // vanish only if the tile itself is made new again.
    for (int32_t i = 0; i < reused.GetTileCount(); ++i) {
        Tile& tile = *reused.GetTileByIndex(i);
        tile.ApplyHit(1, 0, 5);
        tile.SetTimeFromNow(900);
        tile.m_stateValue = 2;
        tile.m_glowValue = 3.0f;
        tile.m_overrideForeground = kBlock;
        tile.m_extra = std::make_unique<TileExtra>();
        tile.SetFlags(TILEFLAG_ON);
    }
    reused.ClearKeepingTiles();
    // Tiles set aside are no longer part of the map: the count is 0 and lookups give null until
    // the next read.
    EXPECT_EQ(reused.GetTileCount(), 0);
    EXPECT_EQ(reused.GetTile(0, 0), nullptr);
    offset = 0;
    ASSERT_TRUE(reused.Serialize(bytes.data(), measured, &offset, false, kFormClient, 20, 70, &abort));
    EXPECT_TRUE(abort);
    EXPECT_EQ(state(reused), state(fresh));
}

TEST_F(WorldTileMapTest, AGridWithoutColumnsReadsAsNoTiles)
{
    // 0 columns x 13 rows holds 0 tiles, which the reader accepts; working out its rows' frames touches no tile.
    const int32_t header[] = {0, 13, 0};
    std::vector<uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), header, sizeof header);
    WorldTileMap grid;
    int offset = 0;
    bool abort = false;
    ASSERT_TRUE(grid.Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, false, kFormClient, 20, 0, &abort));
    EXPECT_EQ(grid.GetTileCount(), 0);
    grid.UpdateAllConnections();
    EXPECT_EQ(grid.GetTile(0, 0), nullptr);
}

TEST_F(WorldTileMapTest, NoteLetters)
{
    struct Case {
        int32_t row;
        std::string letter;
    };
    // The letters go down the scale from B and repeat every 7 rows: B, A, G, F, E, D, C. Row 9 is
    // 9 % 7 = 2, a G, and row 59 is 59 % 7 = 3, an F. Rows outside 0 to 59 give a question mark.
    const Case cases[] = {{2, "G"}, {3, "F"}, {8, "A"}, {9, "G"}, {0, "B"}, {1, "A"}, {59, "F"}, {60, "?"}, {-1, "?"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetNoteLetterForRow(c.row, 60), c.letter) << c.row;
}

}  // namespace
