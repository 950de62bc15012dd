// The bundled server's demo worlds as their players left them, for as long as the server runs: one
// keeper for every client of a server, so that a player entering a world finds what the others did
// there (blocks broken and placed, objects picked up) and the hits of a block not yet broken. At
// most kMostWorlds are kept: past them a world of another name than the demo's own is forgotten
// (made new when it is entered again) for each new one.
#pragma once

#include "tests/support/game/WorldBlobBuilder.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

class DemoKeptWorlds {
public:
    static constexpr size_t kMostWorlds = 64;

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
    // Whether a player going to `name` finds a world there: one of the demo's own, or one a player
    // made and the demo has not forgotten.
    bool Has(const std::string& name) const;

private:
    std::map<std::string, Kept> m_worlds;
};

}  // namespace testsupport
