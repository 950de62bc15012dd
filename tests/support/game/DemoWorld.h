// The bundled game server's demo content: an item database whose blocks, props and clothes draw from
// the generated sheets (their cells from the tile sheet's layout), the worlds to walk between, the
// starting inventory and the outfits the players wear. Shared by the server program and the tests
// that tour it.
#pragma once

#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct DemoItems {
    static constexpr int32_t kDirt = 2;
    static constexpr int32_t kLava = 4;
    static constexpr int32_t kDoor = 12;
    static constexpr int32_t kCave = 14;
    static constexpr int32_t kFist = 18;
    static constexpr int32_t kSign = 20;
    static constexpr int32_t kRock = 34;
    static constexpr int32_t kSand = 40;
    static constexpr int32_t kBrick = 42;
    static constexpr int32_t kWood = 44;
    static constexpr int32_t kIce = 46;
    static constexpr int32_t kMetal = 48;
    static constexpr int32_t kGlass = 50;
    static constexpr int32_t kBackWall = 52;
    static constexpr int32_t kChest = 54;
    static constexpr int32_t kLamp = 56;
    static constexpr int32_t kFlowers = 58;
    static constexpr int32_t kMushroom = 60;
    static constexpr int32_t kCrate = 62;
    // Clothes of the clothing sheet.
    static constexpr int32_t kShortHair = 100;
    static constexpr int32_t kLongHair = 102;
    static constexpr int32_t kCap = 104;
    static constexpr int32_t kStrawHat = 106;
    static constexpr int32_t kBlueShirt = 108;
    static constexpr int32_t kRedShirt = 110;
    static constexpr int32_t kGreenShirt = 112;
    static constexpr int32_t kJeans = 114;
    static constexpr int32_t kBrownTrousers = 116;
    static constexpr int32_t kSneakers = 118;
    static constexpr int32_t kBoots = 120;
    static constexpr int32_t kHammer = 122;
    static constexpr int32_t kBackpack = 124;
    // What the demo's store sells for gems.
    static constexpr int32_t kRainBoots = 126;
    static constexpr int32_t kMagicHat = 128;
    static constexpr int32_t kSmallLock = 130;
    static constexpr int32_t kWorldLock = 132;
    // The token the store's header counts.
    static constexpr int32_t kToken = 1486;
    // Clothes with looks of their own (the item render objects), worn by the scripted players.
    static constexpr int32_t kAquaWings = 10170;
    static constexpr int32_t kChampionCape = 10338;
    static constexpr int32_t kSpruceGoose = 10506;

    // The feet every avatar without shoes stands on: the renderer takes the cells of 832 from the
    // sheet of 250.
    static constexpr int32_t kBareFeetSheet = 250;
    static constexpr int32_t kBareFeetCell = 832;
};

// How long a block or prop hit but not broken takes to be whole again.
inline constexpr int32_t kDemoHealSeconds = 6;

inline constexpr int32_t kDemoWorldWidth = 60;
inline constexpr int32_t kDemoWorldHeight = 32;
inline constexpr int32_t kDemoTileSize = 32;
// The avatars' collision box is 20 x 30 pixels from their position.
inline constexpr int32_t kDemoAvatarWidth = 20;
inline constexpr int32_t kDemoAvatarHeight = 30;

// Whether the database holds the clothes with looks of their own that the demo shows off (their ids
// run past 10,000, and every id up to them is in the database).
enum class DemoLooks { Plain, Showcase };

// Every id up to the highest demo item; each block names "tiles_page1.hxtex" with hash 0, so the
// client has no file to fetch.
ItemsDatBuilder BuildDemoItems(DemoLooks looks = DemoLooks::Plain);

// The worlds the demo offers a player by name; any other name the player types that the demo takes
// (DemoWorldNames) is a world too.
inline constexpr const char* kDemoWorldNames[] = {"START", "MARKET", "GARDEN"};

// The world named `name`: "START" is the showcase (a house, a pond, a hill with a cave, a rocky
// outcrop with ice, signs and items lying about); any other name gets a sandier land of its own.
// Always loadable by the client's reader.
std::vector<uint8_t> BuildDemoWorld(const std::string& name);
// The same world before it is written: to be changed as its players change it.
WorldBlobBuilder NewDemoWorld(const std::string& name);
// The row of the first solid tile from the sky down in column `x` of the world `name`.
int32_t DemoGroundRow(const std::string& name, int32_t x);
// The position (its collision box's top) at which an avatar stands on the ground of column `x`.
float DemoStandingY(const std::string& name, int32_t x);

// Where the player appears in a demo world, in pixels: standing on the ground of the spawn column,
// beside the welcome sign in START. The ground of the other worlds lies higher there, so their spawn
// is DemoSpawnY's: an avatar placed inside a solid tile dies at once.
inline constexpr int32_t kDemoSpawnColumn = 10;
inline constexpr float kDemoSpawnX = kDemoSpawnColumn * kDemoTileSize + 6.0f;
inline constexpr float kDemoSpawnY = 14 * kDemoTileSize - kDemoAvatarHeight;
// The spawn's height in the world `name` (kDemoSpawnY in START).
float DemoSpawnY(const std::string& name);

// What a player wears (the server's nine clothing slots, hat first) and its skin colour.
struct DemoOutfit {
    std::array<uint16_t, 9> clothes;
    uint32_t skin;
};

// What a player who joins the demo wears: short hair, a blue shirt, jeans and sneakers.
inline constexpr DemoOutfit kDemoNewPlayerOutfit = {
    {0, DemoItems::kBlueShirt, DemoItems::kJeans, DemoItems::kSneakers, 0, 0, 0, DemoItems::kShortHair, 0},
    0x8AB4E6FF};

}  // namespace testsupport
