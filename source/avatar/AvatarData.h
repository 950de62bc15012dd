// The per-avatar data that the world model keeps for the clothed displays of tile extras: the skin
// colour, the nine clothing slots, the two special-clothing words and the role skin. The avatars
// add their activated-tile state to it.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kClothingSlotCount = 9;

class AvatarData {
public:
    AvatarData() = default;
    virtual ~AvatarData() = default;

    uint32_t m_skinColor = 0xFFFFFFFF;
    std::array<uint16_t, kClothingSlotCount> m_clothing{};
    std::array<uint32_t, 2> m_specialClothing{};
    uint32_t m_roleSkin = 6;
};
