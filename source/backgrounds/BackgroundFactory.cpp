/*
 * Turns a background id into a configured background object. MakeWorldBackground finds the id in
 * kBackgroundRows, calls that row's maker with the world's weather, stores the id and world on the
 * result and runs ApplyBackgroundSettings for the first time. On a re-selection the same function
 * runs with `again` true: settings from world tiles are read again, fixed ones are left alone. The
 * id alone decides which class ApplyBackgroundSettings casts to, so the table and the switch must
 * agree. ResolveMascotBackgroundId is not called from here, so its result has to be passed in as
 * the id.
 */
#include "source/backgrounds/BackgroundFactory.h"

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
#include "source/backgrounds/Background_Default.h"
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
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"

namespace {

constexpr int32_t kMascotId = 41;

using BackgroundMaker = std::unique_ptr<Background> (*)(int32_t weather);

// Drops the weather so that classes without a constructor argument fit the same function pointer
// type as those that take it.
template <class T>
std::unique_ptr<Background> MakePlain(int32_t)
{
    return std::make_unique<T>();
}

template <class T>
std::unique_ptr<Background> MakeWithWeather(int32_t weather)
{
    return std::make_unique<T>(weather);
}

std::unique_ptr<Background> MakePagoda(int32_t)
{
    return std::make_unique<Background_Pagoda>(30);
}

// One row per background id of the selection table.
struct BackgroundRow {
    int32_t id;
    BackgroundMaker make;
};
// Searched by id, not by position, so the order of rows is free, but the first match wins.
// Changing the class of 21, 24 to 29, 31, 34 or 42 also means changing ApplyBackgroundSettings,
// whose static_cast to the old class would be undefined behaviour.
constexpr BackgroundRow kBackgroundRows[] = {
    {1, &MakePlain<Background_Sunset>},
    {2, &MakeWithWeather<Background_Night>},
    {3, &MakePlain<Background_Desert>},
    {4, &MakePlain<Background_Default>},
    {5, &MakePlain<Background_City>},
    {6, &MakePlain<Background_Harvest>},
    {7, &MakePlain<Background_Mars>},
    {8, &MakePlain<Background_Spooky>},
    {9, &MakePlain<Background_Maw>},
    {10, &MakePlain<Background_Blank>},
    {11, &MakePlain<Background_Snow>},
    {12, &MakePlain<Background_Bramch>},
    {13, &MakePlain<Background_BramchHappy>},
    {14, &MakePlain<Background_Undersea>},
    {15, &MakeWithWeather<Background_Warp>},
    {16, &MakeWithWeather<Background_Night>},
    {17, &MakeWithWeather<Background_Night>},
    {18, &MakePlain<Background_Party>},
    {19, &MakePlain<Background_Pineapple>},
    {20, &MakePlain<Background_NightSnow>},
    {21, &MakePlain<Background_Default>},
    {22, &MakePlain<Background_Wolf>},
    {23, &MakePlain<Background_Default>},
    {24, &MakePlain<Background_Haze>},
    {25, &MakePlain<Background_Haze>},
    {26, &MakePlain<Background_Haze>},
    {27, &MakePlain<Background_Haze>},
    {28, &MakePlain<Background_Haze>},
    {29, &MakePlain<Background_Pineapple>},
    {30, &MakePagoda},
    {31, &MakePlain<Background_Haze>},
    {32, &MakePlain<Background_Jungle>},
    {33, &MakePlain<Background_BalloonWarz>},
    {34, &MakePlain<Background_Blocks>},
    {35, &MakePlain<Background_Autumn>},
    {36, &MakePlain<Background_Heart>},
    {37, &MakePlain<Background_StPatricks>},
    {38, &MakePlain<Background_IceAge>},
    {39, &MakePlain<Background_Volcano>},
    {40, &MakePlain<Background_FloatingIslands>},
    {41, &MakePlain<Background_Mascot>},
    {42, &MakePlain<Background_DigitalRain>},
    {43, &MakePlain<Background_Monochrome>},
    {44, &MakePlain<Background_Treasure>},
    {45, &MakePlain<Background_Surgery>},
    {46, &MakePlain<Background_Bountiful>},
    {47, &MakeWithWeather<Background_Night>},
    {48, &MakeWithWeather<Background_Warp>},
    {49, &MakePlain<Background_Ascended>},
    {50, &MakePlain<Background_Destroyed>},
    {51, &MakePlain<Background_Bramblia>},
    {52, &MakePlain<Background_Dungeon>},
    {53, &MakePlain<Background_Legendary_City>},
};

// The haze colours of the ids that set one: red, green, blue, then the warm-tint and sunset-sky
// flags.
struct HazeRow {
    int32_t id;
    int32_t red;
    int32_t green;
    int32_t blue;
    bool warmTint;
    bool sunsetSky;
};
// Each id here must make a Background_Haze in kBackgroundRows, since the rows are applied through
// an unchecked cast. Id 28 is absent because its colour comes from a world tile.
constexpr HazeRow kHazeRows[] = {
    {24, 255, 0, 255, false, false}, {25, 255, 128, 64, true, false}, {26, 64, 255, 64, false, false},
    {27, 0, 255, 255, false, false}, {31, 64, 255, 64, true, true},
};

// Without the tile the haze gets the same orange as id 25, though not that row's warm tint.
void ApplyHazeColorTile(Background_Haze& haze, World* world)
{
    const TileSettings tile = ReadTileSettings(FirstTileOf(world, 3694), 3694);
    if (!tile.present) {
        haze.SetColor(255, 128, 64);
        return;
    }
    // Red, green and blue sit in the second, third and top bytes, and the lowest byte is ignored.
    // A value of 0x4080FF00 gives red 255, green 128 and blue 64.
    const uint32_t v = static_cast<uint32_t>(tile.value);
    haze.SetColor(static_cast<int32_t>((v >> 8) & 0xFF), static_cast<int32_t>((v >> 16) & 0xFF),
                  static_cast<int32_t>((v >> 24) & 0xFF));
}

}  // namespace

