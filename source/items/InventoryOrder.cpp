// Inventory order and tab classes; see InventoryOrder.h.
#include "items/InventoryOrder.h"

#include "items/ItemIdSet.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

namespace {

struct TabClass {
    const char* tab;
    InventoryClass itemClass;
};

// The "All" tab and the always-shown class have no row here, because InventoryTabShows answers for
// both before it searches this table.
constexpr TabClass kTabClasses[] = {
    {"Blocks", InventoryClass::kBlock},
    {"Seeds", InventoryClass::kSeed},
    {"Clothes", InventoryClass::kClothes},
    {"Other", InventoryClass::kOther},
};

struct SortFacts {
    int32_t key;
    std::string name;
};

// An entry whose item the database no longer holds sorts as item 2 does, or first without it.
SortFacts FactsOf(const InventoryEntry& entry)
{
    const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(entry.itemID);
    if (item == nullptr)
        return {0, std::string()};
    return {item->GetSortKey(), item->name};
}

}  // namespace

InventoryClass ClassifyInventoryItem(int32_t itemID, int32_t type, bool alternativeFist)
{
    static const ItemIdSet otherTypes{8,  37, 53, 54, 56, 58, 64,  66,  72,  73,  82,  90,
                                      91, 92, 95, 96, 100, 114, 129, 132};
    // This test comes first, so type 0 items skip the groups below. The one exception is the
    // alternative fist: in a world without its flag it falls through to the last line and is
    // listed as a block.
    if (type == 1 || (type == 0 && (itemID != kAlternativeFistItem || alternativeFist)))
        return InventoryClass::kAlwaysShown;
    if (type == 19 || type == 51)
        return InventoryClass::kSeed;
    if (type == 20 || type == 107)
        return InventoryClass::kClothes;
    if (otherTypes.Contains(type))
        return InventoryClass::kOther;
    return InventoryClass::kBlock;
}

bool InventoryTabShows(const std::string& tab, InventoryClass itemClass)
{
    if (itemClass == InventoryClass::kAlwaysShown || tab == "All")
        return true;
    for (const TabClass& entry : kTabClasses) {
        if (tab == entry.tab)
            return itemClass == entry.itemClass;
    }
    // Reached when the name matches no row, so an unknown tab name shows the full inventory, not
    // an empty panel.
    return true;
}

bool CompareInventoryEntries(const InventoryEntry& a, const InventoryEntry& b)
{
    const SortFacts first = FactsOf(a);
    const SortFacts second = FactsOf(b);
    // Names decide only between equal keys. Entries equal in both give false whichever way round
    // they are compared, as a strict ordering for sorting requires.
    if (first.key != second.key)
        return first.key < second.key;
    return first.name < second.name;
}
