// The four repeating tile-effect timers of a world renderer and the tile sets they work through:
// the late tile pass records the tiles that show emitter items and items 6772, 6976, 7694 and
// 11170, and the timers turn them into particle effects every 300, 400, 500 and 300 ms instead of
// every frame. Made with the renderer, whose timers leave the game's timer list with it.
#pragma once

#include "source/session/Timer.h"

#include <array>
#include <cstdint>
#include <set>

class Tile;
class WorldRenderer;

class WorldTimers {
public:
    explicit WorldTimers(WorldRenderer& renderer);
    ~WorldTimers();
    WorldTimers(const WorldTimers&) = delete;
    WorldTimers& operator=(const WorldTimers&) = delete;

    // Called by the tile drawing for a tile that shows an emitter item switched on, and off.
    void TrackEmitterTile(const Tile& tile);
    void ForgetEmitterTile(const Tile& tile);
    // The four sets of the late tile pass, in this order.
    void TrackTile(const Tile& tile);
    void TrackItem6772Tile(const Tile& tile);
    void TrackItem6976Tile(const Tile& tile);
    void TrackItem7694Tile(const Tile& tile);
    void TrackItem11170Tile(const Tile& tile);

    // The timer callbacks; each works through its set, empties it and keeps its timer.
    bool EmitEmitterTileEffects();
    bool EmitItem6976Effects();
    bool EmitItem7694Effects();
    bool EmitItem11170Effects();

    // Tiles showing item 6772 switched on; kept until they change, whether in view or not.
    const std::set<uint16_t>& GetItem6772Tiles() const { return m_item6772Tiles; }
    const std::set<uint16_t>& GetItem6976Tiles() const { return m_item6976Tiles; }
    const std::set<uint16_t>& GetItem7694Tiles() const { return m_item7694Tiles; }
    const std::set<uint16_t>& GetItem11170Tiles() const { return m_item11170Tiles; }
    const std::set<uint16_t>& GetEmitterTiles() const { return m_emitterTiles; }

private:
    // Each tile of the set that still exists, then the set is emptied.
    template <typename Work>
    void DrainTileSet(std::set<uint16_t>& set, Work work);

    WorldRenderer& m_renderer;
    std::set<uint16_t> m_emitterTiles;
    std::set<uint16_t> m_item6772Tiles;
    std::set<uint16_t> m_item6976Tiles;
    std::set<uint16_t> m_item7694Tiles;
    std::set<uint16_t> m_item11170Tiles;
    int32_t m_effectVariant = 0;
    int32_t m_effectVariantModulus = 3;
    std::array<TimerHandle, 4> m_timers;
};
