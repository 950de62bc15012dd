// The look of an avatar that the server controls: skin colour, death and respawn animations, the
// nine clothing slots and the role skin. Every NetAvatar holds one; the world model keeps one per
// clothed display in a tile extra, with the two special-clothing words it stores besides.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

inline constexpr int kClothingSlotCount = 9;

class AvatarData {
public:
    AvatarData() = default;
    virtual ~AvatarData() = default;

    // 0 outside slots 0..8.
    uint16_t GetClothing(int32_t slot) const { return IsSlot(slot) ? m_clothing[static_cast<size_t>(slot)] : 0; }
    // Other slots are ignored.
    void SetClothing(int32_t slot, uint16_t item)
    {
        if (IsSlot(slot))
            m_clothing[static_cast<size_t>(slot)] = item;
    }
    void GetClothes(uint16_t* out) const { std::copy(m_clothing.begin(), m_clothing.end(), out); }
    void SetClothes(const uint16_t* clothes) { std::copy(clothes, clothes + kClothingSlotCount, m_clothing.begin()); }
    // An id of 0 matches any empty slot.
    bool IsWearing(int32_t item) const
    {
        return std::any_of(m_clothing.begin(), m_clothing.end(), [item](uint16_t worn) { return worn == item; });
    }
    // The skin colour as the server sends it; -1 (all bits set) for none.
    int32_t GetSkinColor() const { return static_cast<int32_t>(m_skinColor); }
    void SetSkinColor(int32_t color) { m_skinColor = static_cast<uint32_t>(color); }
    float GetDeathAnim() const { return m_deathAnim; }
    void SetDeathAnim(float id) { m_deathAnim = id; }
    float GetRespawnAnim() const { return m_respawnAnim; }
    void SetRespawnAnim(float id) { m_respawnAnim = id; }
    uint32_t GetRoleSkin() const { return m_roleSkin; }
    void SetRoleSkin(uint32_t roleSkin) { m_roleSkin = roleSkin; }

    uint32_t m_skinColor = 0xFFFFFFFF;
    float m_deathAnim = 0.0f;
    float m_respawnAnim = 0.0f;
    std::array<uint16_t, kClothingSlotCount> m_clothing{};
    std::array<uint32_t, 2> m_specialClothing{};
    // 0..5 the six roles, 6 no role skin.
    uint32_t m_roleSkin = 6;

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kClothingSlotCount; }
};
