// The darkness of fading backgrounds: how each update smooths, raises and clears it, how far the
// local player sees by the items worn, and how a cleared area closes again once the player leaves.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "tests/source/items/TestInventoryHost.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kFadeBackground = 5000;  // visual type 33
constexpr uint16_t kFadeWall = 5002;
constexpr uint16_t kFadeLight = 2978;
constexpr uint16_t kSpecialModeLight = 4704;
constexpr uint16_t kSightBonusFace = 5004;  // adds two tiles of sight
constexpr uint16_t kSightLimitFace = 3576;
constexpr uint16_t kSightLimitFuel = 3306;

// The clothing items the sight rows read, by slot.
constexpr std::pair<uint16_t, int32_t> kSightClothes[] = {
    {3578, 5}, {3792, 5}, {8962, 5}, {3574, 0}, {10246, 8}, {kSightBonusFace, 4}, {kSightLimitFace, 4},
};

// Each test gets loaded item data and m_player as the local player, but no world. A test that
// needs tiles calls MakeWorld first and asks TileAt afterwards, because the tiles belong to the
// world that was made last.
class WorldTileFadeTest : public WorldRenderTest {
protected:
    WorldTileFadeTest()
    {
        PlaceTileItem(kFadeBackground, 18, 0, 0, 0).visualEffect = 33;
        PlaceTileItem(kFadeWall, 17, 0, 2, 0).collisionType = 1;
        PlaceTileItem(kFadeLight, 0, 0, 1, 0);
        PlaceTileItem(kSpecialModeLight, 0, 0, 1, 0);
        // Only the bonus face carries a light radius. The other clothes have 0 there, so whatever
        // sight they give comes from their ids and not from this field.
        for (const auto& [id, slot] : kSightClothes) {
            ItemInfo& item = m_items.Place(id, 20);
            item.bodyPart = slot;
            item.lightRadius = id == kSightBonusFace ? 2 : 0;
        }
        m_items.Place(kSightLimitFuel, 0);
        LoadItems();
        SetLocalPlayerLink(&m_player);
    }

    // Replaces the whole outfit. Taking everything off first keeps a table row from inheriting the
    // sight of the row before it, and an empty list leaves the player with bare sight.
    void Wear(std::initializer_list<uint16_t> clothes)
    {
        m_player.items.UnequipAll();
        for (const uint16_t id : clothes) {
            m_player.items.AddItem(id, 1);
            m_player.items.ToggleClothing(id);
        }
    }
    // The local player's box with its top-left corner at world pixel (x, y).
    void PlacePlayer(float x, float y) { m_player.rect = {x, y, x + 20.0f, y + 30.0f}; }
};

TEST_F(WorldTileFadeTest, EachUpdateSmoothsRaisesAndClearsTheDarkness)
{
    // A row names only what differs from a lone tile far from a visible player. The negative
    // defaults mean "not in use", because 0 is a real value for a fade, a distance and the
    // override.
    struct Case {
        const char* name;
        float previous;
        float neighbours = -1.0f;  // the previous fade of four fading neighbours; below 0 none fade
        float sightDistance = -1.0f;  // the player's corner this far right of the tile's; below 0 far away
        uint16_t foreground = 0;
        bool specialMode = false;
        bool invisible = false;
        bool ghost = false;
        float fadeOverride = -1.0f;
        bool withPlayer = true;
        float expected = 0.0f;
    };
    // A tile out of sight gains 0.1 an update and one in sight loses 0.1: 0.5 becomes 0.6, 0.8
    // becomes 0.7. Four neighbours at 1 first lift a tile at 0 to 4 / 6, then the 0.1 comes on
    // top. Sight is 32 pixels here and its floor grows with distance: 28 / 32 is 0.875, which
    // gives 0.125 / 0.75 = 0.167, so a tile at 0.1 rises although it is seen. At 16 pixels the
    // same formula falls below 0 and holds nothing back.
    const Case cases[] = {
        {.name = "alone, out of sight", .previous = 0.5f, .expected = 0.6f},
        {.name = "four dark neighbours", .previous = 0.0f, .neighbours = 1.0f, .expected = 4.0f / 6.0f + 0.1f},
        {.name = "never above fully dark", .previous = 1.0f, .neighbours = 1.0f, .expected = 1.0f},
        {.name = "in sight well inside the radius", .previous = 0.8f, .sightDistance = 16.0f, .expected = 0.7f},
        {.name = "in sight near the edge stays above its floor", .previous = 0.1f, .sightDistance = 28.0f,
         .expected = (28.0f / 32.0f - 0.75f) / 0.75f},
        {.name = "a light", .previous = 1.0f, .foreground = kFadeLight, .expected = 0.0f},
        {.name = "item 4704 in special mode", .previous = 1.0f, .foreground = kSpecialModeLight,
         .specialMode = true, .expected = 0.0f},
        {.name = "item 4704 otherwise", .previous = 0.5f, .foreground = kSpecialModeLight, .expected = 0.6f},
        {.name = "an invisible ghost", .previous = 0.5f, .invisible = true, .ghost = true, .expected = 0.3f},
        {.name = "invisible alone", .previous = 0.5f, .invisible = true, .expected = 0.6f},
        {.name = "override not below 0", .previous = 0.5f, .fadeOverride = 0.3f, .expected = 0.42f},
        {.name = "no local player", .previous = 0.5f, .withPlayer = false, .expected = 0.42f},
    };
    // Tile (2, 1) in a map three rows high has a neighbour on all four sides, so the loop below
    // never steps off the map.
    testsupport::WorldBlobBuilder blob(30, 3);
    blob.Tile(2, 1).background = kFadeBackground;
    MakeWorld(blob);
    Tile* tile = TileAt(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
            Tile* neighbour = TileAt(2 + dx, 1 + dy);
            // A neighbour counts only if its own background fades. Both fields are written for
            // every row, or the darkness of an earlier row would leak into the next one.
            neighbour->m_background = c.neighbours >= 0.0f ? kFadeBackground : 0;
            neighbour->m_fadePrevious = c.neighbours;
        }
        tile->m_foreground = c.foreground;
        tile->m_fadePrevious = c.previous;
        // A mark that no computed result in the table equals. Finding 0.42 afterwards shows that
        // the update left the tile alone, as it must under an override of 0 or more or without a
        // local player.
        tile->m_foregroundFade = 0.42f;
        // The tile's corner lies at (64, 32). The far position is 536 pixels to its right, well
        // outside the bare sight of 32.
        PlacePlayer(c.sightDistance >= 0.0f ? 64.0f + c.sightDistance : 600.0f, 32.0f);
        m_player.gateSwitches = c.specialMode ? std::set<int32_t>{4706} : std::set<int32_t>{};
        m_player.invisFlag = c.invisible;
        m_player.stateFlags = c.ghost ? 1u : 0u;
        SetLocalPlayerLink(c.withPlayer ? &m_player : nullptr);
        m_renderer->m_fadeOverride = c.fadeOverride;
        m_renderer->m_bFadeRefreshed = false;
        m_renderer->UpdateTileFade(tile);
        EXPECT_NEAR(tile->m_foregroundFade, c.expected, 1e-5f);
        // The flag tells whether an update really ran, so it must stay false in the same two cases
        // that leave the fade untouched.
        EXPECT_EQ(m_renderer->m_bFadeRefreshed, c.fadeOverride < 0.0f && c.withPlayer);
    }
}

