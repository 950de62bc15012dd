// Constants and tiny helpers shared by the networked avatar's source files: the character-state
// bits the client reads, the tile flag and item types its physics knows, and id-list tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace NetAvatarRules {

// Bits of the first character-state word.
inline constexpr uint32_t kStateGhost = 0x1;
inline constexpr uint32_t kStateExtraJumpOnLanding = 0x2;
inline constexpr uint32_t kStateIgnoreBounce = 0x200;
inline constexpr uint32_t kStateIgnoreDeadly = 0x400;
inline constexpr uint32_t kStateFrozenInput = 0x800;
inline constexpr uint32_t kStateNoSpecialItems = 0x10000;
// Bits of the second word.
inline constexpr uint32_t kState2HairCling = 0x100;
inline constexpr uint32_t kState2SwappedControls = 0x800;
inline constexpr uint32_t kState2GlideWithoutItem = 0x40000;

// A tile flag with the avatars' meaning: the tile throws avatars back.
inline constexpr uint16_t kTileFlagBounce = 0x1000;
inline constexpr int32_t kCollisionPlatform = 2;
inline constexpr int32_t kCollisionGate = 5;
inline constexpr int32_t kCollisionDropThrough = 7;
// The render state's wall-cling pose.
inline constexpr uint8_t kAnimWallCling = 20;

inline bool IsOneOf(int32_t value, std::initializer_list<int32_t> list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

inline bool InRange(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

}  // namespace NetAvatarRules
