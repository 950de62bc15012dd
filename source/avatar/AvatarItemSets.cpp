// Item-id lists of the avatar's render state; see AvatarItemSets.h.
#include "avatar/AvatarItemSets.h"

#include "items/ItemIdSet.h"
#include "items/ItemPredicates.h"

// Tells whether a feet item is one the avatar rides; membership in either offset group or in the
// fixed id list is enough.
bool IsRiddenFootwear(int32_t id)
{
    // Static, so the list is built once, on the first call.
    static const ItemIdSet more{760,  1496, 1740, 2048, 2064, 2574, 2974, 3074,  3230,  3442,  3696,  3788,
                                4184, 4412, 4414, 4536, 4946, 4960, 5208, 5544,  5576,  5582,  6996,  7118,
                                7144, 7518, 7530, 7654, 7756, 7762, 7994, IdSpan(8288, 8294), 8494, 8812,
                                9056, 9134, 9184, 9426, 9648, 10668, 10688, 10890, 11168};
    return IsFootwearOffsetGroupA(id) || IsFootwearOffsetGroupC(id) || more.Contains(id);
}