TEST_F(WorldTileFadeTest, TheSightRadiusFollowsTheWornItems)
{
    struct Case {
        std::initializer_list<uint16_t> clothes;
        float pixels;
    };
    // In tiles of 32 pixels: bare sight is one, 3792 gives four, 3578 five and 10246 six. The
    // bonus face adds its light radius of two to the bare one, which makes 96. The last row shows
    // that the limit of six does not hold with 8962 worn: the three items together reach ten.
    const Case cases[] = {
        {{}, 32.0f},
        {{3792}, 128.0f},
        {{3578}, 160.0f},
        {{3578, 3574}, 192.0f},  // eight tiles, six at most
        {{10246}, 192.0f},
        {{kSightBonusFace}, 96.0f},
        {{8962, 3574, 10246}, 320.0f},
    };
    for (const Case& c : cases) {
        Wear(c.clothes);
        EXPECT_FLOAT_EQ(GetSightRadius(), c.pixels) << c.clothes.size() << " items, first " << *c.clothes.begin();
    }
}

TEST_F(WorldTileFadeTest, AFueledSightLimitWidensSightToSixTilesAndCapsTheDarknessAtHalf)
{
    TestInventoryHost host;
    host.localPlayer = true;
    m_player.items.SetHost(&host);
    Wear({kSightLimitFace});
    EXPECT_FLOAT_EQ(GetSightRadius(), 32.0f) << "without fuel";
    m_player.items.AddItem(kSightLimitFuel, 1);
    EXPECT_FLOAT_EQ(GetSightRadius(), 192.0f);

    testsupport::WorldBlobBuilder blob(30, 1);
    blob.Tile(0, 0).background = kFadeBackground;
    MakeWorld(blob);
    // At 800 pixels the tile is outside even the widened sight of 192, so it darkens: 0.8 + 0.1
    // would be 0.9, and the cap brings it to 0.5.
    PlacePlayer(800.0f, 0.0f);
    TileAt(0, 0)->m_fadePrevious = 0.8f;
    m_renderer->m_fadeOverride = -1.0f;
    m_renderer->UpdateTileFade(TileAt(0, 0));
    EXPECT_FLOAT_EQ(TileAt(0, 0)->m_foregroundFade, 0.5f);
    // The host is a local of this test while m_player belongs to the fixture and outlives it, so
    // the inventory must let go of the host before it is destroyed.
    m_player.items.SetHost(nullptr);
}

