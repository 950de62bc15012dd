// The per-item traits table of the world's grid loops; see TileItemTraits.h.
#include "world/TileItemTraits.h"

#include "world/ItemTypes.h"
#include "world/Tile.h"
#include "world/World.h"

#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"

#include <memory>

const TileItemTraits& TileItemTraits::Current()
{
    static TileItemTraits s_traits;
    const ItemInfoManager* items = GetItemInfoManager();
    if (s_traits.m_items != items || s_traits.m_generation != items->GetGeneration())
        s_traits.Build(*items);
    return s_traits;
}

void TileItemTraits::Build(const ItemInfoManager& items)
{
    m_items = &items;
    m_generation = items.GetGeneration();
    m_entries.assign(static_cast<size_t>(items.GetItemCount()), Entry{});

    // The registry is asked about a tile as placing the item leaves it: the item in the foreground
    // with the extra the placement gives. One extra serves every item; only its type is read.
    Tile probe;
    auto extra = std::make_unique<TileExtra>();
    for (int32_t id = 0; id < items.GetItemCount(); ++id) {
        const ItemInfo& item = *items.GetItem(id);
        Entry& entry = m_entries[static_cast<size_t>(id)];
        entry.spreadType = item.spreadType >= 0 && item.spreadType < kOtherSpread ? static_cast<uint8_t>(item.spreadType)
                                                                                   : kOtherSpread;
        if ((item.flags & 0x1) != 0)
            entry.bits |= kFacing;
        if (IsFadingTileItem(id))
            entry.bits |= kFading;
        if (item.type == kItemTypeLock)
            entry.bits |= kLock;

        probe.m_foreground = static_cast<uint16_t>(id);
        const uint8_t extraType = TileExtra::TypeForPlacedItem(item, id);
        if (extraType != 0) {
            extra->m_type = extraType;
            probe.m_extra = std::move(extra);
        }
        if (World::RegistryActsOn(probe, true))
            entry.bits |= kRegisters;
        if (probe.m_extra)
            extra = std::move(probe.m_extra);
    }

    Tile blank;
    m_blankTileUnregisters = World::RegistryActsOn(blank, false);
}
