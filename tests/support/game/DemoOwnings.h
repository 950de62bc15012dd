// What a player of the bundled server's demo owns, as the server keeps it under the player's name:
// its wallet and purchases (DemoStore) and its inventory. DemoKeptOwnings keeps them for every client
// of one server, so that a player who connects again finds what it had, as it finds the worlds it
// changed (DemoKeptWorlds); at most kMostPlayers names are kept, a name past them playing with
// ownings of its own that no later connection finds.
#pragma once

#include "tests/support/game/DemoInventory.h"
#include "tests/support/game/DemoStore.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace testsupport {

struct DemoOwnings {
    DemoStore store;
    DemoInventory inventory;
};

class DemoKeptOwnings {
public:
    static constexpr size_t kMostPlayers = 1000;

    // The ownings of the player `name`, a new player's the first time.
    std::shared_ptr<DemoOwnings> Of(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<DemoOwnings>> m_players;
};

}  // namespace testsupport
