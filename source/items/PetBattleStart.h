// The start message of a pet battle (the extra data of a pet battle command 1): the arena mode,
// then for each side its name, avatar net id (-1 for a tile side), tile, swap cooldown, two pets
// and ten status slots. Read whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kPetBattleStatusSlots = 10;

struct PetBattleStartStatus {
    int32_t type = 0;
    int32_t level = 0;  // one byte
    int32_t param = 0;
};

struct PetBattleStartPet {
    std::string name;
    int32_t health = 0;
    int32_t maxHealth = 0;
    std::array<int32_t, 3> abilities{};
    std::array<int32_t, 3> cooldowns{};
};

struct PetBattleStartSide {
    std::string name;
    int32_t netId = -1;
    int32_t tileX = 0;  // one byte
    int32_t tileY = 0;  // one byte
    int32_t swapCooldown = 0;
    std::array<PetBattleStartPet, 2> pets;
    std::array<PetBattleStartStatus, kPetBattleStatusSlots> statuses;
};

struct PetBattleStart {
    int32_t arenaMode = 0;
    std::array<PetBattleStartSide, 2> sides;

    // Reads (`write` false) or writes the message in its wire form; writing with a null buffer
    // measures. False when a field does not fit the buffer; a failed read leaves `*this` partly
    // filled, for the caller to throw away.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);
};

// The whole message, or false when the bytes end before it does.
[[nodiscard]] bool ReadPetBattleStart(const uint8_t* bytes, size_t size, PetBattleStart* start);
