// Background ids to classes, the settings some ids apply after creation, and what asking again for
// the shown id does.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "source/backgrounds/BackgroundFactory.h"
#include "source/items/ItemInfo.h"
#include "source/world/World.h"
#include "source/backgrounds/Background_Ascended.h"
#include "source/backgrounds/Background_Autumn.h"
#include "source/backgrounds/Background_BalloonWarz.h"
#include "source/backgrounds/Background_Blank.h"
#include "source/backgrounds/Background_Blocks.h"
#include "source/backgrounds/Background_Bountiful.h"
#include "source/backgrounds/Background_Bramblia.h"
#include "source/backgrounds/Background_Bramch.h"
#include "source/backgrounds/Background_BramchHappy.h"
#include "source/backgrounds/Background_City.h"
#include "source/backgrounds/Background_Desert.h"
#include "source/backgrounds/Background_Destroyed.h"
#include "source/backgrounds/Background_DigitalRain.h"
#include "source/backgrounds/Background_Dungeon.h"
#include "source/backgrounds/Background_FloatingIslands.h"
#include "source/backgrounds/Background_Harvest.h"
#include "source/backgrounds/Background_Haze.h"
#include "source/backgrounds/Background_Heart.h"
#include "source/backgrounds/Background_IceAge.h"
#include "source/backgrounds/Background_Jungle.h"
#include "source/backgrounds/Background_Legendary_City.h"
#include "source/backgrounds/Background_Mars.h"
#include "source/backgrounds/Background_Mascot.h"
#include "source/backgrounds/Background_Maw.h"
#include "source/backgrounds/Background_Monochrome.h"
#include "source/backgrounds/Background_Night.h"
#include "source/backgrounds/Background_Pagoda.h"
#include "source/backgrounds/Background_Party.h"
#include "source/backgrounds/Background_Pineapple.h"
#include "source/backgrounds/Background_Snow.h"
#include "source/backgrounds/Background_Spooky.h"
#include "source/backgrounds/Background_StPatricks.h"
#include "source/backgrounds/Background_Sunset.h"
#include "source/backgrounds/Background_Surgery.h"
#include "source/backgrounds/Background_Treasure.h"
#include "source/backgrounds/Background_Undersea.h"
#include "source/backgrounds/Background_Volcano.h"
#include "source/backgrounds/Background_Warp.h"
#include "source/backgrounds/Background_Wolf.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

