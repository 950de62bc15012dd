// The world's outlines: lock areas edged along their borders in the colour of the player's right
// to build, the range, row and column lists and their edges, and lists that follow a new tile map.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "world/OutlineLists.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

constexpr int32_t kSmallLock = 202;
constexpr int32_t kBigWorldLock = 242;
constexpr int32_t kRangeItem = 6142;
constexpr int32_t kLineItem = 9270;
// Colour words hold alpha in the lowest byte, then red, green and blue upwards. Here green and
// alpha are full: 0x00FF00FF.
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kRed = 0x0000FFFF;
constexpr uint32_t kYellow = 0x00FFFFFF;

// An edge drawn: tile column and row, side (frame column), animation row and colour word.
using Edge = std::tuple<int32_t, int32_t, int32_t, int32_t, uint32_t>;

// The tests place locks and line items, draw one frame and read the logged quads back as tile
// edges. Both outline sheets are written as files by the constructor, and the player's id 7 is
// what lock owners are compared with.
class WorldOutlinesTest : public WorldRenderTest {
protected:
    WorldOutlinesTest()
    {
        // A sheet of 4 by 4 cells of 32 pixels, each in its own colour, so that a logged quad can
        // be traced back to its side and animation row.
        const auto grid = testsupport::MakePictureTextureFile(128, 128, 128, 128, true, [](int32_t x, int32_t y) {
            return CellColor(x / 32, y / 32);
        });
        WriteProgramFile("game/lock_outline.hxtex", grid);
        WriteProgramFile("game/vend_outline.hxtex", grid);
        m_items.Place(kSmallLock, 3).collisionType = 0;
        m_items.Place(kBigWorldLock, 3).collisionType = 0;
        m_items.Place(kRangeItem, 0).effectRange = 3;
        m_items.Place(kLineItem, 0).collisionType = 0;
        LoadItems();
        m_player.userID = 7;
    }

    // Writes the lock straight into the tile and gives it fresh extra data, without going through
    // SetForeground. The world must exist first, because the tile is taken from its map.
    Tile* Lock(int32_t x, int32_t y, int32_t item, int32_t owner, uint16_t flags = 0)
    {
        Tile* tile = TileAt(x, y);
        tile->m_foreground = static_cast<uint16_t>(item);
        tile->m_flags |= flags;
        tile->m_extra = std::make_unique<TileExtra>();
        tile->m_extra->m_type = kExtraLock;
        tile->m_extra->m_owner = owner;
        return tile;
    }
    // Each governed tile stores the lock's tile index as its parent; the outline drawing tells
    // areas apart by it.
    void Govern(const Tile& lock, std::initializer_list<std::pair<int32_t, int32_t>> tiles)
    {
        for (const auto& [x, y] : tiles)
            TileAt(x, y)->m_parent = lock.m_index;
    }
    std::vector<Tile*> AllTiles()
    {
        std::vector<Tile*> tiles;
        WorldTileMap* map = m_world->GetTileMap();
        for (int32_t i = 0; i < map->GetTileCount(); ++i)
            tiles.push_back(map->GetTileByIndex(i));
        return tiles;
    }
    // One frame whose log holds only what `draw` drew.
    void DrawOnly(const std::function<void()>& draw)
    {
        // Clearing first keeps quads of earlier frames out of the edges read back.
        Kit().ClearDrawLog();
        DrawFrame(draw);
    }
    // The edges the drawing logged, read back to tiles and colour words.
    std::set<Edge> DrawnEdges()
    {
        std::set<Edge> edges;
        // Quads are logged in screen pixels. Taking off the screen position of the world's origin
        // and dividing by 32 gives the tile, which holds while a tile is 32 screen pixels wide.
        const CL_Vec2<float> origin = m_renderer->GetCamera()->WorldToScreen({0.0f, 0.0f});
        for (const LoggedQuad& quad : ReadLoggedQuads(Draws(), 4, 4)) {
            // Packs the channels in the order of the colour constants above. Blue is made unsigned
            // first, since shifting a value of 128 or more by 24 would not fit a signed int.
            const uint32_t color = quad.color[3] | (quad.color[0] << 8) | (quad.color[1] << 16) |
                                   (static_cast<uint32_t>(quad.color[2]) << 24);
            edges.insert({static_cast<int32_t>(quad.left - origin.x) / 32, static_cast<int32_t>(quad.top - origin.y) / 32, quad.frameX,
                          quad.frameY, color});
        }
        return edges;
    }
};

