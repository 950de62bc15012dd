// Item-specific tile visuals read back from the draw log: the cells of count-down tiles by their
// remaining time, the steps of the animated background, the machine's full mark blinking by its
// amount, the late-pass squash, the seed sparkles of item 3200 (how many of each, the same
// pattern every frame), the die's faces and the connection overlay of item types 69 and 71.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "world/TileExtra.h"
#include "world/TileExtraRecords.h"
#include "world/WorldClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Draws one tile at a time through the world renderer and checks the quads it leaves in the draw
// log, as sheet cells and positions. The fixture writes the texture sheets and item records first,
// loads them, then makes an 8 x 8 world. A test sets the timer or extra of tile (1, 1) and calls
// DrawLayer, which puts the item on that tile, empties the log, draws and returns the quads in
// drawing order. Many visuals depend on the clock, so tests move it with AdvanceMs and store
// timers as offsets from the current tick.
constexpr int32_t kWideColumns = 16;
constexpr int32_t kWideRows = 32;
constexpr const char* kWideSheet = "tiles_wide.hxtex";
constexpr int32_t kMachine = 6960;
constexpr int32_t kSeedTree = 3200;
constexpr int32_t kDie = 5398;        // faces from cell (2, 8)
constexpr int32_t kFixedDie = 5474;   // always shows outcome 2
constexpr int32_t kConnected = 2000;  // item type 69
constexpr int32_t kConnectionSheetItem = 3260;

class WorldItemVisualsTest : public WorldRenderTest {
protected:
    WorldItemVisualsTest()
    {
        // 16 x 32 cells of 32 pixels, so every cell the count-down tiles name exists.
        WriteProgramFile(std::string("game/") + kWideSheet,
                         testsupport::MakePictureTextureFile(512, 1024, 512, 1024, false, [](int32_t x, int32_t y) {
                             // Red carries the column and green the row, so no two cells share a
                             // colour. The largest values, 15 * 16 = 240 and 31 * 8 = 248, still
                             // fit in a byte.
                             return testsupport::PictureColor{static_cast<uint8_t>(x / 32 * 16),
                                                              static_cast<uint8_t>(y / 32 * 8), 90, 255};
                         }));
        // The particle sheet the sparkles come from: 16 x 16 cells.
        WriteProgramFile("game/particles.hxtex",
                         testsupport::MakePictureTextureFile(512, 512, 512, 512, false, [](int32_t, int32_t) {
                             return testsupport::PictureColor{200, 200, 200, 255};
                         }));
        for (int32_t id : {10208, 7286, 6402, 8526})
            Wide(id, 17, 0, 0);
        // Wide returns the record itself, so the interval is set on the placed item. This has to
        // happen before LoadItems below, which hands the records over.
        Wide(3270, 17, 0, 0).animInterval = 1000;
        Wide(5258, 18, 2, 5);
        Wide(kMachine, 111, 3, 6).animInterval = 1000;
        Wide(kSeedTree, 17, 1, 1);
        PlaceTileItem(kSeedTree + 1, 19, 1, 0, 0);
        Wide(kDie, 17, 2, 8);
        Wide(kFixedDie, 17, 0, 0);
        // Placed without Wide, so it keeps its default sheet. A second quad read from the wide
        // grid therefore has to come from the sheet of item 3260.
        PlaceTileItem(kConnected, 69, 1, 1, 1);
        Wide(kConnectionSheetItem, 17, 0, 0);
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(8, 8));
    }

    ItemInfo& Wide(int32_t id, int32_t type, uint8_t x, uint8_t y)
    {
        ItemInfo& item = PlaceTileItem(id, type, 1, x, y);
        item.textureFile = kWideSheet;
        return item;
    }

    // The quads of one draw of tile (1, 1) with `item` in the layer asked for, read on the wide grid.
    std::vector<LoggedQuad> DrawLayer(int32_t item, bool background, bool latePass = false, int32_t columns = kWideColumns,
                                      int32_t rows = kWideRows)
    {
        // The same tile serves repeated calls, and its timer, extra and state value carry over
        // from one draw to the next. Several tests depend on that.
        Tile* tile = TileAt(1, 1);
        if (background)
            tile->SetBackground(item, 0, m_world.get());
        else
            tile->SetForegroundRaw(static_cast<uint16_t>(item));
        // Emptied after the tile is changed and right before the frame, so that the quads returned
        // belong to this draw alone and exact counts can be checked.
        Kit().ClearDrawLog();
        DrawFrame([&] {
            // Tile (1, 1) starts at 1 * 32 in both directions, so it covers y 32 to 64. The tests
            // that compare edges count from these numbers.
            CL_Vec2<float> at{32.0f, 32.0f};
            m_renderer->DrawTile(static_cast<uint16_t>(item), 0, at, 0, tile, background, latePass);
        });
        return ReadLoggedQuads(Draws(), columns, rows);
    }

    static std::vector<std::pair<int32_t, int32_t>> Frames(const std::vector<LoggedQuad>& quads)
    {
        std::vector<std::pair<int32_t, int32_t>> frames;
        for (const LoggedQuad& quad : quads)
            frames.emplace_back(quad.frameX, quad.frameY);
        return frames;
    }
};

