// The server's answers about tiles: a confirmed change with its placement or removal sound (and the
// local player's spent stack item), a hit with the material's sound, and whole tile records for one
// tile or a list of them. The world model applies the data; this file adds what the game plays and
// refreshes around it (outlines, the items moving in their tiles).
#include "source/session/GameLogicComponent.h"

#include "engine/core/Log.h"
#include "engine/util/RandomUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/LevelTouchComponent.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/TileListPlace.h"
#include "source/world/TileBoundEffectPool.h"
#include "source/world/TileOccupant.h"
#include "source/world/OutlineLists.h"
#include "source/world/RobotList.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"
#include "source/items/ItemPredicates.h"

#include <iterator>
#include <optional>

namespace {

// The sounds of one material: an item removed by a punch, and a hit.
struct MaterialSounds {
    int32_t material;
    const char* removed;
    const char* hit;
};
// Any material not listed sounds like wood (the last row).
constexpr MaterialSounds kMaterialSounds[] = {
    {1, "audio/punch_glass.wav", "audio/glass_hit.wav"},
    {2, "audio/rock_destroy.wav", "audio/rock_hit.wav"},
    {3, "audio/metal_destroy.wav", "audio/metal_hit.wav"},
    {0, "audio/wood_break.wav", "audio/wood_damage.wav"},
};

constexpr int32_t kFistItemID = 18;
constexpr int32_t kWrenchItemID = 32;
constexpr uint16_t kSwitchOnFlag = 0x40;
constexpr uint8_t kLastQuietSwitchHits = 7;
// A switched-on tile of this item bursts with its own sound and effect when it is hit.
constexpr int32_t kBurstingTileItemID = 6398;
constexpr int32_t kBurstEffect = 255;
// The puff shown where a producer tile's occupant starts again.
constexpr uint32_t kOccupantRestartEffect = 46;

// What a tile record can change of a producer tile's occupant: whether there is one, and its batch.
struct OccupantWatch {
    int32_t batch = -1;
    bool present = false;
};

OccupantWatch WatchOccupant(const Tile& tile)
{
    const std::optional<TileOccupant> occupant = tile.m_extra ? GetTileOccupant(*tile.m_extra) : std::nullopt;
    return occupant ? OccupantWatch{occupant->changeValue, occupant->itemId > 0} : OccupantWatch{};
}

// After a record was read into a tile: a producer occupant that came or went (with the producer
// itself too) is shown or taken away, and one of a new batch starts again from its home. The
// restarted entry, or null.
const TileBoundEffect* RefreshTileOccupant(TileBoundEffectPool& effects, const WorldTileMap& map, const Tile& tile,
                                           const OccupantWatch& before)
{
    const OccupantWatch now = WatchOccupant(tile);
    if (now.present != before.present)
        effects.RefreshTile(tile.m_x, tile.m_y);
    if (!now.present || now.batch == before.batch || now.batch == 0)
        return nullptr;
    TileBoundEffect* entry = effects.FindAtTile(tile.m_x, tile.m_y);
    if (entry)
        entry->Reset(map);
    return entry;
}

const MaterialSounds& SoundsOfItem(int32_t itemID)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemID);
    for (const MaterialSounds& row : kMaterialSounds) {
        if (item && row.material == item->material)
            return row;
    }
    return kMaterialSounds[std::size(kMaterialSounds) - 1];
}

int32_t ItemTypeOf(int32_t itemID)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemID);
    return item ? item->type : 0;
}

}  // namespace

void GameLogicComponent::RefreshRangeOutlines(int32_t oldForeground, int32_t newForeground)
{
    if (m_pWorldRenderer && (IsRendererRefreshItem(oldForeground) || IsRendererRefreshItem(newForeground)))
        m_pWorldRenderer->RebuildRangeOutlines();
}

void GameLogicComponent::HandleTileChangePacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    Tile* tile = m_pWorld->GetTileMap()->GetTile(packet->tileX, packet->tileY);
    if (!tile)
        return;
    const int32_t item = packet->value;
    const bool placement = ItemTypeOf(item) != 0;
    NetAvatar* actor = packet->netID == -1 ? nullptr : m_netObjectManager.GetObjectByNetID(packet->netID);
    const ItemInfo* info = GetItemInfoManager()->GetItem(item);
    if (placement && actor && actor == m_pLocalPlayer && info && info->maxAmount != 0 && packet->valueF2 == 0.0f &&
        m_playerItems.RemoveItem(item, 1) == 0) {
        int32_t fallback = m_playerItems.GetQuickSlot(0);
        if (fallback == kWrenchItemID && IsTutorialRestricted())
            fallback = kFistItemID;
        SetSelectedItem(fallback);
        // The hand is empty: a hold placing the item ends, and the panel shows quick slot 0 in hand.
        StopLevelTouchHold();
        SelectQuickSlotItem(0);
        RefreshInventoryUI();
    }
    // The actor's strike shows at the tile while the tile still holds what it broke.
    if (!placement && actor)
        actor->OnTileBreakEffect(tile);
    const uint16_t oldForeground = tile->GetVisibleForeground();
    const uint16_t oldBackground = tile->m_background;
    m_pWorld->ApplyZezuPacket(*packet);
    RefreshRangeOutlines(oldForeground, tile->GetVisibleForeground());
    const CL_Vec2<float> position = tile->GetPixelPos();
    if (placement) {
        PlayPositionedSound(position, IsSeedItem(info) ? "audio/tree_plant.wav" : "audio/tile_created.wav");
        return;
    }
    if (tile->m_background != oldBackground)
        PlayPositionedSound(position, SoundsOfItem(oldBackground).removed);
    else if (tile->GetVisibleForeground() != oldForeground)
        PlayPositionedSound(position, SoundsOfItem(oldForeground).removed);
}

