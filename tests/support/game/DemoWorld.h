// The bundled game server's demo content: a small item database whose blocks draw from the generated
// tile sheet, two worlds to walk between, and the starting inventory. Shared by the server program
// and the tests that tour it.
#pragma once

#include "tests/support/game/ItemsDatBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct DemoItems {
    static constexpr int32_t kDirt = 2;
    static constexpr int32_t kCave = 14;
    static constexpr int32_t kFist = 18;
    static constexpr int32_t kRock = 34;
    static constexpr int32_t kLava = 4;
    // Bare feet: every avatar without shoes is drawn from these two records, a sheet and a cell.
    static constexpr int32_t kBareFeetSheet = 250;
    static constexpr int32_t kBareFeetCell = 832;
};

// Every id up to the highest demo item; each block names "tiles_page1.hxtex" with hash 0, so the
// client has no file to fetch.
ItemsDatBuilder BuildDemoItems();

// The world named `name` ("START" or any other name): dirt ground over cave background with a few
// rocks; other names get a different landscape. Always loadable by the client's reader.
std::vector<uint8_t> BuildDemoWorld(const std::string& name);
// Where the player appears in a demo world, in pixels.
inline constexpr float kDemoSpawnX = 320.0f;
inline constexpr float kDemoSpawnY = 288.0f;

// The inventory record of a new player: the fist, dirt and rock.
std::vector<uint8_t> BuildDemoInventory();

}  // namespace testsupport