TEST_F(WorldItemVisualsTest, CountDownTilesShowTheColumnOfTheirRemainingTime)
{
    using Frame = std::pair<int32_t, int32_t>;
    // The second row traces the lower clamp: 1 ms left means 1499 ms have passed, 1499 / 187 is 8
    // in whole numbers, and 14 - 8 = 6 is raised to 7. In the last row 1000 / 251 is 3, which
    // gives column 4.
    const struct {
        int32_t item;
        int32_t remaining;
        std::vector<Frame> frames;
    } cases[] = {
        {10208, 1500, {{14, 31}}},
        {10208, 1, {{7, 31}}},  // max(14 - 1499 / 187, 7)
        {10208, 0, {{14, 31}}},
        {6402, 1501, {{8, 2}}},  // f = 3000 - 1501
        {6402, 0, {{15, 2}}},
        {8526, 750, {{8, 0}}},
        {7286, 0, {{7, 14}, {7, 13}}},     // the lower half, then the upper
        {7286, 1000, {{4, 14}, {4, 13}}},  // 7 - 1000 / 251
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " with " << c.remaining << " ms left");
        // The timer holds the tick at which it ends, not a duration. Zero is stored as it is and
        // stands for no count-down, so those rows check the idle picture; adding 0 to the current
        // tick would test a timer that ends right now.
        TileAt(1, 1)->m_timer = c.remaining == 0 ? 0 : GetWorldTick() + static_cast<uint32_t>(c.remaining);
        EXPECT_EQ(Frames(DrawLayer(c.item, false)), c.frames);
    }
}

TEST_F(WorldItemVisualsTest, TheAnimatedBackgroundStepsThroughColumnsZeroOneAndThreeEvery200Ms)
{
    // Two full rounds, so the step back from the last column to the first is covered too. From
    // base column 2 the cells are 2, 3 and 5.
    const int32_t expected[] = {0, 1, 3, 0, 1, 3};
    // At tick 1000 the remainder is 400, so the clock moves 200 ms to 1200. The outer remainder
    // turns a wait of 600 into 0 when the tick is already a multiple.
    AdvanceMs((600 - GetWorldTick() % 600) % 600);  // a multiple of 600 ms: the first step
    for (int32_t step : expected) {
        EXPECT_EQ(Frames(DrawLayer(5258, true)), (std::vector<std::pair<int32_t, int32_t>>{{2 + step, 5}}));
        AdvanceMs(200);
    }
}

