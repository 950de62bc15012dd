// The per-item traits table of the world's grid loops; see TileItemTraits.h.
#include "world/TileItemTraits.h"

#include "world/ItemTypes.h"
#include "world/Tile.h"
#include "world/TileJoinRules.h"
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
    m_count = static_cast<uint32_t>(m_entries.size());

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
        const bool noFrame = entry.spreadType == 0 || entry.spreadType == 1 || entry.spreadType == 6;
        const FrameRule rule = noFrame ? kNoFrame : entry.spreadType == 2 ? kBlobByItem : kFrameByTest;
        for (Connection& connection : entry.connections)
            connection = {rule, {static_cast<uint16_t>(id), static_cast<uint16_t>(id)}};
        if (IsFadingTileItem(id))
            entry.bits |= kFading;
        if (item.type == kItemTypeLock)
            entry.bits |= kLock;
        if (item.type == kItemTypeMainDoor || item.type == kItemTypeLock)
            entry.bits |= kClearsTreeMask;
        if (TileExtra::MakesExtraByItemType(item, id) || TileExtra::MakesExtraByItemFlag(item))
            entry.bits |= kMakesExtra;
        entry.collisionType = item.collisionType;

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

    // The 47-frame connection tests a neighbour beside the tile in the foreground and by the general
    // test in the background.
    for (const ForegroundJoinRule& rule : kForegroundJoinRules) {
        if ((rule.sides & kJoinBeside) != 0)
            AddJoinPartner(rule.item, false, rule.first, rule.first == rule.last);
    }
    for (const BackgroundJoinRule& rule : kBackgroundJoinRules) {
        if ((rule.tests & kJoinBackgroundAll) != 0)
            AddJoinPartner(rule.background, true, rule.neighbour, true);
    }
    JoinsByTest(kJoinsSteamItem, false);
}

void TileItemTraits::AddJoinPartner(int32_t id, bool background, uint16_t partner, bool single)
{
    if (!HasRecord(id))
        return;
    uint16_t (&joins)[2] = m_entries[static_cast<size_t>(id)].connections[background ? 1 : 0].partners;
    // The partners are the item itself until rows name others.
    if (single && joins[0] == id)
        joins[0] = partner;
    else if (single && joins[1] == id)
        joins[1] = partner;
    else
        JoinsByTest(id, background);
}

void TileItemTraits::JoinsByTest(int32_t id, bool background)
{
    if (!HasRecord(id))
        return;
    FrameRule& rule = m_entries[static_cast<size_t>(id)].connections[background ? 1 : 0].rule;
    if (rule == kBlobByItem)
        rule = kFrameByTest;
}
