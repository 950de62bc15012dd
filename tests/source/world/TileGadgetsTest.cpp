// Tile gadgets and the small tile queries: the number tile's cells, the level marks of item 5814,
// the icon offsets, the mannequins with a back part, floats from the seeded generator, the emitter
// tile set, the clock hands' angles; and the creature of a tile and the jointed figure, whose sizes,
// paces and poses follow from age, clock and phase alone.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "engine/renderer/MersenneTwister.h"
#include "source/items/ItemInfo.h"
#include "world/JointedFigure.h"
#include "world/TileExtra.h"
#include "world/TileExtraRecords.h"
#include "world/TileGadgets.h"
#include "world/WorldClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Draws single tiles and compares the logged quads with the sheet cells that each tile should
// show, and checks the small calculations behind the gadgets directly. WithExtra puts an item and
// a new extra on tile (1, 1); DrawQuads then draws that tile in a frame of its own and returns the
// quads as columns and rows of a sheet. Tests that depend on time first move the clock to a known
// phase. Icon offsets, clock hands, creature sizes and paces, and the jointed figure are computed
// without drawing.
constexpr int32_t kNumberTile = 9346;
constexpr int32_t kLevelHolder = 5814;
constexpr int32_t kEmitterItem = 70;
constexpr int32_t kCreatureTile = 3316;

class TileGadgetsTest : public WorldRenderTest {
protected:
    TileGadgetsTest()
    {
        // The number sheet and the creature sheet the renderer loads as it is made: 16 x 4 and 8 x 4 cells.
        WriteProgramFile("game/tiles_gch.hxtex", testsupport::MakePictureTextureFile(512, 128, 512, 128, false, Grey));
        WriteProgramFile("game/selk.hxtex", testsupport::MakePictureTextureFile(256, 128, 256, 128, false, Grey));
        PlaceTileItem(kNumberTile, 17, 1, 0, 0);
        ItemInfo& holder = PlaceTileItem(kLevelHolder, 17, 1, 0, 0);
        holder.flags2 = 0x200;
        holder.textureFile = "tiles_gch.hxtex";
        PlaceTileItem(kEmitterItem, 17, 1, 0, 0).visualEffect = 46;
        PlaceTileItem(kCreatureTile, 17, 1, 0, 0);
        // The items are placed before they are loaded, and the world is made last, once the
        // textures and items it draws with are in place.
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(4, 4));
    }

    static testsupport::PictureColor Grey(int32_t, int32_t) { return {128, 128, 128, 255}; }

    // The extra is a bare one: InitForItemType is not called, so a test that needs a type or a
    // record sets it itself. Each call replaces the former extra, which gives every round of a
    // loop a fresh one.
    Tile* WithExtra(int32_t item)
    {
        Tile* tile = TileAt(1, 1);
        tile->SetForegroundRaw(static_cast<uint16_t>(item));
        tile->m_extra = std::make_unique<TileExtra>();
        return tile;
    }

    // Columns and rows must match the sheet the item draws from, since they turn a quad's place in
    // the texture into a cell: 16 x 4 for the number sheet, 8 x 4 for the creature's. Clearing the
    // log first keeps quads of earlier frames out of the result.
    std::vector<LoggedQuad> DrawQuads(int32_t item, int32_t columns, int32_t rows, uint32_t color = 0)
    {
        Kit().ClearDrawLog();
        DrawFrame([&] {
            CL_Vec2<float> at{32.0f, 32.0f};
            m_renderer->DrawTile(static_cast<uint16_t>(item), 0, at, color, TileAt(1, 1), false, false);
        });
        return ReadLoggedQuads(Draws(), columns, rows);
    }
};