TEST_F(WorldItemVisualsTest, AMachineBlinksItsFullMarkWhileItsAmountIsWithin25OfItsValue)
{
    Tile* tile = TileAt(1, 1);
    tile->m_extra = std::make_unique<TileExtra>();
    tile->m_extra->m_type = kExtraSlot;
    tile->m_extra->m_slot = std::make_unique<SlotRecord>();
    tile->m_extra->m_slot->m_amount = 10;
    tile->m_extra->m_slot->m_byteA = 0;  // not running
    // With an amount of 10, a value of 30 is 20 away and blinks, while 40 is 30 away and stays
    // unmarked on both steps.
    const struct {
        int32_t value;
        bool evenStep;
        bool fullMark;
    } cases[] = {{30, true, true}, {30, false, false}, {40, true, false}, {40, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << (c.evenStep ? ", even" : ", odd") << " step");
        tile->m_extra->m_value = c.value;
        // The blink follows the system tick in steps of 200 ms: tick 450 is step 2, even, and 650
        // is step 3, odd. Moving by exactly one step therefore always flips the parity.
        const bool even = (GetWorldSystemTick() / 200) % 2 == 0;
        if (even != c.evenStep)
            AdvanceMs(200);
        const std::vector<std::pair<int32_t, int32_t>> frames = Frames(DrawLayer(kMachine, false));
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), (std::pair<int32_t, int32_t>{3, 6})) << "the machine's own cell first";
        // The mark lies 11 columns to the right of the machine's own cell. Counting it, instead of
        // just looking for it, also catches a mark drawn twice.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), std::pair<int32_t, int32_t>{3 + 11, 6}), c.fullMark ? 1 : 0);
    }
}

TEST_F(WorldItemVisualsTest, AShrinkingTileIsDrawnFromItsBottomEdgeAtThePartOfItsTimeLeft)
{
    // The heights fit the share of the item's 1000 ms interval that has passed, held at no less
    // than half. With 950 ms left that share is 0.05, yet half is expected; with 100 ms left it is
    // 0.9, so the top stands at 64 - 28.8 = 35.2.
    const struct {
        int32_t remaining;
        float height;  // of 32 pixels
    } cases[] = {{950, 32.0f * 0.5f}, {500, 32.0f * 0.5f}, {100, 32.0f * 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        TileAt(1, 1)->m_timer = GetWorldTick() + static_cast<uint32_t>(c.remaining);
        const std::vector<LoggedQuad> quads = DrawLayer(3270, false);
        ASSERT_EQ(quads.size(), 1u);
        // The bottom stays on the tile's bottom edge (y 64).
        EXPECT_NEAR(quads[0].top, 64.0f - c.height, 0.01f);
    }
}

TEST_F(WorldItemVisualsTest, TheSeedTreeDrawsItsSparklesByItsKindTheSameWayEveryFrame)
{
    Tile* tile = TileAt(1, 1);
    tile->m_extra = std::make_unique<TileExtra>();
    tile->m_extra->m_type = kExtraTree;
    tile->m_extra->m_byteValue = 100;
    tile->m_extra->m_flags = 0x1;  // no falling seed
    // The particle sheet has 16 x 16 cells, so the log is read on that grid and not the wide one.
    // The tree's own cell starts at 1/32 of its sheet's height, half a row here, so the filter on
    // row 9 leaves it out.
    const std::vector<LoggedQuad> first = DrawLayer(kSeedTree, false, false, 16, 16);
    std::map<std::pair<int32_t, int32_t>, int32_t> counts;
    for (const LoggedQuad& quad : first) {
        if (quad.frameY == 9)
            ++counts[{quad.frameX, quad.frameY}];
    }
    // kind 100: 5 stems, 20 dots, 8 stars and the crown.
    const std::map<std::pair<int32_t, int32_t>, int32_t> expected = {{{3, 9}, 5}, {{4, 9}, 20}, {{2, 9}, 8}, {{1, 9}, 1}};
    // Comparing whole maps also fails on an unexpected cell in row 9, because an additional key
    // makes them differ.
    EXPECT_EQ(counts, expected);

    const std::vector<LoggedQuad> again = DrawLayer(kSeedTree, false, false, 16, 16);
    // Stops the test before the loop would index past the shorter list. The positions are compared
    // exactly, since a repeated pattern comes from the same arithmetic on the same numbers.
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].left, first[i].left) << i;
        EXPECT_EQ(again[i].top, first[i].top) << i;
    }

    // Kind 24 draws 4 dots and 2 stars; the generator still moves past the 16 dots it does not draw,
    // so its stars stand where kind 100's first two do.
    auto stars = [](const std::vector<LoggedQuad>& quads) {
        std::vector<std::pair<float, float>> at;
        for (const LoggedQuad& quad : quads) {
            if (quad.frameX == 2 && quad.frameY == 9)
                at.emplace_back(quad.left, quad.top);
        }
        return at;
    };
    tile->m_extra->m_byteValue = 24;
    const std::vector<std::pair<float, float>> fewer = stars(DrawLayer(kSeedTree, false, false, 16, 16));
    const std::vector<std::pair<float, float>> all = stars(first);
    ASSERT_EQ(fewer.size(), 2u);
    ASSERT_EQ(all.size(), 8u);
    // The stars were collected in drawing order, so equal indices mean the same star of the
    // sequence. If the skipped dots did not use up their random numbers, these positions would
    // shift.
    EXPECT_EQ(fewer[0], all[0]);
    EXPECT_EQ(fewer[1], all[1]);
}

