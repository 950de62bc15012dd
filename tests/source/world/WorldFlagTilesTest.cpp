// Flags, banners and team tiles: the four colour slots of a banner from the items its extra word
// names (or its own seed, or the colour input of a shadow), the pattern its name picks, the pole by
// level, the cell of an item of type 40 from the two shared sheets, and a team item's tint and icon.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "source/items/TeamGameState.h"
#include "world/TileExtra.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kFlagSheet = "tiles_flags.hxtex";
constexpr int32_t kBanner = 5834;
constexpr int32_t kPole = 5830;
constexpr int32_t kSheetCellItem = 60;
constexpr int32_t kTeamItem = 1618;
constexpr uint32_t kOwnSeedBase = 0x102030FF;
constexpr uint32_t kOwnSeedOverlay = 0x405060FF;

// Packs a logged colour the way the item colours are written, with alpha in the lowest byte:
// 0x102030FF has alpha 0xFF and channels 0x30, 0x20 and 0x10 in that order. The cast keeps the
// last shift unsigned, as 255 shifted by 24 does not fit a signed 32-bit number.
uint32_t QuadColor(const LoggedQuad& quad)
{
    return quad.color[3] | (quad.color[0] << 8) | (quad.color[1] << 16) | (static_cast<uint32_t>(quad.color[2]) << 24);
}

// Banner tests read frames and tints from the draw log, so their sheet is plain white. The type 40
// and team tests read finished pixels, so their sheets give each cell a colour of its own.
class WorldFlagTilesTest : public WorldRenderTest {
protected:
    WorldFlagTilesTest()
    {
        WriteProgramFile(std::string("game/") + kFlagSheet,
                         testsupport::MakePictureTextureFile(512, 1024, 512, 1024, false, [](int32_t, int32_t) {
                             return testsupport::PictureColor{255, 255, 255, 255};
                         }));
        // The two sheets of items of type 40 and the team icons: each cell a colour naming it.
        for (const auto& [file, blue] : {std::pair{"game/amorkolg.hxtex", 10}, std::pair{"game/amorkasd.hxtex", 250}}) {
            // The sheet has 16 columns and 8 rows of 32 pixels, so the largest values, 15 * 16 =
            // 240 and 7 * 30 = 210, still fit a byte. The blue value tells the sheets apart. It is
            // captured as b = blue because a structured binding cannot be captured by its plain
            // name in C++17.
            WriteProgramFile(file, testsupport::MakePictureTextureFile(512, 256, 512, 256, false, [b = blue](int32_t x, int32_t y) {
                                 return testsupport::PictureColor{static_cast<uint8_t>(x / 32 * 16),
                                                                  static_cast<uint8_t>(y / 32 * 30), static_cast<uint8_t>(b), 255};
                             }));
        }
        WriteProgramFile("interface/flags/game_icons.hxtex",
                         testsupport::MakePictureTextureFile(256, 16, 256, 16, false, [](int32_t x, int32_t) {
                             // Icons are 16 pixels wide, so icon n has the first channel n * 16.
                             return testsupport::PictureColor{static_cast<uint8_t>(x / 16 * 16), 3, 3, 255};
                         }));
        ItemInfo& banner = PlaceTileItem(kBanner, 17, 1, 0, 20);
        banner.textureFile = kFlagSheet;
        banner.flags2 = 0x400;
        // The name holds two patterns on purpose, to show which of them wins.
        banner.name = "Banner (Plaid) (Stripe)";
        // The banner's own seed is the item with the next id. Its colours are what a banner shows
        // when its extra word is 0.
        ItemInfo& seed = m_items.Place(kBanner + 1, 19);
        seed.baseColor = kOwnSeedBase;
        seed.overlayColor = kOwnSeedOverlay;
        ItemInfo& first = m_items.Place(1, 19);
        first.baseColor = 0x111111FF;
        first.overlayColor = 0x222222FF;
        ItemInfo& second = m_items.Place(8, 19);
        second.baseColor = 0x333333FF;
        second.overlayColor = 0x444444FF;
        PlaceTileItem(kPole, 17, 1, 0, 1).textureFile = kFlagSheet;
        PlaceTileItem(kSheetCellItem, 40, 1, 0, 0);
        PlaceTileItem(kTeamItem, 52, 1, 7, 7);
        // All items must be in place before they are loaded, and the world is built after that.
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(4, 4));
    }

    // Replaces any earlier extra with a fresh one, so values left by a previous case are gone.
    Tile* WithExtra(int32_t x, int32_t y, int32_t item)
    {
        Tile* tile = TileAt(x, y);
        tile->SetForegroundRaw(static_cast<uint16_t>(item));
        tile->m_extra = std::make_unique<TileExtra>();
        return tile;
    }

    // Draws whatever extra data the tile at 1,1 has at that moment, so the caller must prepare it
    // first. The 16 and 32 are the columns and rows of the 512 by 1024 flag sheet, which turn
    // texture coordinates back into frames.
    std::vector<LoggedQuad> DrawBanner(uint32_t color)
    {
        Tile* tile = TileAt(1, 1);
        Kit().ClearDrawLog();
        DrawFrame([&] {
            CL_Vec2<float> at{32.0f, 32.0f};
            m_renderer->DrawTile(kBanner, 0, at, color, tile, false, false);
        });
        return ReadLoggedQuads(Draws(), 16, 32);
    }

    // Leaves the draw log alone, since its callers look at the pixels of the finished frame.
    void DrawOne(int32_t x, int32_t y, int32_t item)
    {
        DrawFrame([&] {
            CL_Vec2<float> at{x * 32.0f, y * 32.0f};
            m_renderer->DrawTile(static_cast<uint16_t>(item), 0, at, 0, TileAt(x, y), false, false);
        });
    }
};

