// The server's request to point the player at the nearest place in the world that holds an item: a
// tile showing it (mode 0) or a dropped object of it (mode 1). The world renderer keeps one, marks the
// target on screen or draws an arrow towards it, and stops it when the player is there, the target is
// gone or half a minute has passed (WorldRenderer::UpdateItemLocator).
#pragma once

#include <cstdint>

class Tile;

class ItemLocator {
public:
    static constexpr int32_t kFindTile = 0;
    static constexpr int32_t kFindObject = 1;

    // Idle, no effect, no target; the search lasts 30 s once started.
    void Init();
    // Starts (true) or stops (false) the search: a new deadline, no target chosen yet.
    void Start(bool active);
    // The dropped object chosen in mode 1; 0 chooses none.
    void SetTarget(int32_t id);

    int32_t m_noEffect = -1;
    int32_t m_durationMs = 30000;
    bool m_bActive = false;
    int32_t m_itemId = 0;
    int32_t m_mode = kFindTile;
    int32_t m_effectSlot = -1;
    // Points into the world's tile map, which lives as long as the renderer that holds the locator.
    Tile* m_pTargetTile = nullptr;
    bool m_bHasObject = false;
    int32_t m_objectId = 0;
    uint32_t m_deadline = 0;
};
