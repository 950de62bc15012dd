// Item tests by id, type and flag; see ItemPredicates.h. Each id list is built on first use.
#include "items/ItemPredicates.h"

#include "items/ItemIdSet.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

namespace {

// The record of `id`, or one with every field at its default for an id outside the database.
const ItemInfo& RecordOrDefault(int32_t id)
{
    // Static, so the reference handed out for an unknown id outlives the call. Its visualEffect
    // and flags are 0, which makes the tests below answer false for such an id. A reference to a
    // real record lasts only until the next database load, so read the field at once and don't
    // store it.
    static const ItemInfo kDefault;
    // Looked up anew on each call, so the tests that go through here follow the loaded database,
    // while the id lists stay fixed for the life of the process.
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item != nullptr ? *item : kDefault;
}

}  // namespace

bool IsSeeHiddenItem(int32_t id)
{
    static const ItemIdSet set{3710, 4552};
    return set.Contains(id);
}

bool HasTileBoundEffect(int32_t id)
{
    static const ItemIdSet set{3002, 5530};
    return set.Contains(id);
}

bool IsDeathTrapBlockItem(int32_t id)
{
    static const ItemIdSet set{5274, 6994};
    return set.Contains(id);
}

// Separate from IsLegExtendingFootwear, though 9648 and 10390 are in both lists. A yes from one
// says nothing about the other.
bool IsLegExtendingItem(int32_t id)
{
    static const ItemIdSet set{4822, 4824, 4826, 4828, 6996, 9648, 10390, 10688};
    return set.Contains(id);
}

// Being listed here does not make an item offset footwear: IsOffsetFootwear accepts 1496 but not
// 1758.
bool IsLegExtendingFootwear(int32_t id)
{
    static const ItemIdSet set{1496, 1740, 1758, 2574, 3230, 4990, 6372, 7918,
                               8834, 8948, 9648, 10390, 10404, 10878, 11140};
    return set.Contains(id);
}

// The groups do not exclude each other: 10504 is in this one and in group C, so a caller that
// stops at the first match gets a result that depends on its order of tests.
bool IsFootwearOffsetGroupA(int32_t id)
{
    static const ItemIdSet set{766,  898,  1272, 1274, 1582, 1830, 1950, 1966, 2216,  2220,  2230,
                               2384, 2394, 3068, IdSpan(3650, 3666), 4152, 4168, 4262, 4628,  4714,
                               4948, 5022, 5212, 5422, 6112, 6376, 6982, 7296, 7298,  7384,  7950,
                               8018, 8952, 8956, 8958, 9034, 9426, 9434, 9442, 9650,  10504, 10720, 10990};
    return set.Contains(id);
}

bool IsFootwearOffsetGroupB(int32_t id)
{
    static const ItemIdSet set{2048, 2064, 3788, 9134};
    return set.Contains(id);
}

bool IsFootwearOffsetGroupC(int32_t id)
{
    static const ItemIdSet set{592,  1012, 1018, 1176, 1178, 1320, 1978, 2214, 2402, 2868,  2984, 3118,
                               3250, IdSpan(4112, 4118), 4662, 4998, 5012, 5018, 5210, 6038,  6040, 6194,
                               6196, 6338, 6966, 7100, 7146, 7348, 7562, 7640, 7642, 7906,  7976, 8054,
                               8314, 8356, 8368, 8608, 9208, 9360, 9470, 10066, 10236, 10248, 10504, 11310};
    return set.Contains(id);
}

// IsOffsetFootwear does not take this group whole; it leaves out 6298, 9136 and 9138.
bool IsFootwearOffsetGroupD(int32_t id)
{
    static const ItemIdSet set{3442, 3696, 4184, 4412, 4414, 4536, 4946, 4960, 5208, 5544, 5554, 5558, 5562,
                               5566, 5576, 5582, 6298, 7118, 7144, 7518, 7530, 7756, 7762, 7994, 8288, 8290,
                               8292, 8294, 8494, 8812, 9056, 9136, 9138, 9184, 10668, 10688, 10890, 11168};
    return set.Contains(id);
}

// IsOffsetFootwear does not call this test or group F's but repeats their ids in its own list. An
// id added to either has to be added there as well to count as offset footwear.
bool IsFootwearOffsetGroupE(int32_t id)
{
    static const ItemIdSet set{1740, 9648};
    return set.Contains(id);
}

bool IsFootwearOffsetGroupF(int32_t id) { return id == 2974; }

