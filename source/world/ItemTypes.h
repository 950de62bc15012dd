// Item types and ids that several world rules name.
#pragma once

#include <cstdint>

inline constexpr int32_t kItemTypeLock = 3;
inline constexpr int32_t kItemTypeMainDoor = 13;
inline constexpr int32_t kItemTypeSeed = 19;
inline constexpr int32_t kItemTypeRobot = 113;
inline constexpr int32_t kItemTypeRobotCommand = 114;
inline constexpr int32_t kItemTypeNpcSpawner = 133;

// The items of a placed foreground that is not a block: the fist and the hand items.
inline constexpr int32_t kItemFist = 18;
// The background that carries a tile-bound effect.
inline constexpr int32_t kItemEffectBackground = 3004;

// Item types that go into a tile's background.
inline constexpr bool IsBackgroundItemType(int32_t type) { return type == 18 || type == 22 || type == 23 || type == 28; }
