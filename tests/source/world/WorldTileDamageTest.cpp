// A damaged tile's overlays: the mark the weapon item that hit it last leaves (its cell by the
// damage done, from one of the particle sheets 6 to 9), and the hit effects drawn over it. The
// particle sheets are pictures of solid cells whose colour names the sheet and the cell, so the
// pixel at the tile's centre tells which cell of which sheet was drawn there.
#include "tests/source/world/WorldRenderTest.h"

#include "tests/support/engine/TextureFileImage.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int32_t kMarkCells = 32;  // cells a side of the test's particle sheets

struct SheetCell {
    int32_t sheet;  // 6 to 9
    int32_t x;
    int32_t y;
    bool operator==(const SheetCell&) const = default;
};

testsupport::PictureColor MarkColor(int32_t sheet, int32_t x, int32_t y)
{
    return {static_cast<uint8_t>(8 * x), static_cast<uint8_t>(8 * y), static_cast<uint8_t>(40 * (sheet - 5)), 255};
}

std::optional<SheetCell> MarkAt(const platform::render::Pixel& pixel)
{
    if (pixel.a != 255 || pixel.b % 40 != 0 || pixel.b < 40 || pixel.b > 160 || pixel.r % 8 != 0 || pixel.g % 8 != 0)
        return std::nullopt;
    return SheetCell{pixel.b / 40 + 5, pixel.r / 8, pixel.g / 8};
}

class WorldTileDamageTest : public WorldRenderTest {
protected:
    static constexpr int32_t kRock = 40;  // four hits break it; it heals 10 s after the last

    WorldTileDamageTest()
    {
        for (int32_t sheet = 6; sheet <= 9; ++sheet) {
            WriteProgramFile("game/particles" + std::to_string(sheet) + ".hxtex",
                             testsupport::MakePictureTextureFile(1024, 1024, 1024, 1024, true,
                                                                 [sheet](int32_t x, int32_t y) {
                                                                     return MarkColor(sheet, x / 32, y / 32);
                                                                 }));
        }
        ItemInfo& rock = PlaceTileItem(kRock, 17, 1, 7, 7);
        rock.breakHits = 4;
        rock.healTime = 10;
        LoadItems();
        testsupport::WorldBlobBuilder blob(4, 4);
        blob.Tile(1, 1).foreground = kRock;
        MakeWorld(blob);
    }

    // The cell drawn over tile (1, 1)'s centre after one hit by `weapon`.
    std::optional<SheetCell> MarkAfterHit(int32_t weapon, uint8_t kind = 0)
    {
        Tile* rock = TileAt(1, 1);
        rock->m_hits = 0;
        rock->m_hitEffect = -1;
        rock->ApplyHit(1, kind, weapon);
        DrawFrame();
        return MarkAt(At(48, 48));
    }
};

TEST_F(WorldTileDamageTest, AWeaponItemLeavesItsMarkForTheDamageDone)
{
    // One hit of four: health 0.75.
    struct MarkCase {
        int32_t weapon;
        SheetCell cell;
    };
    const MarkCase cases[] = {
        {10406, {6, 0, 6}},  {10676, {7, 1, 1}},  {10694, {7, 7, 3}},   {10722, {7, 11, 4}},
        {11116, {8, 12, 1}}, {11248, {8, 0, 10}}, {11324, {9, 28, 3}},  {11240, {8, 3, 11}},
        {11284, {8, 13, 13}}, {11384, {9, 19, 6}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(MarkAfterHit(c.weapon), c.cell);
    }
    // Item 11312 blinks between two cells by its heal stamp.
    const std::optional<SheetCell> blinking = MarkAfterHit(11312);
    ASSERT_TRUE(blinking.has_value());
    EXPECT_EQ(blinking->x, 14 + static_cast<int32_t>(TileAt(1, 1)->m_restoreTick & 1u));
    EXPECT_EQ(blinking->y, 15);
    // The date's sign mark needs the game logic; without one nothing is drawn.
    EXPECT_EQ(MarkAfterHit(11158), std::nullopt);
    // A special hit shows its own crack instead of the weapon's mark; another item, the plain crack.
    EXPECT_EQ(MarkAfterHit(10406, 1), std::nullopt);
    EXPECT_EQ(MarkAfterHit(2), std::nullopt);
}

TEST_F(WorldTileDamageTest, HitEffectsAreDrawnOverTheDamagedTile)
{
    const std::optional<SheetCell> spark = MarkAfterHit(10442);
    ASSERT_TRUE(spark.has_value());
    EXPECT_EQ(spark->sheet, 6);
    EXPECT_EQ(spark->x, 14);
    EXPECT_TRUE(spark->y == 8 || spark->y == 9) << spark->y;
    const std::optional<SheetCell> star = MarkAfterHit(10800);
    ASSERT_TRUE(star.has_value());
    EXPECT_EQ(star->sheet, 7);
    EXPECT_TRUE(star->x == 13 || star->x == 14) << star->x;
    EXPECT_EQ(star->y, 8);
    // A healed tile shows nothing more.
    AdvanceMs(10001);
    DrawFrame();
    EXPECT_EQ(MarkAt(At(48, 48)), std::nullopt);
}

}  // namespace