namespace {

// Pairs the ids that share a class with that class. std::type_index is a copyable, comparable
// wrapper around what typeid yields, so it can be a member here and stand in EXPECT_EQ.
struct BackgroundClassCase {
    std::vector<int32_t> ids;
    std::type_index type;
};

// Each id from 1 to 53 stands in exactly one row, so a new id needs an entry here. The row of id 4
// also holds 0, -5, 54 and 99, which lie outside that range: an unknown id has to give the default
// scenery and not a null pointer.
const BackgroundClassCase kBackgroundClassCases[] = {
    {{1}, typeid(Background_Sunset)},
    {{2, 16, 17, 47}, typeid(Background_Night)},
    {{3}, typeid(Background_Desert)},
    {{4, 21, 23, 0, -5, 54, 99}, typeid(Background_Default)},
    {{5}, typeid(Background_City)},
    {{6}, typeid(Background_Harvest)},
    {{7}, typeid(Background_Mars)},
    {{8}, typeid(Background_Spooky)},
    {{9}, typeid(Background_Maw)},
    {{10}, typeid(Background_Blank)},
    {{11}, typeid(Background_Snow)},
    {{12}, typeid(Background_Bramch)},
    {{13}, typeid(Background_BramchHappy)},
    {{14}, typeid(Background_Undersea)},
    {{15, 48}, typeid(Background_Warp)},
    {{18}, typeid(Background_Party)},
    {{19, 29}, typeid(Background_Pineapple)},
    {{20}, typeid(Background_NightSnow)},
    {{22}, typeid(Background_Wolf)},
    {{24, 25, 26, 27, 28, 31}, typeid(Background_Haze)},
    {{30}, typeid(Background_Pagoda)},
    {{32}, typeid(Background_Jungle)},
    {{33}, typeid(Background_BalloonWarz)},
    {{34}, typeid(Background_Blocks)},
    {{35}, typeid(Background_Autumn)},
    {{36}, typeid(Background_Heart)},
    {{37}, typeid(Background_StPatricks)},
    {{38}, typeid(Background_IceAge)},
    {{39}, typeid(Background_Volcano)},
    {{40}, typeid(Background_FloatingIslands)},
    {{41}, typeid(Background_Mascot)},
    {{42}, typeid(Background_DigitalRain)},
    {{43}, typeid(Background_Monochrome)},
    {{44}, typeid(Background_Treasure)},
    {{45}, typeid(Background_Surgery)},
    {{46}, typeid(Background_Bountiful)},
    {{49}, typeid(Background_Ascended)},
    {{50}, typeid(Background_Destroyed)},
    {{51}, typeid(Background_Bramblia)},
    {{52}, typeid(Background_Dungeon)},
    {{53}, typeid(Background_Legendary_City)},
};

using BackgroundSelectionTest = BackgroundTest;

TEST_F(BackgroundSelectionTest, EveryIdMakesItsClass)
{
    for (const BackgroundClassCase& row : kBackgroundClassCases) {
        for (int32_t id : row.ids) {
            const std::unique_ptr<IWorldBackground> background = MakeWorldBackground(id, nullptr);
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(background, nullptr) << id;
            // typeid on a reference to a polymorphic object gives the class it was made as, while
            // typeid on the pointer would name only the pointer's own type. The comparison is
            // exact, so a class derived from the expected one fails too.
            const IWorldBackground& made = *background;
            EXPECT_EQ(std::type_index(typeid(made)), row.type) << "id " << id;
        }
    }
}

// Tint channels run from 0 to 1 and are written as a byte over 255, so 128 / 255 is about 0.502.
struct HazeCase {
    int32_t id;
    float red;
    float green;
    float blue;
    bool warmTint;
    bool sunsetSky;
};

// Colour alone does not tell these ids apart: 25 and 28 share the orange and differ in the warm
// flag, 26 and 31 share the green and differ in both flags. That is why each row checks all five
// values.
TEST_F(BackgroundSelectionTest, HazeIdsSetTheirTintAndFlags)
{
    // Id 28 without the colour tile of item 3694 takes the warm orange.
    const HazeCase cases[] = {
        {24, 1.0f, 0.0f, 1.0f, false, false},
        {25, 1.0f, 128 / 255.0f, 64 / 255.0f, true, false},
        {26, 64 / 255.0f, 1.0f, 64 / 255.0f, false, false},
        {27, 0.0f, 1.0f, 1.0f, false, false},
        {28, 1.0f, 128 / 255.0f, 64 / 255.0f, false, false},
        {31, 64 / 255.0f, 1.0f, 64 / 255.0f, true, true},
    };
    for (const HazeCase& row : cases) {
        const std::unique_ptr<IWorldBackground> made = MakeWorldBackground(row.id, nullptr);
        // A cast to a reference throws std::bad_cast when the class is another one, so a wrong
        // class fails the test before any field is read.
        const auto& haze = dynamic_cast<const Background_Haze&>(*made);
        EXPECT_FLOAT_EQ(haze.m_tint[0], row.red) << row.id;
        EXPECT_FLOAT_EQ(haze.m_tint[1], row.green) << row.id;
        EXPECT_FLOAT_EQ(haze.m_tint[2], row.blue) << row.id;
        EXPECT_EQ(haze.m_bWarmTint, row.warmTint) << row.id;
        EXPECT_EQ(haze.m_bSunsetSky, row.sunsetSky) << row.id;
    }
}

// The null world offers no tiles to read settings from, so what is checked here are the values an
// id falls back to.
TEST_F(BackgroundSelectionTest, SettingsIdsTakeTheirDefaultsWithoutTheirTiles)
{
    const std::unique_ptr<IWorldBackground> alt = MakeWorldBackground(21, nullptr);
    EXPECT_TRUE(dynamic_cast<const Background_Default&>(*alt).m_bAltSky);
    // The temporary pointer lives until the end of the full expression, long enough to read one
    // field. A reference kept for later lines needs a named owner, as with the pineapple below.
    EXPECT_FALSE(dynamic_cast<const Background_Default&>(*MakeWorldBackground(4, nullptr)).m_bAltSky);

    const std::unique_ptr<IWorldBackground> pineapple = MakeWorldBackground(29, nullptr);
    const auto& field = dynamic_cast<const Background_Pineapple&>(*pineapple);
    // Id 29 shares its class with id 19 but must end with its own item, spin and a sky that is not
    // fixed. The pair shows that these settings come from the id and not from the class.
    EXPECT_EQ(field.m_itemId, 2);
    EXPECT_TRUE(field.m_bSpin);
    EXPECT_FALSE(field.m_bFixedSky);
    EXPECT_FLOAT_EQ(field.m_fallSpeed, 50.0f);
    // Id 19 keeps the constructor's item and fixed sky.
    const std::unique_ptr<IWorldBackground> plain = MakeWorldBackground(19, nullptr);
    EXPECT_EQ(dynamic_cast<const Background_Pineapple&>(*plain).m_itemId, 2734);
    EXPECT_TRUE(dynamic_cast<const Background_Pineapple&>(*plain).m_bFixedSky);

    EXPECT_EQ(MakeWorldBackground(34, nullptr)->GetBlockItem(), Background_Blocks::kDefaultBlock);
    EXPECT_EQ(dynamic_cast<const Background_DigitalRain&>(*MakeWorldBackground(42, nullptr)).m_pMusic, nullptr);
}

// A fade of 1 is the start of the fade-in. Ids that take settings from tiles go back to it when
// selected again, and the others leave the running fade where it is.
TEST_F(BackgroundSelectionTest, AskingAgainRestartsTheFadeOnlyForTheTileSettingIds)
{
    struct AgainCase {
        int32_t id;
        bool fadesAgain;
    };
    // Ids 28 and 24 both make a Background_Haze, yet only 28 fades again, so the restart depends
    // on how the id was set up and cannot be decided by class.
    const AgainCase cases[] = {{28, true}, {29, true}, {34, true}, {42, false}, {5, false}, {24, false}};
    for (const AgainCase& row : cases) {
        std::unique_ptr<IWorldBackground> made = MakeWorldBackground(row.id, nullptr);
        auto& background = dynamic_cast<Background&>(*made);
        // A value between the two ends of the fade, so that both a restart to 1 and an untouched
        // fade can be recognised.
        background.m_fadeAlpha = 0.25f;
        background.OnSelectedAgain();
        EXPECT_FLOAT_EQ(background.m_fadeAlpha, row.fadesAgain ? 1.0f : 0.25f) << row.id;
    }
}

TEST_F(BackgroundSelectionTest, NightAndWarpTakeTheWorldsWeatherOfTheMoment)
{
    struct WeatherCase {
        int32_t id;
        uint16_t weather;
        size_t comets;
    };
    // The last row asks for id 2 in a world of weather 47 and still expects weather 47 with its
    // five comets. The comets follow the world's weather, not the id that was asked for.
    const WeatherCase cases[] = {{2, 2, 0}, {16, 16, 0}, {17, 17, 0}, {47, 47, 5}, {2, 47, 5}};
    for (const WeatherCase& row : cases) {
        // Declared before the background that receives its address, so it is destroyed after it.
        World world;
        world.m_baseWeather = row.weather;
        std::unique_ptr<IWorldBackground> made = MakeWorldBackground(row.id, &world);
        // The comets and the sky are counted only after this reset. The weather id of the warp
        // background below is read straight after creation, without one.
        made->Reset(true);
        const auto& night = dynamic_cast<const Background_Night&>(*made);
        EXPECT_EQ(night.m_weatherId, row.weather) << row.id;
        EXPECT_EQ(night.m_comets.size(), row.comets) << row.id;
        EXPECT_EQ(night.m_sky.size(), 200u);
    }
    World world;
    // Id 15 is asked for in a world of weather 48, so reading 48 back shows that the number came
    // from the world.
    world.m_baseWeather = 48;
    EXPECT_EQ(dynamic_cast<const Background_Warp&>(*MakeWorldBackground(15, &world)).m_weatherId, 48);
}

// Without the second argument id 41 resolves to 0, which the class table above maps to the default
// scenery, while 40 passes through unchanged. MakeWorldBackground does not make this check itself:
// given 41 and a null world it still creates the mascot.
TEST_F(BackgroundSelectionTest, TheMascotIdNeedsTheLockSettingsWord)
{
    EXPECT_EQ(ResolveMascotBackgroundId(41, nullptr), 0);
    EXPECT_EQ(ResolveMascotBackgroundId(40, nullptr), 40);
}

TEST_F(BackgroundSelectionTest, BlocksKeepOnlyBlockTypes)
{
    ItemInfo block;
    block.id = 700;
    block.type = 22;
    ItemInfo seed;
    seed.id = 701;
    seed.type = 3;
    // The host is given the addresses of the two locals, so they have to outlive the SetBlock
    // calls that look items up.
    m_host.m_items = {{700, &block}, {701, &seed}};
    Background_Blocks blocks;
    blocks.SetBlock(700, 1.0f);
    EXPECT_EQ(blocks.GetBlockItem(), 700);
    // The type decides: 700 with type 22 was kept, 701 with type 3 is refused. A refusal brings
    // back the default block and does not leave 700 in place.
    blocks.SetBlock(701, 1.0f);
    EXPECT_EQ(blocks.GetBlockItem(), Background_Blocks::kDefaultBlock);
    // No item is listed under 999, and an id that cannot be looked up ends at the default block as
    // well.
    blocks.SetBlock(999, 1.0f);
    EXPECT_EQ(blocks.GetBlockItem(), Background_Blocks::kDefaultBlock);
}

}  // namespace
