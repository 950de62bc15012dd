// The backgrounds that read their settings from a tile of the world they are made for: the haze
// colour, the item field, the block, the rain's music and the mascot's items, read from a loaded
// world's first tile of the settings item (and the world lock's word), and read again when the
// shown id is asked for again.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "engine/core/EngineColor.h"
#include "source/backgrounds/BackgroundFactory.h"
#include "source/backgrounds/Background_Blocks.h"
#include "source/backgrounds/Background_DigitalRain.h"
#include "source/backgrounds/Background_Haze.h"
#include "source/backgrounds/Background_Mascot.h"
#include "source/backgrounds/Background_Pineapple.h"
#include "source/items/ItemInfo.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int32_t kSettingsWorldWidth = 8;
constexpr int32_t kSettingsWorldHeight = 4;

class WorldTileSettingsTest : public BackgroundTest {
protected:
    WorldTileSettingsTest()
    {
        const std::vector<uint8_t> blob =
            testsupport::WorldBlobBuilder(kSettingsWorldWidth, kSettingsWorldHeight).Name("SETTINGS").Build();
        EXPECT_TRUE(m_world.LoadFromMem(blob.data(), blob.size(), kFormClient));
        m_block.id = 700;
        m_block.type = 22;
        m_seed.id = 701;
        m_seed.baseColor = 0x3060C0FF;
        m_seed.overlayColor = 0x10A020FF;
        m_host.m_items = {{700, &m_block}, {701, &m_seed}};
    }

    // Shows `item` in the tile at (x, y) with an extra, and returns the extra to fill in.
    TileExtra& PutSettingsTile(int32_t x, int32_t y, uint16_t item)
    {
        Tile* tile = m_world.GetTileMap()->GetTile(x, y);
        tile->SetForegroundRaw(item);
        tile->m_extra = std::make_unique<TileExtra>();
        return *tile->m_extra;
    }

    World m_world;
    ItemInfo m_block;
    ItemInfo m_seed;
};

std::array<float, 3> HazeTint(int32_t red, int32_t green, int32_t blue)
{
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f};
}

TEST_F(WorldTileSettingsTest, TheHazeTakesItsColourFromTheFirstColourTile)
{
    // Bits 8-15 red, 16-23 green, 24-31 blue; the low byte is not used.
    PutSettingsTile(5, 0, 3694).m_value = 0x40C08011;
    PutSettingsTile(2, 1, 3694).m_value = 0x01020300;
    std::unique_ptr<IWorldBackground> made = MakeWorldBackground(28, &m_world);
    auto& haze = dynamic_cast<Background_Haze&>(*made);
    EXPECT_EQ(haze.m_tint, HazeTint(128, 192, 64));

    // Asked for again, the colour is read anew and the fade restarts.
    m_world.GetTileMap()->GetTile(5, 0)->m_extra->m_value = 0x0000FF00;
    haze.m_fadeAlpha = 0.0f;
    haze.OnSelectedAgain();
    EXPECT_EQ(haze.m_tint, HazeTint(255, 0, 0));
    EXPECT_FLOAT_EQ(haze.m_fadeAlpha, 1.0f);

    // A colour tile without its extra counts as none: the warm default.
    m_world.GetTileMap()->GetTile(5, 0)->m_extra.reset();
    m_world.GetTileMap()->GetTile(2, 1)->m_extra.reset();
    haze.OnSelectedAgain();
    EXPECT_EQ(haze.m_tint, HazeTint(255, 128, 64));
}

TEST_F(WorldTileSettingsTest, TheItemFieldReadsSpinInvertItemAndFallSpeed)
{
    TileExtra& extra = PutSettingsTile(3, 2, 3832);
    extra.m_flags = 0x2;
    extra.m_value = 700;
    extra.m_word1 = 30;
    std::unique_ptr<IWorldBackground> made = MakeWorldBackground(29, &m_world);
    auto& field = dynamic_cast<Background_Pineapple&>(*made);
    EXPECT_FALSE(field.m_bSpin);
    EXPECT_TRUE(field.m_bInvert);
    EXPECT_EQ(field.m_itemId, 700);
    EXPECT_FLOAT_EQ(field.m_fallSpeed, 30.0f);
    // The sky takes the seed's colour inverted: red 0xC0, green 0x60, blue 0x30 become 0x3F, 0x9F, 0xCF.
    EXPECT_EQ(field.m_colorA, MakeColor(0x3F, 0x9F, 0xCF, 255));

    // An item the database does not know falls back to item 2.
    extra.m_flags = 0x1;
    extra.m_value = 999;
    field.OnSelectedAgain();
    EXPECT_TRUE(field.m_bSpin);
    EXPECT_EQ(field.m_itemId, 2);
}