TEST_F(TileGadgetsTest, TheNumberTileCountsWithTheClockOrShowsItsNumberInTwoCells)
{
    Tile* tile = WithExtra(kNumberTile);
    tile->m_extra->m_value = 1;
    // Moves to the next full second, where the count starts at 0. At tick 12345 this waits 655 ms;
    // at 12000 the outer remainder turns a wait of 1000 ms into none.
    AdvanceMs((1000 - GetWorldSystemTick() % 1000) % 1000);
    for (int32_t digit = 0; digit < 10; ++digit) {
        const std::vector<LoggedQuad> quads = DrawQuads(kNumberTile, 16, 4);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].frameX, digit);
        // Each digit lasts a tenth of a second, so the ten rounds cover exactly one second.
        AdvanceMs(100);
    }
    // With this value the tile shows the number in its text instead of counting with the clock.
    tile->m_extra->m_value = 2;
    tile->m_extra->m_text = "47";
    const std::vector<LoggedQuad> quads = DrawQuads(kNumberTile, 16, 4);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ((std::pair{quads[0].frameX, quads[0].frameY}), (std::pair{7, 0}));  // 47 mod 20, at the corner
    EXPECT_EQ((std::pair{quads[1].frameX, quads[1].frameY}), (std::pair{2, 2}));  // 47 div 20, two rows down
    // The tile is drawn at 32 and is 32 pixels wide, so its centre is at 32 + 16 = 48.
    EXPECT_EQ(quads[1].left, 48.0f) << "placed at the tile's centre";
}