void GameLogicComponent::SpawnScatteredEffects(int32_t effect, CL_Vec2<float> point)
{
    if (!m_pWorldRenderer)
        return;
    for (int i = 0; i < 10; ++i)
        m_pWorldRenderer->SpawnEffect(effect, point, RandomRangeFloat(0.0f, 360.0f), RandomRangeFloat(16.0f, 48.0f), 0, 0);
}

void GameLogicComponent::HandleTileHitPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    m_pWorld->ApplyZezuPacket(*packet);
    Tile* tile = m_pWorld->GetTileMap()->GetTile(packet->tileX, packet->tileY);
    // Only a hit by an avatar sounds.
    NetAvatar* actor = packet->netID == -1 ? nullptr : m_netObjectManager.GetObjectByNetID(packet->netID);
    if (!tile || !actor)
        return;
    const int32_t hitItem = tile->GetForegroundOrBackground();
    const int32_t type = ItemTypeOf(hitItem);
    const bool switchedOn = (tile->m_flags & kSwitchOnFlag) != 0;
    if (hitItem == kBurstingTileItemID && switchedOn) {
        PlayPositionedSound(tile->GetCenterPos(), "audio/blorb.wav");
        SpawnScatteredEffects(kBurstEffect, tile->GetCenterPos());
    }
    if ((type == 11 || type == 38) && switchedOn)
        return;
    if ((type == 12 || type == 23 || type == 122) && tile->m_hits <= kLastQuietSwitchHits) {
        PlayPositionedSound(tile->GetPixelPos(), "audio/switch.wav");
        return;
    }
    PlayPositionedSound(tile->GetPixelPos(), SoundsOfItem(hitItem).hit);
    actor->OnTileHitEffect(tile);
}

void GameLogicComponent::HandleTileUpdatePacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    WorldTileMap* map = m_pWorld->GetTileMap();
    Tile* tile = map->GetTile(packet->tileX, packet->tileY);
    uint8_t* extra = const_cast<uint8_t*>(GetExtraData(packet));
    if (!tile || !extra)
        return;
    const uint8_t hits = tile->m_hits;
    const uint16_t foreground = tile->GetVisibleForeground();
    const uint16_t background = tile->m_background;
    const OccupantWatch occupantBefore = WatchOccupant(*tile);
    int offset = 0;
    if (!tile->Serialize(extra, static_cast<int>(packet->extraDataLength), &offset, false, m_pWorld.get(), kFormClient,
                         m_pWorld->m_version))
        LogMessage("Tile update at (%d, %d) ended early", packet->tileX, packet->tileY);
    if (tile->GetVisibleForeground() == foreground && tile->m_background == background)
        tile->m_hits = hits;
    RefreshRangeOutlines(foreground, tile->GetVisibleForeground());
    if (m_pWorldRenderer) {
        m_pWorldRenderer->GetTileEffects().OnTileRecordRead(packet->tileX, packet->tileY, foreground, false);
        // A robot's commands are the tile's extra: the record may have changed them, or put another
        // item in the robot's place.
        m_pWorldRenderer->GetRobotList()->FollowTile(tile);
        const TileBoundEffect* restarted = RefreshTileOccupant(m_pWorldRenderer->GetTileEffects(), *map, *tile,
                                                               occupantBefore);
        if (restarted)
            QueueOwnCall("OnParticleEffect",
                         VariantListFromTwo(VariantFromUint32(kOccupantRestartEffect),
                                            VariantFromVector2({restarted->x, restarted->y})),
                         0);
    }
    map->UpdateTileConnections(packet->tileX, packet->tileY, true);
}

void GameLogicComponent::HandleTileUpdatesPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    WorldTileMap* map = m_pWorld->GetTileMap();
    uint8_t* extra = const_cast<uint8_t*>(GetExtraData(packet));
    const int size = static_cast<int>(packet->extraDataLength);
    int offset = 0;
    TileListPlace place;
    while (extra && place.Serialize(extra, size, &offset, false) && !place.IsEnd()) {
        const int32_t x = place.x;
        const int32_t y = place.y;
        Tile* tile = map->GetTile(x, y);
        // A record for a place outside the map cannot be skipped without reading it into some
        // tile, which would register that tile with the world: the rest of the list is dropped.
        if (!tile) {
            LogMessage("Tile updates name (%d, %d) outside the map; the rest of the list is dropped", x, y);
            break;
        }
        const uint16_t foreground = tile->GetVisibleForeground();
        const bool read = tile->Serialize(extra, size, &offset, false, m_pWorld.get(), kFormClient, m_pWorld->m_version);
        if (m_pWorldRenderer) {
            m_pWorldRenderer->GetTileEffects().OnTileRecordRead(x, y, foreground, true);
            m_pWorldRenderer->GetRobotList()->FollowTile(tile);
        }
        if (!read)
            break;
    }
    map->UpdateAllConnections();
    if (m_pWorldRenderer)
        m_pWorldRenderer->RebuildRangeOutlines();
}