TEST_F(WorldTileSettingsTest, TheBlocksShowTheBlockOfTheirTile)
{
    PutSettingsTile(0, 3, 5000).m_value = 700;
    std::unique_ptr<IWorldBackground> made = MakeWorldBackground(34, &m_world);
    EXPECT_EQ(made->GetBlockItem(), 700);

    // A tile of another item is not the settings tile.
    m_world.GetTileMap()->GetTile(0, 3)->SetForegroundRaw(5002);
    dynamic_cast<Background&>(*made).OnSelectedAgain();
    EXPECT_EQ(made->GetBlockItem(), Background_Blocks::kDefaultBlock);
}

TEST_F(WorldTileSettingsTest, TheRainMachineSwitchesTheMusicOnAndOff)
{
    TileExtra& machine = PutSettingsTile(7, 3, 6854);
    machine.m_value = 1;
    std::unique_ptr<IWorldBackground> made = MakeWorldBackground(42, &m_world);
    auto& rain = dynamic_cast<Background_DigitalRain&>(*made);
    EXPECT_NE(rain.m_pMusic, nullptr);
    machine.m_value = 0;
    rain.OnSelectedAgain();
    EXPECT_EQ(rain.m_pMusic, nullptr);
    Background_DigitalRain::ResetOccupiedCells();
}

TEST_F(WorldTileSettingsTest, TheMascotTakesItsItemsFromTheLockWordAndItsMotionFromItsTile)
{
    TileExtra& settings = PutSettingsTile(4, 1, 6280);
    settings.m_flags = 0x1;
    settings.m_word1 = 40;
    // Low half 700 (the main item), high half -2 with its sign kept.
    PutSettingsTile(0, 0, 242).m_word22 = 0xFFFE02BCu;
    m_world.m_worldLockTile = m_world.GetTileMap()->GetTile(0, 0);
    WorldRenderer renderer;
    renderer.SetWorld(&m_world);
    renderer.SelectBackground(41);
    ASSERT_EQ(renderer.m_currentBackgroundId, 41);
    auto* mascot = dynamic_cast<Background_Mascot*>(renderer.GetBackground());
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->m_mainItemId, 700);
    EXPECT_EQ(mascot->m_secondItemId, -2);
    EXPECT_TRUE(mascot->m_bSpin);
    EXPECT_FLOAT_EQ(mascot->m_fallSpeed, 40.0f);
    EXPECT_EQ(mascot->m_skyColorA, MakeColor(0xC0, 0x60, 0x30, 255));

    // Asked for again, the same mascot reads its tile anew.
    settings.m_flags = 0;
    settings.m_word1 = 60;
    renderer.SelectBackground(41);
    EXPECT_EQ(renderer.GetBackground(), mascot);
    EXPECT_FALSE(mascot->m_bSpin);
    EXPECT_FLOAT_EQ(mascot->m_fallSpeed, 60.0f);

    // A guild change refreshes the same mascot from the lock's new word.
    m_world.m_worldLockTile->m_extra->m_word22 = 0x00030005u;
    renderer.RefreshMascotBackground();
    EXPECT_EQ(renderer.GetBackground(), mascot);
    EXPECT_EQ(mascot->m_mainItemId, 5);
    EXPECT_EQ(mascot->m_secondItemId, 3);
}

TEST_F(WorldTileSettingsTest, AGuildRefreshLeavesOtherBackgroundsAlone)
{
    WorldRenderer renderer;
    renderer.SetWorld(&m_world);
    renderer.SelectBackground(2);
    IWorldBackground* before = renderer.GetBackground();
    renderer.RefreshMascotBackground();
    EXPECT_EQ(renderer.m_currentBackgroundId, 2);
    EXPECT_EQ(renderer.GetBackground(), before);
}

}  // namespace
