// The robot, command and NPC values of an item record: the item database carries them as its 15
// command values, in this order: a flag word (robot and command flags, weapon reach classes), the
// twelve parameters r0 to r11 (their meaning depends on the item type), and a timing value in
// milliseconds (a command's duration, an animated creature's frame interval).
#pragma once

#include "items/ItemInfo.h"

#include <cstdint>

inline constexpr int kItemParamCount = 12;

inline uint32_t GetItemNpcFlags(const ItemInfo& item) { return static_cast<uint32_t>(item.commandValues[0]); }

// Parameter r`n`, n from 0 to 11; 0 for any other n.
inline int32_t GetItemParam(const ItemInfo& item, int n)
{
    if (n < 0 || n >= kItemParamCount)
        return 0;
    return item.commandValues[static_cast<size_t>(1 + n)];
}

inline int32_t GetItemTimingValue(const ItemInfo& item) { return item.commandValues[1 + kItemParamCount]; }