bool IsOffsetFootwear(int32_t id)
{
    // The exception cancels only membership through group D. An id listed here would still be
    // accepted if another group or the extra list held it.
    static const ItemIdSet exceptFromD{6298, 9136, 9138};
    // 8289, 8291 and 8293 are the odd ids between group D's 8288 to 8294; group D itself answers
    // false for them.
    static const ItemIdSet more{8289, 8291, 8293, 760, 1496, 1740, 2574, 2974, 3074, 3230, 6996, 7654, 9648};
    return IsFootwearOffsetGroupA(id) || IsFootwearOffsetGroupB(id) || IsFootwearOffsetGroupC(id) ||
           (IsFootwearOffsetGroupD(id) && !exceptFromD.Contains(id)) || more.Contains(id);
}

bool IsBedItem(int32_t id)
{
    static const ItemIdSet set{280, 1256, 6160, 6426, 9040, 9756, 10808};
    return set.Contains(id);
}

// Shares no id with IsBedItem, so code that treats both alike has to ask both.
bool IsSeatItem(int32_t id)
{
    static const ItemIdSet set{106,  218,  652,  1450, 1600, 1604, 2068,  3426,  4418,  4448,  4962,  6162,
                               6164, 6206, 6324, 7294, 7738, 7888, 7986,  8242,  8250,  8966,  8994,  9080,
                               9128, 9196, 9432, 9440, 9614, 10254, 10776, 10896, 11056, 11330, 11410, 11446};
    return set.Contains(id);
}

bool IsFuelPackItem(int32_t id)
{
    static const ItemIdSet set{1746, 1960, 2758, 8518};
    return set.Contains(id);
}

// Goes by id and not by the record's type, so a new item of this kind is unknown here until its id
// is added.
bool IsWorldLockItem(int32_t id)
{
    static const ItemIdSet set{242, 1796, 2408, 2950, 4428, 4802, 5260, 5814, 5980, 7188, 8470, 9640, 10410, 11072};
    return set.Contains(id);
}

bool IsCountedTileItemA(int32_t id)
{
    static const ItemIdSet set{3270, 3496, 3558};
    return set.Contains(id);
}

bool IsCountedTileItemB(int32_t id)
{
    static const ItemIdSet set{3280, 3284, 3286, 3412, 3414, 3498, 3770, 3772};
    return set.Contains(id);
}

bool IsTileRuleItemA(int32_t id)
{
    static const ItemIdSet set{10870, 10872, 10874};
    return set.Contains(id);
}

// 6546 is also among the ids that IsForbiddenInventoryItem refuses only when `extended` is set.
bool IsTileRuleItemB(int32_t id)
{
    static const ItemIdSet set{3760, 6546};
    return set.Contains(id);
}

bool IsTileRuleItemC(int32_t id)
{
    static const ItemIdSet set{6286, 6288, 6290, 10584};
    return set.Contains(id);
}

bool IsRendererRefreshItem(int32_t id)
{
    static const ItemIdSet set{6142, 9270};
    return set.Contains(id);
}

bool IsRootItem(int32_t id) { return id == 8772; }

// The ranges here and in plant lists A and B start at 8623, 8624 and 8626 with the same 6, and the
// forbidden inventory list has two more from 8625 and 8627. A change to the extent of one probably
// concerns the others.
bool IsRootingPlantItem(int32_t id)
{
    static const ItemIdSet set{2735, 4753, 8521, IdRange(8623, 8713, 6)};
    return set.Contains(id);
}

bool IsPlantListItemA(int32_t id)
{
    static const ItemIdSet set{IdRange(8624, 8714, 6)};
    return set.Contains(id);
}

bool IsPlantListItemB(int32_t id)
{
    static const ItemIdSet set{IdRange(8626, 8716, 6), 9674, 9676, 9678};
    return set.Contains(id);
}

// Has no list of its own, so an id added to list A or B is accepted here too.
bool IsPlantListItemC(int32_t id) { return IsPlantListItemA(id) || IsPlantListItemB(id); }

// Holds even and odd ids, and an id does not bring in its neighbour: 4455 is listed without 4454,
// and 2034 without 2035.
bool IsSeedDrawListItem(int32_t id)
{
    static const ItemIdSet set{112, 611, 1626, 2034, 2036, 4455, 4490, 5996};
    return set.Contains(id);
}

bool IsOverlayListItemA(int32_t id)
{
    static const ItemIdSet set{8070, 8072, 8074};
    return set.Contains(id);
}

bool IsOverlayListItemB(int32_t id)
{
    static const ItemIdSet set{7314, 7316, 7318};
    return set.Contains(id);
}