TEST_F(TileGadgetsTest, TheLevelHolderShowsItsLevelMarksAndTheSecondOnlyWhenOpaque)
{
    const struct {
        int32_t level;
        uint32_t color;
        std::vector<int32_t> columns;
    } cases[] = {
        {11, 0, {6, 7}}, {5, 0, {4, 11}}, {6, 0, {5, 7}}, {11, 0x00000080, {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " colour " << c.color);
        Tile* tile = WithExtra(kLevelHolder);
        tile->m_extra->m_word3 = static_cast<uint32_t>(c.level);
        std::vector<int32_t> columns;
        // The holder's own cell, then its marks, from its sheet of 16 x 4 cells.
        const std::vector<LoggedQuad> quads = DrawQuads(kLevelHolder, 16, 4, c.color);
        for (size_t i = 1; i < quads.size(); ++i)
            columns.push_back(quads[i].frameX);
        EXPECT_EQ(columns, c.columns);
    }
}

TEST_F(TileGadgetsTest, SmallQueries)
{
    const struct {
        int32_t item;
        CL_Vec2<float> offset;
    } offsets[] = {{3450, {0.0f, -8.64f}}, {3458, {0.0f, -8.64f}}, {3452, {-1.6f, -4.8f}}, {3454, {0.0f, -3.2f}},
                   {3460, {0.0f, -3.2f}},  {3462, {0.0f, 0.0f}}};
    for (const auto& o : offsets) {
        EXPECT_EQ(GetIconOffsetForItem(o.item).x, o.offset.x) << o.item;
        EXPECT_EQ(GetIconOffsetForItem(o.item).y, o.offset.y) << o.item;
    }
    // Only the id is set, so the answers below have to come from the id alone.
    ItemInfo item;
    for (const auto& [id, back] : {std::pair{1420, true}, std::pair{6214, true}, std::pair{10078, true},
                                   std::pair{10073, false}, std::pair{10075, false}, std::pair{1422, false}}) {
        item.id = id;
        EXPECT_EQ(IsMannequinBackItem(&item), back) << id;
    }
    EXPECT_FALSE(IsMannequinBackItem(nullptr));

    MersenneTwister generator;
    // A fixed seed gives the same 2000 values on every run.
    generator.Seed(17731);
    // Both start outside the range on the far side, so the first value drawn replaces them.
    float lowest = 100.0f;
    float highest = -100.0f;
    for (int i = 0; i < 2000; ++i) {
        const float value = RandomRangeFloatSeeded(generator, -14.0f, 12.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        // Thousandths have no exact float form, hence the small tolerance around the whole number.
        EXPECT_NEAR(value * 1000.0f, std::round(value * 1000.0f), 0.01f) << "steps of 0.001";
    }
    EXPECT_GE(lowest, -14.0f);
    // The upper bound itself is not reached: the last step below 12 is 11.999. The extra 1e-4
    // allows for float rounding.
    EXPECT_LE(highest, 11.999f + 1e-4f);
    // Equal bounds leave no steps to choose from, and the result is the bound itself.
    EXPECT_EQ(RandomRangeFloatSeeded(generator, 3.0f, 3.0f), 3.0f);
}

TEST_F(TileGadgetsTest, AnEmitterTileIsInTheSetWhileItIsSwitchedOn)
{
    Tile* tile = WithExtra(kEmitterItem);
    tile->m_flags |= TILEFLAG_ON;
    // Drawing is what updates the set, so a frame has to follow each change of the flag. The quads
    // returned are of no interest here.
    DrawQuads(kEmitterItem, 8, 8);
    EXPECT_EQ(m_renderer->GetWorldTimers().GetEmitterTiles().count(tile->m_index), 1u);
    tile->m_flags &= static_cast<uint16_t>(~TILEFLAG_ON);
    DrawQuads(kEmitterItem, 8, 8);
    EXPECT_EQ(m_renderer->GetWorldTimers().GetEmitterTiles().count(tile->m_index), 0u);
}

TEST_F(TileGadgetsTest, TheClockHandsTurnWithTheTimeOfDayOnATwelveHourDial)
{
    const struct {
        int32_t hour;
        int32_t minute;
        int32_t second;
        float minuteAngle;
        float hourAngle;
    } cases[] = {{3, 15, 0, 90.0f, 97.5f}, {12, 0, 0, 0.0f, 360.0f}, {0, 30, 0, 180.0f, 15.0f}, {6, 0, 30, 3.0f, 180.25f}};
    for (const auto& c : cases) {
        float minuteAngle = 0.0f;
        float hourAngle = 0.0f;
        GetClockHandAngles(c.hour, c.minute, c.second, &minuteAngle, &hourAngle);
        EXPECT_FLOAT_EQ(minuteAngle, c.minuteAngle) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_FLOAT_EQ(hourAngle, c.hourAngle) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(TileGadgetsTest, ACreatureGrowsForADayAndSlowsWithAge)
{
    const struct {
        uint32_t age;
        bool small;
        uint8_t kind;
        float size;
        float pace;
    } cases[] = {
        {0, false, 0, 0.2f, 1.5f},         {43200, false, 0, 0.6f, 1.46875f}, {86400, false, 0, 1.0f, 1.4375f},
        {1728000, false, 0, 1.0f, 0.25f},  {0, true, 0, 0.2f, 0.375f},        {0, false, 1, 0.2f, 2.25f},
        {2073600, false, 0, 1.0f, 0.0f},  // 24 days: it stands still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << (c.small ? " small" : "") << " kind " << static_cast<int>(c.kind));
        EXPECT_FLOAT_EQ(GetCreatureSize(c.age), c.size);
        EXPECT_NEAR(GetCreaturePace(c.age, c.small, c.kind), c.pace, 1e-5f);
    }
}

TEST_F(TileGadgetsTest, ATileCreatureTurnsEveryTenSecondsAndAnOverturnedOneShowsItsUpsideDownHead)
{
    Tile* tile = WithExtra(kCreatureTile);
    tile->m_extra->m_type = kExtraSilkworm;
    tile->m_extra->m_silkworm = std::make_unique<SilkwormRecord>();
    tile->m_extra->m_silkworm->m_colour = 0x80FF80FF;
    tile->m_extra->m_silkworm->m_food = 100000;
    tile->m_extra->m_silkworm->m_water = 100000;
    // Tile (1, 1) turns at its own phase: 1000 + 1500 ms.
    const uint32_t phase = (GetWorldTick() + 2500u) % 20000u;
    // Brings the phase to 0: from a phase of 7500 it waits 12500 ms. A phase already at 0 waits
    // one whole turn, which ends at the same place.
    AdvanceMs(20000 - phase);
    DrawQuads(kCreatureTile, 8, 4);
    EXPECT_NE(tile->m_extra->m_flags & 0x20, 0) << "left while its phase is 0..9999";
    // Half of the 20-second turn later the creature faces the other way, and drawing clears the
    // 0x20 flag that the former frame set.
    AdvanceMs(10000);
    const std::vector<LoggedQuad> walking = DrawQuads(kCreatureTile, 8, 4);
    EXPECT_EQ(tile->m_extra->m_flags & 0x20, 0);
    // Three segments of two layers and a head of two, the head from its well-fed middle age: (2, 0).
    ASSERT_EQ(walking.size(), 8u);
    // The three segments take quads 0 to 5, so the head starts at 6.
    EXPECT_EQ((std::pair{walking[6].frameX, walking[6].frameY}), (std::pair{2, 0}));

    // This is the bit that a silkworm's update sets when it dies. Head column 2 stays, but its two
    // layers now come from rows 2 and 3.
    tile->m_extra->m_flags = 0x1;
    const std::vector<LoggedQuad> overturned = DrawQuads(kCreatureTile, 8, 4);
    ASSERT_EQ(overturned.size(), 8u);
    EXPECT_EQ((std::pair{overturned[6].frameX, overturned[6].frameY}), (std::pair{2, 2}));
    EXPECT_EQ((std::pair{overturned[7].frameX, overturned[7].frameY}), (std::pair{2, 3}));
}

// The anchors of every part of a posed figure, in drawing order.
void CollectAnchors(const FigurePart& part, CL_Vec2<float> anchor, std::vector<CL_Vec2<float>>* anchors)
{
    // A part is entered before its children, so the order is the base, the body, the head, then
    // each upper limb followed by its lower one. The indexes 2, 5 and 6 used below rest on this
    // order.
    anchors->push_back(anchor);
    // A child's offset is turned by its parent's own angle only; the angles of parts further up
    // are not added.
    const float radians = part.angle * 3.14159265f / 180.0f;
    for (const FigurePart& child : part.children)
        CollectAnchors(child, RotatePartOffset(anchor, child.offset, {1.0f, 1.0f}, radians), anchors);
}

TEST_F(TileGadgetsTest, TheJointedFigureRisesAndFoldsWithItsTileAndSwaysByItsPhase)
{
    auto posed = [](bool on, int32_t elapsed) {
        // BlendOffset and AddSway change the figure in place, so each pose starts from a new
        // template.
        FigurePart figure = BuildFigureTemplate();
        figure.BlendOffset(on, elapsed, 500);
        std::vector<CL_Vec2<float>> anchors;
        CollectAnchors(figure, {0.0f, 0.0f}, &anchors);
        return anchors;
    };
    const struct {
        bool on;
        int32_t elapsed;
        bool standing;
    } cases[] = {{true, 0, false}, {true, -40, false}, {true, 500, true}, {true, 900, true}, {false, 500, false}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.on ? "on" : "off") << " after " << c.elapsed << " ms");
        const std::vector<CL_Vec2<float>> anchors = posed(c.on, c.elapsed);
        ASSERT_EQ(anchors.size(), 7u);
        // Standing: the head 48 pixels above the base; folded, every part on the base's anchor.
        EXPECT_FLOAT_EQ(anchors[2].y, c.standing ? -48.0f : 0.0f);
        // The lower limb hangs 12 pixels along an upper limb turned by 40 degrees, which moves it
        // 12 * sin(40) or about 7.7 pixels sideways. Folded, the offset shrinks to nothing.
        EXPECT_FLOAT_EQ(anchors[6].x, c.standing ? anchors[5].x + 12.0f * std::sin(40.0f * 3.14159265f / 180.0f) : 0.0f);
    }

    auto swayed = [](float phase, uint32_t tick) {
        FigurePart figure = BuildFigureTemplate();
        figure.AddSway(phase, tick);
        return figure;
    };
    const FigurePart a = swayed(0.25f, 123456);
    const FigurePart again = swayed(0.25f, 123456);
    const FigurePart b = swayed(0.75f, 123456);
    EXPECT_EQ(a.children[0].angle, again.children[0].angle) << "the same tile and tick give the same pose";
    EXPECT_NE(a.children[0].angle, b.children[0].angle) << "another phase leans another way";
    EXPECT_EQ(a.children[0].children[1].children[0].angle, -30.0f) << "the lower limbs keep their rest angles";
    EXPECT_EQ(a.children[0].children[2].children[0].angle, 30.0f);
}

}  // namespace