TEST_F(WorldFlagTilesTest, ABannerTakesItsFourColoursFromTheItemsOfItsExtraWordOrItsOwnSeed)
{
    // Each half of the word names an item one above its value: low 0 is item 1 and high 7 is item
    // 8. The slots are the two base colours, then the two overlay colours, each with the low
    // half's item first. A colour input other than 0 replaces all four.
    const struct {
        const char* name;
        uint32_t word;
        uint32_t color;
        uint32_t slots[4];
    } cases[] = {
        {"no items: its own seed twice", 0x00000000, 0, {kOwnSeedBase, kOwnSeedBase, kOwnSeedOverlay, kOwnSeedOverlay}},
        {"high 7, low 0: items 1 and 8", 0x00070000, 0, {0x111111FF, 0x333333FF, 0x222222FF, 0x444444FF}},
        {"a shadow: the colour input", 0x00070000, 0x00000080, {0x00000080, 0x00000080, 0x00000080, 0x00000080}},
    };
    Tile* tile = WithExtra(1, 1, kBanner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tile->m_extra->m_word22 = c.word;
        const std::vector<LoggedQuad> quads = DrawBanner(c.color);
        // One quad for the pole, one for the fixed cell and four for the colour slots, in that
        // order.
        ASSERT_EQ(quads.size(), 6u);
        // A colour input of 0 means no tint and is drawn as opaque white.
        const uint32_t tileColor = c.color != 0 ? c.color : 0xFFFFFFFF;
        // The pole (level 0: column 8) and the fixed cell in the tile's colour, then the halves and
        // the pattern "(Plaid)" (offset 8, tried before "(Stripe)").
        const int32_t expectedFrames[6][2] = {{8, 12}, {15, 15}, {0, 20}, {1, 20}, {8, 20}, {9, 20}};
        const uint32_t expectedColors[6] = {tileColor, tileColor, c.slots[0], c.slots[1], c.slots[2], c.slots[3]};
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i].frameX, expectedFrames[i][0]) << i;
            EXPECT_EQ(quads[i].frameY, expectedFrames[i][1]) << i;
            EXPECT_EQ(QuadColor(quads[i]), expectedColors[i]) << i;
        }
    }
}

