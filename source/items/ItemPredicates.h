// The tests that tie special behaviour to fixed item ids, item types and item flags, kept here so
// that no other part of the game repeats an id list.
#pragma once

#include <cstdint>

class ItemInfo;

// Tests on item ids.
bool IsSeeHiddenItem(int32_t id);
bool HasTileBoundEffect(int32_t id);
bool IsDeathTrapBlockItem(int32_t id);
bool IsLegExtendingItem(int32_t id);
bool IsLegExtendingFootwear(int32_t id);
bool IsFootwearOffsetGroupA(int32_t id);
bool IsFootwearOffsetGroupB(int32_t id);
bool IsFootwearOffsetGroupC(int32_t id);
bool IsFootwearOffsetGroupD(int32_t id);
bool IsFootwearOffsetGroupE(int32_t id);
bool IsFootwearOffsetGroupF(int32_t id);
bool IsOffsetFootwear(int32_t id);
bool IsBedItem(int32_t id);
bool IsSeatItem(int32_t id);
bool IsFuelPackItem(int32_t id);
bool IsWorldLockItem(int32_t id);
bool IsCountedTileItemA(int32_t id);
bool IsCountedTileItemB(int32_t id);
// Honoured by the tile rules only when the server's protocol number is above 131.
bool IsTileRuleItemA(int32_t id);
bool IsTileRuleItemB(int32_t id);
bool IsTileRuleItemC(int32_t id);
bool IsRendererRefreshItem(int32_t id);
bool IsRootItem(int32_t id);
bool IsRootingPlantItem(int32_t id);
bool IsPlantListItemA(int32_t id);
bool IsPlantListItemB(int32_t id);
bool IsPlantListItemC(int32_t id);
bool IsSeedDrawListItem(int32_t id);
bool IsOverlayListItemA(int32_t id);
bool IsOverlayListItemB(int32_t id);
bool IsBackItemListA(int32_t id);
bool IsBackItemListB(int32_t id);
bool IsRenderListItemA(int32_t id);
bool IsRenderListItemB(int32_t id);
bool IsRenderListItemC(int32_t id);
bool IsHatItemListA(int32_t id);
bool IsBackItemListC(int32_t id);
bool IsRenderListItemD(int32_t id);
bool IsRenderListItemE(int32_t id);
bool IsPowerCardItem(int32_t id);
// Items the inventory may not hold; `extended` adds a few more ids.
bool IsForbiddenInventoryItem(int32_t id, bool extended);

// Tests on records, types and flags. Ids outside the item database answer as an item whose fields
// are all at their defaults.
bool IsMainDoorItemInfo(const ItemInfo* item);
bool IsFadingTileItem(int32_t id);
bool IsTypeGroup123Item(const ItemInfo& item);
bool HasItemFlag0x2000(int32_t id);
bool IsGhostNpcType(int32_t npcType);
bool IsItemNpcType(int32_t npcType);
bool FrameHasSecondLayer(int32_t frame);
