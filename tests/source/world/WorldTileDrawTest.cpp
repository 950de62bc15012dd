// Tile drawing: the colour a tile is drawn in (paint bits, translucent draws of items that are
// never translucent), the column shift of item 10220 by what the local player wears on the face,
// the fixed tilt of visual type 40, and the shadows, which darken a pixel once however many fall on
// it, probed on the picture or the kit's draw log.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "engine/renderer/SurfaceAnim.h"
#include "items/ItemInfo.h"

#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

class WorldTileDrawTest : public WorldRenderTest {
protected:
    static constexpr int32_t kWhiteBlock = 40;  // the test sheet's white cell (7, 7)
    static constexpr int32_t kSolidBlock = 42;  // flag 0x40: never drawn translucent
    static constexpr int32_t kHiddenItem = 10220;
    static constexpr int32_t kTilted = 44;
    static constexpr int32_t kWhiteWall = 46;      // a background
    static constexpr int32_t kLateWhiteWall = 48;  // a background drawn late (flag 0x2000), so it casts a shadow
    static constexpr int32_t kGlowing = 50;        // third flag word 0x1000 (set on the loaded record)
    static constexpr int32_t kNpcSpawner = 52;     // item type 133

    WorldTileDrawTest()
    {
        PlaceTileItem(kWhiteBlock, 17, 1, 7, 7);
        PlaceTileItem(kSolidBlock, 17, 1, 7, 7).flags = 0x40;
        PlaceTileItem(kHiddenItem, 17, 1, 1, 2);
        PlaceTileItem(kTilted, 17, 1, 7, 7).visualEffect = 40;
        PlaceTileItem(kWhiteWall, 18, 1, 7, 7);
        PlaceTileItem(kLateWhiteWall, 18, 1, 7, 7).flags = 0x2000;
        PlaceTileItem(kGlowing, 17, 1, 7, 7);
        PlaceTileItem(kNpcSpawner, 133, 1, 7, 7);
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(4, 4));
    }

    // Draws the item into tile (x, y) the way the tile passes do, in the given colour.
    void DrawInto(int32_t x, int32_t y, int32_t item, uint32_t color)
    {
        Tile* tile = TileAt(x, y);
        tile->SetForeground(item, 0, m_world.get(), false);
        DrawFrame([&] {
            CL_Vec2<float> at{x * 32.0f, y * 32.0f};
            m_renderer->DrawTile(static_cast<uint16_t>(item), 0, at, color, tile, false, false);
        });
    }
};

TEST_F(WorldTileDrawTest, PaintBitsColourTheTile)
{
    struct PaintCase {
        uint16_t flags;
        platform::render::Pixel pixel;
    };
    const PaintCase cases[] = {
        {0, {255, 255, 255, 255}},
        {0x2000, {255, 60, 60, 255}},
        {0x2000 | 0x8000, {255, 60, 255, 255}},
        {0x4000 | 0x8000, {60, 255, 255, 255}},
        {0x2000 | 0x4000 | 0x8000, {60, 60, 60, 255}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.flags);
        TileAt(1, 1)->m_flags = c.flags;
        DrawInto(1, 1, kWhiteBlock, 0);
        EXPECT_EQ(At(48, 48), c.pixel);
    }
}

TEST_F(WorldTileDrawTest, AnItemThatIsNeverTranslucentCastsNoShadow)
{
    DrawInto(0, 0, kSolidBlock, WorldRenderer::kShadowColor);
    EXPECT_EQ(At(16, 16), kNothing);
    DrawInto(0, 0, kSolidBlock, 0);
    EXPECT_EQ(At(16, 16), (platform::render::Pixel{255, 255, 255, 255}));
    // Any other item is drawn in the shadow colour.
    DrawInto(2, 0, kWhiteBlock, WorldRenderer::kShadowColor);
    EXPECT_EQ(At(80, 16).a, 128);
}

TEST_F(WorldTileDrawTest, Item10220ShowsTwoColumnsOnUnlessTheFaceSeesHiddenThings)
{
    struct FaceCase {
        bool player;
        int32_t face;
        int32_t column;
    };
    const FaceCase cases[] = {{false, 0, 1}, {true, 0, 3}, {true, 3710, 1}, {true, 4552, 1}, {true, 1000, 3}};
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " " << c.face);
        SetLocalPlayerLink(c.player ? &m_player : nullptr);
        m_player.clothing[4] = c.face;
        DrawInto(0, 0, kHiddenItem, 0);
        const auto cell = CellAt(At(16, 16));
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->x, c.column);
        EXPECT_EQ(cell->y, 2);
    }
}

TEST_F(WorldTileDrawTest, VisualType40TiltsByTheTileIndexThreeDegreesOnTileZero)
{
    DrawInto(0, 0, kTilted, 0);
    ASSERT_FALSE(Draws().empty());
    const platform::render::DrawRecord& draw = Draws().back();
    ASSERT_EQ(draw.vertices.size(), 4u);
    // The corners as the kit places them: the model transform over the logged positions.
    const float* m = draw.transform;
    auto placed = [m](const platform::render::LoggedVertex& v) {
        const float x = v.position[0];
        const float y = v.position[1];
        return CL_Vec2<float>{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
    };
    const CL_Vec2<float> a = placed(draw.vertices[0]);
    const CL_Vec2<float> b = placed(draw.vertices[1]);
    const CL_Vec2<float> d = placed(draw.vertices[3]);
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f, 3.0f, 0.05f);
    // Scaled by 1.07 and turned about the tile's centre.
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 32.0f * 1.07f, 0.05f);
    EXPECT_NEAR((a.x + d.x) / 2.0f, 16.0f, 0.05f);
    EXPECT_NEAR((a.y + d.y) / 2.0f, 16.0f, 0.05f);
}