TEST_F(WorldItemVisualsTest, ADieShowsItsRolledFaceWhileItsTimerRunsAndRollsAgainWhenItRunsOut)
{
    using FrameList = std::vector<std::pair<int32_t, int32_t>>;
    Tile* tile = TileAt(1, 1);
    tile->m_timer = GetWorldTick() + 500;
    const FrameList rolling = Frames(DrawLayer(kDie, false));
    ASSERT_EQ(rolling.size(), 2u);
    EXPECT_EQ(rolling[0], std::make_pair(2 + 6, 8)) << "the blank face";
    // The outcome is not known beforehand, so its range is checked first and the expected face is
    // then worked out from it. Outcomes 0 to 4 take columns 3 to 7, which puts the blank face
    // right after them in column 8.
    EXPECT_GE(tile->m_stateValue, 0);
    EXPECT_LE(tile->m_stateValue, 4);
    EXPECT_EQ(rolling[1], std::make_pair(2 + 1 + tile->m_stateValue, 8));
    EXPECT_EQ(Frames(DrawLayer(kDie, false)), rolling) << "the same face until the timer runs out";

    AdvanceMs(600);
    EXPECT_EQ(Frames(DrawLayer(kDie, false)), (FrameList{{8, 8}})) << "only the blank face once it ran out";
    // Drawing changes the tile here: the first draw after the end sets the timer back to 0. The
    // fixed die below needs a new timer for that reason.
    EXPECT_EQ(tile->m_timer, 0u);

    tile->m_timer = GetWorldTick() + 500;
    // The fixed die was placed with cell (0, 0), but its faces are still expected in row 8 from
    // column 2 on, so they do not follow the item's own cell.
    EXPECT_EQ(Frames(DrawLayer(kFixedDie, false)), (FrameList{{8, 8}, {2 + 1 + 2, 8}}));
    EXPECT_TRUE(Frames(DrawLayer(kDie, true)).size() == 2u) << "a die drawn as a background rolls too";
}

TEST_F(WorldItemVisualsTest, ConnectedItemsLayTheirNeighboursCellOfItem3260sSheetOverThemselves)
{
    // The tiles to the left and right carry the flag and the drawn one does not, so the overlay
    // depends on the neighbours' flags.
    for (const int32_t x : {0, 2})
        TileAt(x, 1)->m_flags |= 0x2;
    // Taking the frame from the map keeps this test to how a frame becomes a cell: eight frames to
    // a row, starting at column 8. Frame 13, for example, would be column 8 + 5 = 13 in row 1.
    const int32_t m = m_world->GetTileMap()->GetFlagBlobFrame(1, 1, 0x2);
    const std::vector<LoggedQuad> quads = DrawLayer(kConnected, false);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(std::make_pair(quads[1].frameX, quads[1].frameY), std::make_pair((8 + m % 8) % kWideColumns, m / 8));
    EXPECT_EQ(DrawLayer(kConnected, true).size(), 2u) << "on either layer";
}

}  // namespace
