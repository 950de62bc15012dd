// The state of a running team or score game, held by the game logic. The team game's own issue
// reads and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class NetAvatar;

struct TeamEventState {
    static constexpr int kTeamCount = 5;

    std::string name;
    uint8_t mode = 0;
    int32_t value = 0;
    uint8_t teamCount = 0;
    std::array<int32_t, kTeamCount> scores{};
    std::array<NetAvatar*, 3> leaders{};
    uint8_t quiet = 0;
};
