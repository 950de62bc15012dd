// The fixed tables behind item names and the inventory order: name families, tree names, clothing
// slot names, guild role tags and the inventory weight of each item type.
#pragma once

#include <cstdint>
#include <string>

// A series of items shown under one name: ids `first` to `last`, whose first id is `baseId`.
struct ItemFamily {
    uint32_t first;
    uint32_t last;
    const char* name;
    int32_t baseId;
};

// The family row that holds `id` (compared as an unsigned number), or null.
const ItemFamily* FindItemFamily(int32_t id);

// The fixed tree name of `id`, or null when its tree takes its name from its block.
const char* FindFixedTreeName(int32_t id);

// The clothing slot's name ("HAT" ... "CHEST", "NUM_BODY_PARTS" for 9); empty for any other slot.
std::string GetBodyPartName(int slot);

// The tag put after an avatar's name label for a guild role; empty for roles without one.
std::string GetRoleTagSuffix(int role);

// The inventory weight of items whose display name starts with "Superpower".
int32_t SuperpowerSortKey(int32_t id);

// The weight that stands for the whole sort key, rarity not added.
inline constexpr int32_t kSortKeyStopWeight = 18999;

struct SortWeight {
    int32_t value;
    // The value is the whole key.
    bool stop;
};

// The inventory weight of an item type before its rarity is added.
SortWeight SortWeightOfType(int32_t type);