TEST_F(WorldOutlinesTest, LockAreasAreEdgedOnlyAlongTheirBordersInTheColourOfTheRightToBuild)
{
    // Without this link there is no player to compare with the owner, and the edges would be red.
    SetLocalPlayerLink(&m_player);
    MakeWorld(testsupport::WorldBlobBuilder(6, 4));
    // Lock A at (1, 1) governs (2, 1) and (1, 2); lock B at (4, 1), a public one, governs (3, 1).
    const Tile* a = Lock(1, 1, kSmallLock, m_player.userID);
    Govern(*a, {{2, 1}, {1, 2}});
    const Tile* b = Lock(4, 1, kSmallLock, 99, TILEFLAG_PUBLIC);
    Govern(*b, {{3, 1}});
    Lock(0, 3, kBigWorldLock, 99);  // a world lock draws no outline
    DrawOnly([&] { m_renderer->DrawLockOutlines(AllTiles()); });
    // Sides count 0 right, 1 bottom, 2 left and 3 top. The lock at (1, 1) has its own tiles to the
    // right and below, so only left and top remain. Between (2, 1) and (3, 1) two areas meet, and
    // each draws its own edge there.
    const std::set<Edge> expected = {
        {1, 1, 2, 0, kGreen}, {1, 1, 3, 0, kGreen},                         // the lock itself: left, top
        {2, 1, 0, 0, kGreen}, {2, 1, 1, 0, kGreen}, {2, 1, 3, 0, kGreen},  // right against B's area
        {1, 2, 0, 0, kGreen}, {1, 2, 1, 0, kGreen}, {1, 2, 2, 0, kGreen},
        {4, 1, 0, 0, kYellow}, {4, 1, 1, 0, kYellow}, {4, 1, 3, 0, kYellow},
        {3, 1, 1, 0, kYellow}, {3, 1, 2, 0, kYellow}, {3, 1, 3, 0, kYellow},  // left against A's area
    };
    EXPECT_EQ(DrawnEdges(), expected);
}

TEST_F(WorldOutlinesTest, OutlinesStepThroughFourRowsEvery200MsAndAreRedWithoutTheRight)
{
    MakeWorld(testsupport::WorldBlobBuilder(3, 3));
    Lock(1, 1, kSmallLock, 99);
    std::vector<int32_t> rows;
    for (int32_t frame = 0; frame < 5; ++frame) {
        DrawOnly([&] { m_renderer->DrawLockOutlines(AllTiles()); });
        const std::set<Edge> edges = DrawnEdges();
        // A lock that governs no other tile has a border on all four sides.
        ASSERT_EQ(edges.size(), 4u);
        for (const Edge& edge : edges)
            EXPECT_EQ(std::get<4>(edge), kRed) << "no local player";
        // All edges of a frame share one animation row, so the first in the set will do.
        rows.push_back(std::get<3>(*edges.begin()));
        // The clock moves after the drawing, so the five frames fall at 0, 200, 400, 600 and 800
        // ms, and the last is back at row 0.
        AdvanceMs(200);
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2, 3, 0}));
}

TEST_F(WorldOutlinesTest, RangeRowAndColumnListsCoverTheirTilesWithCapsAtTheEnds)
{
    // With 20 columns a tile's index is y * 20 + x, which the expected lists below use.
    testsupport::WorldBlobBuilder blob(20, 4);
    blob.Tile(10, 0).foreground = kRangeItem;
    blob.Tile(10, 0).flags = TILEFLAG_FLIPPED;  // mirrored: reaches left
    blob.Tile(2, 1).foreground = kRangeItem;
    blob.Tile(2, 2).foreground = kLineItem;
    // The public flag switches the item to outlines, and the on flag chooses the row over the
    // column.
    blob.Tile(2, 2).flags = TILEFLAG_PUBLIC | TILEFLAG_ON;  // a whole row
    blob.Tile(5, 0).foreground = kLineItem;
    blob.Tile(5, 0).flags = TILEFLAG_PUBLIC;  // a whole column
    blob.Tile(6, 0).foreground = kLineItem;   // not switched to outlines
    MakeWorld(blob);
    const WorldTileMap& map = *m_world->GetTileMap();
    // A range of 3 leaves out the item's own tile: the mirrored item at index 10 covers 7 to 9,
    // and the one at index 22 covers 23 to 25. The caps sit left and right whichever way the item
    // faces.
    const std::vector<OutlineEntry> expectedRange = {
        {7, kOutlineCapLeft}, {8, 0}, {9, kOutlineCapRight},
        {23, kOutlineCapLeft}, {24, 0}, {25, kOutlineCapRight},
    };
    EXPECT_EQ(BuildRangeOutlineList(map), expectedRange);
    const std::vector<OutlineEntry> rows = BuildRowOutlineList(map);
    // Row 2 runs from index 40 to 59 and includes the item's own tile at 42.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), (OutlineEntry{40, kOutlineCapLeft}));
    EXPECT_EQ(rows[1], (OutlineEntry{41, 0}));
    EXPECT_EQ(rows.back(), (OutlineEntry{59, kOutlineCapRight}));
    const std::vector<OutlineEntry> columns = {
        {5, kOutlineCapTop}, {25, 0}, {45, 0}, {65, kOutlineCapBottom}};
    EXPECT_EQ(BuildColumnOutlineList(map), columns);
}

