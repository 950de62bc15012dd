// The world renderer's tile-effect timers; see WorldTimers.h.
#include "world/WorldTimers.h"

#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/ParticleManager.h"
#include "source/session/TimerManager.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

namespace {

constexpr int32_t kEmitterTilesMs = 300;
constexpr int32_t kItem6976Ms = 400;
constexpr int32_t kItem7694Ms = 500;
constexpr int32_t kItem11170Ms = 300;

// Adds the tile while it shows `item` (switched on when `needsOn`), else drops it.
void TrackShownItem(std::set<uint16_t>& set, const Tile& tile, uint16_t item, bool needsOn)
{
    // TrackTile passes each tile of the draw list through here, so an index is dropped again if
    // the tile stops matching before its timer drains the set.
    if (tile.GetVisibleForeground() == item && (!needsOn || (tile.m_flags & TILEFLAG_ON) != 0))
        set.insert(tile.m_index);
    else if (!set.empty())
        set.erase(tile.m_index);
}

// The angle and side of a jet leaving a tile: to the right, or to the left of a mirrored tile.
void JetDirection(const Tile& tile, float* angle, float* offsetX)
{
    *angle = RandomRangeFloat(-10.0f, 10.0f);
    *offsetX = 16.0f;
    // A flipped tile turns the jet round: an angle of 4 becomes 184, and the start moves from 16
    // pixels right of the centre to 16 left.
    if ((tile.m_flags & TILEFLAG_FLIPPED) != 0) {
        *angle += 180.0f;
        *offsetX = -16.0f;
    }
}

// Picks one byte as a value from 0 to 255: shift 8 on 0x11223344 gives 0x33, that is 51.
float ColorChannel(uint32_t color, int32_t shift) { return static_cast<float>((color >> shift) & 0xFF); }

}  // namespace

// The callbacks capture this, so the object must stay at its address while they are registered;
// the destructor takes them out again.
WorldTimers::WorldTimers(WorldRenderer& renderer) : m_renderer(renderer)
{
    TimerManager* timers = GetTimerManager();
    m_timers = {timers->AddTimer(kEmitterTilesMs, true, [this] { return EmitEmitterTileEffects(); }),
                timers->AddTimer(kItem6976Ms, true, [this] { return EmitItem6976Effects(); }),
                timers->AddTimer(kItem7694Ms, true, [this] { return EmitItem7694Effects(); }),
                timers->AddTimer(kItem11170Ms, true, [this] { return EmitItem11170Effects(); })};
}

WorldTimers::~WorldTimers()
{
    for (const TimerHandle& timer : m_timers)
        GetTimerManager()->RemoveTimer(timer);
}

// Not part of TrackTile: the caller decides when an emitter tile belongs in the set, and the next
// drain removes it.
void WorldTimers::TrackEmitterTile(const Tile& tile) { m_emitterTiles.insert(tile.m_index); }

void WorldTimers::ForgetEmitterTile(const Tile& tile) { m_emitterTiles.erase(tile.m_index); }

void WorldTimers::TrackTile(const Tile& tile)
{
    TrackItem6772Tile(tile);
    TrackItem6976Tile(tile);
    TrackItem7694Tile(tile);
    TrackItem11170Tile(tile);
}

void WorldTimers::TrackItem6772Tile(const Tile& tile) { TrackShownItem(m_item6772Tiles, tile, 6772, true); }

// Only adds. An index stays in the set until the 400 ms timer drains it.
void WorldTimers::TrackItem6976Tile(const Tile& tile)
{
    if (tile.GetVisibleForeground() == 6976)
        m_item6976Tiles.insert(tile.m_index);
}

void WorldTimers::TrackItem7694Tile(const Tile& tile) { TrackShownItem(m_item7694Tiles, tile, 7694, true); }

void WorldTimers::TrackItem11170Tile(const Tile& tile) { TrackShownItem(m_item11170Tiles, tile, 11170, true); }

// Runs the work on the tracked tiles in index order, then empties the set, even when there is no
// map. A tile has to be tracked again after each drain to get another effect, so one that is no
// longer in the draw list soon falls silent.
template <typename Work>
void WorldTimers::DrainTileSet(std::set<uint16_t>& set, Work work)
{
    if (set.empty())
        return;
    if (WorldTileMap* map = m_renderer.GetTileMap()) {
        for (const uint16_t index : set) {
            if (const Tile* tile = map->GetTileByIndex(index))
                work(*tile);
        }
    }
    set.clear();
}

bool WorldTimers::EmitEmitterTileEffects()
{
    DrainTileSet(m_emitterTiles, [this](const Tile& tile) {
        float angle = 0.0f;
        float offsetX = 0.0f;
        JetDirection(tile, &angle, &offsetX);
        const CL_Vec2<float> centre = tile.GetCenterPos();
        m_renderer.GetParticleManager()->SpawnEffect(245, centre.x + offsetX, centre.y, angle, 0.25f, 80.0f, 0);
    });
    return true;
}

bool WorldTimers::EmitItem6976Effects()
{
    DrainTileSet(m_item6976Tiles, [this](const Tile& tile) {
        const ItemInfo* seed = GetItemInfoManager()->GetItem(109);
        // Without the item the colour falls back to all bits set, so the three channels passed on
        // are 255 each.
        const uint32_t color = seed ? seed->baseColor : 0xFFFFFFFF;
        m_renderer.GetParticleManager()->StartEmitterColored(108, tile.GetCenterPos(), 0.0f, false,
                                                             ColorChannel(color, 8), ColorChannel(color, 16),
                                                             ColorChannel(color, 24), {0.0f, 0.0f});
    });
    return true;
}

bool WorldTimers::EmitItem7694Effects()
{
    DrainTileSet(m_item7694Tiles, [this](const Tile& tile) {
        // A tile that fails the draw loses its turn all the same: the set is cleared afterwards,
        // so it must be tracked again before the next try.
        if (RandomInt(10) != 0)
            return;
        const auto k = static_cast<float>(RandomRangeInt(-1, 2));
        const CL_Vec2<float> centre = tile.GetCenterPos();
        m_renderer.GetParticleManager()->SpawnEffect(17, centre.x + 6.0f * k, centre.y - 9.0f, 0.0f, 0.0f, 0.0f, 0);
    });
    return true;
}

bool WorldTimers::EmitItem11170Effects()
{
    DrainTileSet(m_item11170Tiles, [this](const Tile& tile) {
        float angle = 0.0f;
        float offsetX = 0.0f;
        JetDirection(tile, &angle, &offsetX);
        const CL_Vec2<float> centre = tile.GetCenterPos();
        m_renderer.GetParticleManager()->SpawnEffect(394, centre.x + offsetX, centre.y + 3.2f, angle, 1.0f, 80.0f,
                                                     m_effectVariant);
        // Advances once per tile, not per timer run, and carries over to the next run: from 0 with
        // a modulus of 3, successive tiles get 0, 1, 2, 0. The modulus must not be 0.
        m_effectVariant = (m_effectVariant + 1) % m_effectVariantModulus;
    });
    return true;
}
