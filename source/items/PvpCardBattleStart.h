// The start message of a PvP card battle (the extra data of a card battle command 0): for each side
// its player's name, net id, two reserved bytes, health and max health. Read whole or not at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct PvpCardBattleStartSide {
    std::string name;
    int32_t netId = -1;
    uint16_t reserved = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
};

struct PvpCardBattleStart {
    std::array<PvpCardBattleStartSide, 2> sides;

    // Reads (`write` false) or writes the message; writing with a null buffer measures. False when a
    // field does not fit the buffer.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);
};

// The whole message, or false when the bytes end before it does.
[[nodiscard]] bool ReadPvpCardBattleStart(const uint8_t* bytes, size_t size, PvpCardBattleStart* start);
