// The local player's carried tiles and tile cues; see TouchedTiles.h.
#include "avatar/TouchedTiles.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "session/GameLogicComponent.h"
#include "source/particles/EffectManager.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr uint32_t kTouchedTileItems[] = {1694, 1696, 1698, 1700, 1702, 4716, 4738};
constexpr uint16_t kMarkerItem = 4742;
constexpr int32_t kTakenEffect = 44;
constexpr int32_t kMarkerEffect = 1;
constexpr int32_t kFlameEffect = 20;
constexpr int32_t kGongEffect = 18;
constexpr float kGongScatter = 32.0f;

// A negative index gives null, which is what lets -1 stand for an empty slot or no marker. Null
// also comes back while there is no tile map.
Tile* TileAt(int32_t index)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    return map && index >= 0 ? map->GetTileByIndex(index) : nullptr;
}

bool ShowsCarriedItem(const Tile* tile) { return tile && IsTouchedTileItem(tile->GetVisibleForeground()); }

bool ShowsMarker(const Tile* tile) { return tile && tile->GetVisibleForeground() == kMarkerItem; }

void SpawnAt(int32_t effect, CL_Vec2<float> at, float angle, float value)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(effect, at.x, at.y, angle, 0.0f, value, 0);
}

// The reverse of TileAt: null becomes -1.
int32_t IndexOf(const Tile* tile) { return tile ? tile->m_index : -1; }

}  // namespace

bool IsTouchedTileItem(uint32_t item)
{
    return std::find(std::begin(kTouchedTileItems), std::end(kTouchedTileItems), item) != std::end(kTouchedTileItems);
}

// Without `restore` no tile is touched; the stored indexes are simply forgotten, which suits a map
// that is being dropped.
void TouchedTiles::ReleaseAll(bool restore)
{
    for (int32_t& slot : m_slots) {
        Tile* tile = TileAt(slot);
        // The tile may have changed since it was taken. One that no longer shows a carried item
        // keeps its flag, as the flag may now mean something else.
        if (restore && ShowsCarriedItem(tile))
            tile->ClearFlags(TILEFLAG_ON);
        slot = -1;
    }
    m_flameOn = m_gongOn = m_doorOpen = m_livesShown = false;
    m_livesExtraValue = 0;
    m_lives = 0;
    if (restore)
        SetMarkerTile(nullptr);
    else
        m_markerTile = -1;
}

// Null passes the item check on purpose, because it is the request to give the slot's item back.
void TouchedTiles::SetSlotTile(int32_t slot, Tile* tile)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    if (tile && !ShowsCarriedItem(tile))
        return;
    NetAvatar* player = GetAvatarHost().GetLocalPlayer();
    if (!player)
        return;
    int32_t& held = m_slots[static_cast<size_t>(slot)];
    // The old tile is put out before the new one is lit. Taking the tile the slot already holds
    // therefore ends with it lit; in the reverse order it would end dark.
    if (Tile* old = TileAt(held); ShowsCarriedItem(old))
        old->ClearFlags(TILEFLAG_ON);
    held = IndexOf(tile);
    if (!tile)
        return;
    tile->SetFlags(TILEFLAG_ON);
    SpawnAt(kTakenEffect, tile->GetCenterPos(), 0.0f, 0.0f);
    // The effect carries the item's picture from the tile's centre to the player, who is named by
    // net id.
    if (EffectManager* effects = GetEffectManager())
        effects->AddPointToAvatar(tile->GetVisibleForeground(), 1, tile->GetCenterPos(), player->m_netID);
}

// Not const because reading also cleans up: an index whose tile has changed is reset to -1 here.
Tile* TouchedTiles::GetSlotTile(int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    int32_t& held = m_slots[static_cast<size_t>(slot)];
    Tile* tile = TileAt(held);
    if (!ShowsCarriedItem(tile)) {
        held = -1;
        return nullptr;
    }
    return tile;
}

// Compares with what each tile shows now and leaves stale slots as they are. Empty slots resolve
// to null and match nothing.
bool TouchedTiles::ContainsItem(int32_t item) const
{
    return std::any_of(m_slots.begin(), m_slots.end(), [item](int32_t index) {
        const Tile* tile = TileAt(index);
        return tile && tile->GetVisibleForeground() == item;
    });
}

const Tile* TouchedTiles::GetMarkerTile() const { return TileAt(m_markerTile); }

// The old marker goes out before the new one lights, so setting the same tile again leaves it lit.
// The index is stored even if the tile does not show the marker item; the ShowsMarker test then
// keeps its flag from being changed.
void TouchedTiles::SetMarkerTile(Tile* tile)
{
    if (!GetAvatarHost().GetLocalPlayer())
        return;
    if (Tile* old = TileAt(m_markerTile); ShowsMarker(old)) {
        old->ClearFlags(TILEFLAG_ON);
        SpawnAt(kMarkerEffect, old->GetCenterPos(), 0.0f, 1.0f);
    }
    m_markerTile = IndexOf(tile);
    if (ShowsMarker(tile)) {
        tile->SetFlags(TILEFLAG_ON);
        SpawnAt(kMarkerEffect, tile->GetCenterPos(), 0.0f, 1.0f);
    }
}

// Only the change from off to on has a sound and an effect; going out is silent. The state is
// recorded even when there is no local player to play them.
void TouchedTiles::SetFlame(bool on, CL_Vec2<float> point)
{
    NetAvatar* player = GetAvatarHost().GetLocalPlayer();
    if (!m_flameOn && on && player) {
        player->PlayPositionedSound("audio/flame_go.wav");
        SpawnAt(kFlameEffect, point, 270.0f, 0.0f);
    }
    m_flameOn = on;
}

// Both changes, on and off, strike the gong, unlike the flame. A repeated state does nothing
// audible.
void TouchedTiles::SetGong(bool on, CL_Vec2<float> point)
{
    NetAvatar* player = GetAvatarHost().GetLocalPlayer();
    if (on != m_gongOn && player) {
        player->PlayPositionedSound("audio/gong.wav");
        for (int i = 0; i < 10; ++i) {
            // Each of the ten effects gets its own offset, up to 32 pixels either way on both
            // axes.
            const CL_Vec2<float> scatter{RandomRangeFloat(-kGongScatter, kGongScatter),
                                         RandomRangeFloat(-kGongScatter, kGongScatter)};
            SpawnAt(kGongEffect, point + scatter, 0.0f, 0.0f);
        }
    }
    m_gongOn = on;
}

// The sound plays on every call, even if the door already was in that state.
void TouchedTiles::SetDoor(bool open)
{
    m_doorOpen = open;
    if (NetAvatar* player = GetAvatarHost().GetLocalPlayer())
        player->PlayPositionedSound(open ? "audio/door_open.wav" : "audio/door_shut.wav");
}

void TouchedTiles::SetLives(int32_t lives, int32_t extraValue)
{
    m_livesShown = true;
    m_livesExtraValue = extraValue;
    m_lives = lives;
}

// The count stops at zero, and the display stays on.
void TouchedTiles::LoseLife()
{
    if (m_lives > 0)
        --m_lives;
}