TEST_F(WorldTileFadeTest, WhileTheSightLimitBurnsTheDarknessIsDarkGreen)
{
    // A plain white texture adds no colour of its own, so the logged quad shows just the tint the
    // renderer chose.
    WriteProgramFile("game/water.hxtex", testsupport::MakePictureTextureFile(256, 256, 256, 192, true, [](int32_t, int32_t) {
                         return testsupport::PictureColor{255, 255, 255, 255};
                     }));
    TestInventoryHost host;
    host.localPlayer = true;
    m_player.items.SetHost(&host);
    Wear({kSightLimitFace});
    testsupport::WorldBlobBuilder blob(2, 1);
    blob.Tile(0, 0).background = kFadeBackground;
    MakeWorld(blob);
    Tile* dark = TileAt(0, 0);
    auto darknessColor = [&] {
        // Set before both draws, so the two colours differ only by the fuel. The alpha follows
        // from it: 0.6 * 255 = 153.
        dark->m_fadePrevious = 0.6f;
        Kit().ClearDrawLog();
        DrawFrame([&] { m_renderer->DrawDarkness({dark}); });
        const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 8, 6);
        EXPECT_EQ(quads.size(), 1u);
        std::array<int32_t, 4> color{};
        // EXPECT_EQ does not end the lambda, so an empty log has to be caught before quads[0] is
        // read. The colour then stays all zero and the comparison outside fails as well.
        if (!quads.empty())
            std::copy(std::begin(quads[0].color), std::end(quads[0].color), color.begin());
        return color;
    };
    EXPECT_EQ(darknessColor(), (std::array<int32_t, 4>{0, 0, 0, 153})) << "without fuel";
    m_player.items.AddItem(kSightLimitFuel, 1);
    // Green 128 at alpha 153, premultiplied as the draw log keeps it.
    EXPECT_EQ(darknessColor(), (std::array<int32_t, 4>{0, 128 * 153 / 255, 0, 153}));
    m_player.items.SetHost(nullptr);
}

TEST_F(WorldTileFadeTest, ASolidTileBetweenHidesTheTile)
{
    // Bare sight ends at 32 pixels, so without this item the tile 128 pixels away would be hidden
    // by distance alone and the wall would prove nothing.
    Wear({8962});
    PlacePlayer(0.0f, 32.0f);
    float distance = 0.0f;
    MakeWorld(testsupport::WorldBlobBuilder(8, 3));
    EXPECT_TRUE(m_renderer->IsTileInSight(TileAt(4, 1), &distance));
    // The distance runs from the player's top-left corner to the tile's: 4 * 32 - 0 = 128.
    EXPECT_FLOAT_EQ(distance, 128.0f);

    testsupport::WorldBlobBuilder walled(8, 3);
    // The wall fills the column from top to bottom, so no line from the player to tile (4, 1) can
    // pass above or below it.
    for (int32_t y = 0; y < 3; ++y)
        walled.Tile(2, y).foreground = kFadeWall;
    MakeWorld(walled);
    EXPECT_FALSE(m_renderer->IsTileInSight(TileAt(4, 1), &distance));
    EXPECT_TRUE(m_renderer->IsTileInSight(TileAt(1, 1), &distance)) << "the wall hides nothing before it";
}

TEST_F(WorldTileFadeTest, DarknessClearedBySightClosesAboutTenUpdatesAfterThePlayerLeaves)
{
    testsupport::WorldBlobBuilder blob(4, 1);
    for (int32_t x = 0; x < 4; ++x)
        blob.Tile(x, 0).background = kFadeBackground;
    MakeWorld(blob);
    std::vector<Tile*> row;
    for (int32_t x = 0; x < 4; ++x) {
        row.push_back(TileAt(x, 0));
        // Both values start fully dark: an update reads the previous fade and writes the current
        // one, and the frame then carries the result over.
        row.back()->m_foregroundFade = 1.0f;
        row.back()->m_fadePrevious = 1.0f;
    }
    Wear({8962});
    PlacePlayer(0.0f, 0.0f);
    // Each frame one fade update: the tile passes compute, the darkness pass keeps the result.
    const auto update = [&] {
        // Fades are computed only while the override is below 0, so it is set again ahead of each
        // frame.
        m_renderer->m_fadeOverride = -1.0f;
        DrawFrame();
    };
    // Ten steps of 0.1 lead from 1 to 0; the eleventh absorbs what float rounding may leave over.
    for (int i = 0; i < 11; ++i)
        update();
    for (const Tile* tile : row)
        EXPECT_FLOAT_EQ(tile->m_foregroundFade, 0.0f) << tile->m_x;

    PlacePlayer(2000.0f, 0.0f);
    for (int i = 0; i < 9; ++i)
        update();
    // The end tiles have one fading neighbour and the inner ones two, yet all four stay in step,
    // because smoothing equal values changes nothing.
    for (const Tile* tile : row)
        EXPECT_NEAR(tile->m_foregroundFade, 0.9f, 1e-4f) << tile->m_x;
    // The tenth step reaches full darkness, but ten rounded additions of 0.1 may stop just short
    // of 1, hence a lower bound and no exact value.
    update();
    for (const Tile* tile : row)
        EXPECT_GE(tile->m_foregroundFade, 0.99999f) << tile->m_x;
    update();
    update();
    for (const Tile* tile : row)
        EXPECT_TRUE(tile->m_fadeFull) << tile->m_x << " lies fully dark under the overlay";
}

}  // namespace
