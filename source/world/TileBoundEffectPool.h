// The items shown moving inside their tiles: up to 100 records, made from the item-and-weight lists
// of the tiles that keep them and refreshed when such a tile changes. The world renderer keeps one,
// updates it every frame and draws it right after the background.
#pragma once

#include "world/TileBoundEffect.h"

#include <cstdint>
#include <vector>

class WorldRenderer;

class TileBoundEffectPool {
public:
    static constexpr size_t kMaxRecords = 100;

    explicit TileBoundEffectPool(WorldRenderer& renderer) : m_renderer(renderer) {}

    void Clear() { m_effects.clear(); }
    // Takes a freed record, or a new one while there are fewer than 100; nothing otherwise.
    void Add(int32_t itemId, int32_t weight, int32_t tileX, int32_t tileY, CL_Vec2<float> home, bool highlight);
    TileBoundEffect* FindAtTile(int32_t tileX, int32_t tileY);
    // Frees the tile's records and makes them again from its extra.
    void RefreshTile(int32_t tileX, int32_t tileY);
    // A tile record from the server was read into tile (x, y), which showed `shownBefore`. Alone, the
    // tile is refreshed when it shows or showed the item list (so a list taken away takes its items
    // with it); as one of a list of records, when it now shows an item that keeps moving items.
    void OnTileRecordRead(int32_t tileX, int32_t tileY, uint16_t shownBefore, bool inList);
    // Every tile of the world that keeps moving items, in tile order.
    void Rebuild();
    // The world tile map's hooks when a tile that keeps items, or the background of their area, is
    // placed or removed: the tile is refreshed, or the whole pool two seconds later.
    void OnTilePlaced(int32_t tileX, int32_t tileY);
    void OnTileRemoved(int32_t tileX, int32_t tileY);

    // A due rebuild, then one step of every record.
    void Update(float seconds);
    // The first records, as many as the graphic detail allows (100 at full detail).
    void Draw(float graphicDetail);

    const std::vector<TileBoundEffect>& GetEffects() const { return m_effects; }
    uint32_t GetRebuildTime() const { return m_rebuildTime; }

private:
    WorldRenderer& m_renderer;
    std::vector<TileBoundEffect> m_effects;
    uint32_t m_rebuildTime = 0;
};

