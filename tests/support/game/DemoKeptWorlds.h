// The bundled server's demo worlds as their players left them, for as long as the server runs: one
// keeper for every client of a server, so that a player entering a world finds what the others did
// there (blocks broken and placed, objects picked up) and the hits of a block not yet broken.
#pragma once

#include "tests/support/game/WorldBlobBuilder.h"

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

class DemoKeptWorlds {
public:
    // A tile's hits since it was whole, and when it was hit last.
    struct TileHits {
        uint8_t hits = 0;
        uint64_t lastMs = 0;
    };
    struct Kept {
        WorldBlobBuilder blob;
        // By tile index.
        std::map<int32_t, TileHits> hits;
    };

    // The world `name`, made as the demo makes it when no one has been there yet.
    Kept& Get(const std::string& name);

private:
    std::map<std::string, Kept> m_worlds;
};

}  // namespace testsupport