TEST_F(WorldTileDrawTest, AGlowingItemIsFirstDrawnFourTimesAdditiveAroundItsPlace)
{
    LoadedRecord(kGlowing).flags3 = 0x1000;
    SurfaceAnim* sheet = m_sheets.GetItemSurface(kGlowing, false);
    ASSERT_NE(sheet, nullptr);
    const int32_t blend = sheet->GetBlendingMode();
    Kit().ClearDrawLog();
    DrawInto(1, 1, kGlowing, 0);
    const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 8, 8);
    ASSERT_EQ(quads.size(), 5u) << "four glow copies drawn at once, then the item";
    float left = 0.0f;
    float top = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].frameX, 7);
        EXPECT_EQ(quads[i].frameY, 7);
        left += quads[i].left / 4.0f;
        top += quads[i].top / 4.0f;
    }
    // Each copy drifts along one diagonal; together they stand about the tile's own corner.
    EXPECT_NEAR(left, 32.0f, 0.01f);
    EXPECT_NEAR(top, 32.0f, 0.01f);
    EXPECT_EQ(quads[4].color[0], 255);
    EXPECT_EQ(quads[4].left, 32.0f);
    const std::vector<platform::render::DrawRecord>& draws = Draws();
    EXPECT_NE(draws.front().state, draws.back().state) << "the copies blend additively";
    EXPECT_NE(draws.front().samplerFlags, draws.back().samplerFlags) << "the copies are smoothed";
    EXPECT_EQ(sheet->GetBlendingMode(), blend);

    LoadedRecord(kGlowing).flags3 = 0;
    Kit().ClearDrawLog();
    DrawInto(1, 1, kGlowing, 0);
    EXPECT_EQ(ReadLoggedQuads(Draws(), 8, 8).size(), 1u);
}

TEST_F(WorldTileDrawTest, NpcSpawnersAreHiddenWhileTheWorldsSwitchSaysSo)
{
    m_world->m_hideNpcSpawners = true;
    DrawInto(1, 1, kNpcSpawner, 0);
    EXPECT_EQ(At(48, 48), kNothing);
    DrawInto(2, 1, kWhiteBlock, 0);
    EXPECT_EQ(At(80, 48), (platform::render::Pixel{255, 255, 255, 255})) << "other items are drawn";
    m_world->m_hideNpcSpawners = false;
    DrawInto(1, 1, kNpcSpawner, 0);
    EXPECT_EQ(At(48, 48), (platform::render::Pixel{255, 255, 255, 255}));
}

TEST_F(WorldTileDrawTest, ATileTheLocalPlayerActsOnShakesAndFlickersInRandomColours)
{
    SetLocalPlayerLink(&m_player);
    m_player.actingOnTiles = {TileAt(1, 1)};
    std::set<std::vector<uint8_t>> colours;
    for (int frame = 0; frame < 8; ++frame) {
        Kit().ClearDrawLog();
        DrawInto(1, 1, kWhiteBlock, 0);
        const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 8, 8);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_TRUE(quads[0].left == 31.0f || quads[0].left == 32.0f) << quads[0].left;
        EXPECT_TRUE(quads[0].top == 31.0f || quads[0].top == 32.0f) << quads[0].top;
        EXPECT_EQ(quads[0].color[3], 255);
        colours.insert(std::vector<uint8_t>(quads[0].color, quads[0].color + 3));
    }
    EXPECT_GT(colours.size(), 1u) << "a new colour every frame";
    // A shadow draw and another tile keep still.
    Kit().ClearDrawLog();
    DrawInto(1, 1, kWhiteBlock, WorldRenderer::kShadowColor);
    const std::vector<LoggedQuad> shadow = ReadLoggedQuads(Draws(), 8, 8);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].left, 32.0f);
    EXPECT_EQ(shadow[0].color[3], 0x80);
    Kit().ClearDrawLog();
    DrawInto(2, 2, kWhiteBlock, 0);
    const std::vector<LoggedQuad> other = ReadLoggedQuads(Draws(), 8, 8);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].left, 64.0f);
    EXPECT_EQ(std::vector<uint8_t>(other[0].color, other[0].color + 3), (std::vector<uint8_t>{255, 255, 255}));
    SetLocalPlayerLink(nullptr);
}

TEST_F(WorldTileDrawTest, ShadowsDarkenAPixelOnceHoweverManyFallOnIt)
{
    // White walls everywhere; tile (1, 1) casts two shadows on one spot (its late wall's and its
    // block's), tile (2, 3) one (its block's). Each shadow falls 4 pixels left and down.
    testsupport::WorldBlobBuilder blob(4, 4);
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t y = 0; y < 4; ++y)
            blob.Tile(x, y).background = kWhiteWall;
    }
    blob.Tile(1, 1).background = kLateWhiteWall;
    blob.Tile(1, 1).foreground = kWhiteBlock;
    blob.Tile(2, 3).foreground = kWhiteBlock;
    MakeWorld(blob);
    DrawFrame();
    const platform::render::Pixel twice = At(29, 50);
    const platform::render::Pixel once = At(61, 110);
    EXPECT_LT(once.r, 200) << "a shadow falls there";
    EXPECT_EQ(twice.r, once.r) << "two shadows darken no more than one";
    EXPECT_EQ(At(20, 50).r, 255) << "outside the shadows";
}

}  // namespace