// Ids other than the mascot's pass through unchanged. The 0 returned for a zero settings word has
// no row in kBackgroundRows, which is how MakeWorldBackground comes to build the Default
// background.
int32_t ResolveMascotBackgroundId(int32_t id, const World* world)
{
    if (id != kMascotId)
        return id;
    const Tile* lock = world ? world->m_worldLockTile : nullptr;
    return ReadExtraWord(lock) == 0 ? 0 : id;
}

std::unique_ptr<IWorldBackground> MakeWorldBackground(int32_t id, World* world)
{
    // A null world counts as weather 0, so the weather-dependent classes can still be built.
    const int32_t weather = world ? world->GetWeather() : 0;
    std::unique_ptr<Background> background;
    for (const BackgroundRow& row : kBackgroundRows) {
        if (row.id == id) {
            background = row.make(weather);
            break;
        }
    }
    if (!background)
        background = std::make_unique<Background_Default>();
    // The requested id is stored even when the fallback was built: id 60 gives a Default
    // background with m_selectionId 60, and ApplyBackgroundSettings then finds nothing to do for
    // it. The world pointer is not owned.
    background->m_selectionId = id;
    background->m_pSelectionWorld = world;
    ApplyBackgroundSettings(*background, id, world, false);
    return background;
}

// `background` must be the object made for `id`, because the casts below are not checked at run
// time.
void ApplyBackgroundSettings(Background& background, int32_t id, World* world, bool again)
{
    switch (id) {
    case 21:
        if (!again)
            static_cast<Background_Default&>(background).m_bAltSky = true;
        break;
    case 28: {
        auto& haze = static_cast<Background_Haze&>(background);
        ApplyHazeColorTile(haze, world);
        // Starts the white fade-in over, so the reread colour appears through it. A new background
        // already begins with a fade alpha of 1.
        if (again)
            haze.m_fadeAlpha = 1.0f;
        break;
    }
    case 29: {
        auto& pineapple = static_cast<Background_Pineapple&>(background);
        pineapple.ApplyTileSettings(ReadTileSettings(FirstTileOf(world, 3832), 3832));
        if (again)
            pineapple.m_fadeAlpha = 1.0f;
        break;
    }
    case 34: {
        auto& blocks = static_cast<Background_Blocks&>(background);
        blocks.ApplyTileSettings(ReadTileSettings(FirstTileOf(world, 5000), 5000));
        if (again)
            blocks.m_fadeAlpha = 1.0f;
        break;
    }
    // Rereads its tile on re-selection like 28, 29 and 34, but without restarting the fade.
    case 42:
        static_cast<Background_DigitalRain&>(background)
            .ApplyTileSettings(ReadTileSettings(FirstTileOf(world, 6854), 6854));
        break;
    default:
        // The haze rows are constants, so applying them again on re-selection would change
        // nothing.
        if (again)
            break;
        for (const HazeRow& row : kHazeRows) {
            if (row.id != id)
                continue;
            auto& haze = static_cast<Background_Haze&>(background);
            haze.m_bSunsetSky = row.sunsetSky;
            haze.SetColor(row.red, row.green, row.blue);
            haze.m_bWarmTint = row.warmTint;
        }
        break;
    }
}
