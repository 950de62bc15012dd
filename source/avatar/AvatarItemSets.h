// Item-id lists that the avatar's render state tests and that the item database's predicates do not
// cover yet.
#pragma once

#include <cstdint>

// Feet items that carry the avatar (ridden): the offset groups A and C and the listed others.
bool IsRiddenFootwear(int32_t id);
// Back items that cover an avatar standing still.
