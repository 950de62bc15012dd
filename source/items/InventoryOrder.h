// The order in which the inventory lists its items, and the classes of items its panel's tabs show.
#pragma once

#include "items/InventoryEntry.h"

#include <cstdint>
#include <string>

// The classes that the tabs "Blocks", "Seeds", "Clothes" and "Other" show; always-shown items pass
// every tab and every search text.
enum class InventoryClass { kAlwaysShown, kSeed, kClothes, kOther, kBlock };

// `alternativeFist`: the current world uses item 9638 as its fist, which then is always shown.
InventoryClass ClassifyInventoryItem(int32_t itemID, int32_t type, bool alternativeFist);

// Whether the tab `tab` lists an entry of class `itemClass` that matched the search text. A tab name
// that is none of the five lists everything.
bool InventoryTabShows(const std::string& tab, InventoryClass itemClass);

// The strict order of two entries: by the items' inventory weight, then by their stored names in
// byte order.
bool CompareInventoryEntries(const InventoryEntry& a, const InventoryEntry& b);