TEST_F(WorldFlagTilesTest, ThePoleFollowsTheLevelAndJoinsAPoleBelow)
{
    const struct {
        int32_t level;
        bool poleBelow;
        // The levels on both sides of each step: up to 5 it is column 8, from 6 to 10 column 12,
        // and from 11 column 4. A pole below moves it one column on, 4 to 5 and 8 to 9.
        int32_t column;
    } cases[] = {{5, false, 8}, {6, false, 12}, {10, false, 12}, {11, false, 4}, {11, true, 5}, {0, true, 9}};
    Tile* tile = WithExtra(1, 1, kBanner);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.poleBelow ? " over a pole" : ""));
        tile->m_extra->m_word3 = static_cast<uint32_t>(c.level);
        // Written in every round, also with 0, so that the pole of one case does not stay for the
        // next.
        TileAt(1, 2)->SetForegroundRaw(c.poleBelow ? kPole : 0);
        const std::vector<LoggedQuad> quads = DrawBanner(0);
        ASSERT_FALSE(quads.empty());
        // The pole is drawn first, so it is quad 0.
        EXPECT_EQ(quads[0].frameX, c.column);
        EXPECT_EQ(quads[0].frameY, 12);
    }
}

TEST_F(WorldFlagTilesTest, AnItemOfType40ShowsTheCellItsKindNamesInOneOfTwoSheets)
{
    const struct {
        bool extra;
        uint8_t kind;
        int32_t column;
        int32_t row;
        // Values from 128 up choose the second sheet and the rest is the cell, counted along rows
        // of 16: 200 - 128 = 72 = 4 * 16 + 8, so row 4, column 8. Without extra data the last cell
        // of the first sheet, column 15 of row 7, is shown.
        uint8_t blue;  // which sheet
    } cases[] = {{true, 200, 8, 4, 250}, {true, 5, 5, 0, 10}, {true, 128, 0, 0, 250}, {false, 0, 15, 7, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << (c.extra ? "" : " (no extra)"));
        // Builds the extra anew each round; the case without one then removes it again.
        Tile* tile = WithExtra(1, 1, kSheetCellItem);
        if (c.extra)
            tile->m_extra->m_byteValue = c.kind;
        else
            tile->m_extra.reset();
        DrawOne(1, 1, kSheetCellItem);
        // 48,48 is the centre of tile 1,1, whose corner is at 32,32.
        EXPECT_EQ(At(48, 48), (platform::render::Pixel{static_cast<uint8_t>(c.column * 16),
                                                       static_cast<uint8_t>(c.row * 30), c.blue, 255}));
    }
}

TEST_F(WorldFlagTilesTest, ATeamItemTakesItsTeamsColourUnlessTheTeamIsBeyondFourAndShowsItsIcon)
{
    const struct {
        uint8_t team;
        uint32_t color;
    } cases[] = {{1, GetBattleTeamColor(1)}, {3, GetBattleTeamColor(3)}, {7, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.team));
        WithExtra(1, 1, kTeamItem)->m_extra->m_byteValue = c.team;
        DrawOne(1, 1, kTeamItem);
        // One pixel inside the tile's corner, clear of the icon in the middle, so it shows the
        // item's tint alone.
        const platform::render::Pixel corner = At(33, 33);
        // The white-free order of the shifts follows the colour word: its lowest byte is alpha, so
        // the first channel starts at bit 8.
        EXPECT_EQ(corner, (platform::render::Pixel{static_cast<uint8_t>(c.color >> 8), static_cast<uint8_t>(c.color >> 16),
                                                   static_cast<uint8_t>(c.color >> 24), 255}));
        // The icon's column is the team number: team 3 gives 48 and team 7 gives 112. The fixed 3,
        // 3 shows that the icon is not tinted by the team's colour.
        EXPECT_EQ(At(48, 48), (platform::render::Pixel{static_cast<uint8_t>(c.team * 16), 3, 3, 255}))
            << "the team's icon over the tile's centre";
    }
}

}  // namespace