bool IsBackItemListA(int32_t id)
{
    static const ItemIdSet set{2722, 3114, 4970, 4972, 5020, 6284, 8024, 8026};
    return set.Contains(id);
}

// Both ends count, and so do the odd ids between them, such as 8577. The other range tests written
// this way behave the same.
bool IsBackItemListB(int32_t id) { return id >= 8576 && id <= 8582; }

bool IsRenderListItemA(int32_t id) { return id >= 7836 && id <= 7842; }

bool IsRenderListItemB(int32_t id)
{
    static const ItemIdSet set{2912, 3008, 3010, 3040, 3100, 5740, 6254, 6256, 6258, 6932, 10262};
    return set.Contains(id);
}

bool IsRenderListItemC(int32_t id) { return id >= 6866 && id <= 6878; }

bool IsHatItemListA(int32_t id) { return id >= 8006 && id <= 8012; }

bool IsBackItemListC(int32_t id) { return id >= 7676 && id <= 7682; }

bool IsRenderListItemD(int32_t id) { return id >= 9116 && id <= 9122; }

// Exactly two ids; 9137 between them is not included. They are also two of the three that
// IsOffsetFootwear leaves out of group D.
bool IsRenderListItemE(int32_t id) { return id == 9136 || id == 9138; }

// 2446, 2518, 2628 and 2726 are also the ids with a key of their own in SuperpowerSortKey. Any
// other card gets its key from the formula there, as 2304 gets 17906, so a new card may need a row
// in that table too.
bool IsPowerCardItem(int32_t id)
{
    static const ItemIdSet set{IdSpan(2292, 2300), 2304, IdSpan(2308, 2342), 2446, 2518, 2628, 2726,
                               IdSpan(3148, 3154), 3842, 4696};
    return set.Contains(id);
}

// Ids in the first list are refused whatever `extended` says, and the flag only adds to them: 9727
// is refused either way, 7180 only with the flag set.
bool IsForbiddenInventoryItem(int32_t id, bool extended)
{
    static const ItemIdSet always{
        1,    6,    7,    9,    19,   33,   113,  203,  227,  229,  243,  244,  245,  1425, 1459, 1461,
        1489, 1493, 1509, 1675, 1797, 1805, 1877, 1905, 2221, 3495, 5481, 5639, 5739, 5815, 5817, 5993,
        6021, 6547, 6548, 6955, 7189, 7194, 7782, 7975, 8282, 8285, 8287, 8515, IdRange(8625, 8717, 6),
        IdRange(8627, 8717, 6), 8777, 9299, 9367, 9438, 9471, 9472, 9473, 9475, 9476, 9479, 9490, 9500,
        9540, 9550, 9560, 9570, 9590, 9625, 9629, 9631, 9635, 9636, 9637, 9639, 9641, 9643, 9649, 9675,
        9677, 9679, 9683, 9687, 9713, 9715, 9717, 9726, 9727};
    static const ItemIdSet extendedOnly{1508, 6000, 6546, 6850, 6852, 6864, 7180, 7182, 7372};
    return always.Contains(id) || (extended && extendedOnly.Contains(id));
}

// Accepts null, so the result of a GetItem lookup can be passed straight in; a missing item is no
// main door.
bool IsMainDoorItemInfo(const ItemInfo* item) { return item != nullptr && item->type == 13; }

bool IsFadingTileItem(int32_t id)
{
    const int32_t effect = RecordOrDefault(id).visualEffect;
    return effect == 33 || effect == 41;
}

// Takes a record and not an id, so the caller must already have found the item. Types 123 and 125
// both count.
bool IsTypeGroup123Item(const ItemInfo& item) { return item.type >= 123 && item.type <= 125; }

// Tests the 16-bit `flags` word; the same bit in `flags2` is not looked at.
bool HasItemFlag0x2000(int32_t id) { return (RecordOrDefault(id).flags & 0x2000) != 0; }

// The set holds NPC types here, not item ids. An item id passed by mistake could match, since 4 or
// 6 are valid numbers in both.
bool IsGhostNpcType(int32_t npcType)
{
    static const ItemIdSet set{1, 4, 6, 7, 11, 12};
    return set.Contains(npcType);
}

bool IsItemNpcType(int32_t npcType) { return npcType == 2 || npcType == 10; }

// The set holds frame numbers. Frame 8 is absent although the other even frames from 0 to 10 are
// present, so a test for even numbers could not replace it.
bool FrameHasSecondLayer(int32_t frame)
{
    static const ItemIdSet set{0, 2, 4, 6, 10};
    return set.Contains(frame);
}