TEST_F(WorldOutlinesTest, AReachOfOneTileGetsOnlyTheLeftCapAndAOneTileMapBothRowCaps)
{
    // The shorter range replaces the constructor's 3 and must be loaded before the lists are
    // built.
    m_items.Place(kRangeItem, 0).effectRange = 1;
    LoadItems();
    testsupport::WorldBlobBuilder blob(1, 3);
    blob.Tile(0, 1).foreground = kLineItem;
    blob.Tile(0, 1).flags = TILEFLAG_PUBLIC | TILEFLAG_ON;
    MakeWorld(blob);
    // In a map one tile wide the same tile starts and ends the row, so both caps are combined in
    // one entry.
    EXPECT_EQ(BuildRowOutlineList(*m_world->GetTileMap()),
              (std::vector<OutlineEntry>{{1, kOutlineCapLeft | kOutlineCapRight}}));
    testsupport::WorldBlobBuilder wide(4, 1);
    wide.Tile(0, 0).foreground = kRangeItem;
    MakeWorld(wide);
    // The single covered tile is first and last at once, but a range gives it just the left cap,
    // unlike the row above.
    EXPECT_EQ(BuildRangeOutlineList(*m_world->GetTileMap()), (std::vector<OutlineEntry>{{1, kOutlineCapLeft}}));
}

TEST_F(WorldOutlinesTest, RowEdgesStopAtTheMapsEdgesAndAtUncappedEnds)
{
    testsupport::WorldBlobBuilder blob(3, 3);
    blob.Tile(1, 1).foreground = kLineItem;
    blob.Tile(1, 1).flags = TILEFLAG_PUBLIC | TILEFLAG_ON;
    MakeWorld(blob);
    DrawOnly([&] { m_renderer->DrawRangeOutlines(); });
    // The row's long sides only: the tiles beyond its ends lie outside the map.
    const uint32_t white = 0xFFFFFFFF;
    // Each of the three tiles gets its bottom and top edge, sides 1 and 3, in white.
    const std::set<Edge> expected = {{0, 1, 1, 0, white}, {0, 1, 3, 0, white}, {1, 1, 1, 0, white},
                                     {1, 1, 3, 0, white}, {2, 1, 1, 0, white}, {2, 1, 3, 0, white}};
    EXPECT_EQ(DrawnEdges(), expected);
}

TEST_F(WorldOutlinesTest, ListsAreBuiltAgainForAnotherTileMap)
{
    testsupport::WorldBlobBuilder blob(30, 3);
    blob.Tile(1, 2).foreground = kLineItem;
    blob.Tile(1, 2).flags = TILEFLAG_PUBLIC | TILEFLAG_ON;
    MakeWorld(blob);
    DrawOnly([&] { m_renderer->DrawRangeOutlines(); });
    // The row covers indices 60 to 89, while the next map has only four tiles.
    ASSERT_EQ(m_renderer->GetOutlineLists().rows.size(), 30u);
    // A smaller world handed to the same renderer: the old entries would lie past its tiles.
    World other;
    const std::vector<uint8_t> bytes = testsupport::WorldBlobBuilder(2, 2).Build();
    ASSERT_TRUE(other.LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    // The lists are not cleared by hand; the next drawing has to notice the new tile map and build
    // them again.
    m_renderer->SetWorld(&other);
    DrawOnly([&] { m_renderer->DrawRangeOutlines(); });
    EXPECT_TRUE(m_renderer->GetOutlineLists().rows.empty());
    EXPECT_TRUE(Draws().empty());
    // The second world is a local and is destroyed when the test ends, so the renderer must be
    // pointed back at the fixture's world before that.
    m_renderer->SetWorld(m_world.get());
}

}  // namespace
