// The animated cape (back 7084).
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <map>
#include <vector>

// Tracks a fall of the cape's wearer: wearing the whole set of eight items and falling at least nine
// tiles onto the spot above a tile of item 7096 gives the avatar state flags 0x2000800.
class AnimatedCapeLogics : public AvatarRenderObjectLogics {
public:
    AnimatedCapeLogics(AvatarRenderData* owner, int32_t itemId);

    bool IsFullSetWorn() const;
    void RefreshFullSet() { m_fullSet = IsFullSetWorn() ? 1 : 0; }
    void Update();
    // The tile the owner is in now, `column` and `row`.
    void CheckFall(int32_t column, int32_t row, bool solid);
    // A punch or a respawn ends the fall being tracked.
    void EndFall() { m_fallStartRow = -1; }

    uint8_t m_fullSet = 0;
    int32_t m_fallTiles = 10;
    // The row of the tile under the owner when its current fall began; -1 while not falling. A row,
    // not the tile itself, so that a world changed mid-fall leaves nothing dangling.
    int32_t m_fallStartRow = -1;
};

// A cape that flutters through a cell cycle on the ground, with two rising and two falling cells in
// the air.
class AnimatedCapeRenderObject : public AvatarRenderObjectWithLogics<AnimatedCapeLogics> {
public:
    AnimatedCapeRenderObject();

    void Update() override;
    void OnDyingFrame(AvatarRenderData* d) override;
    void OnRespawned(AvatarRenderData* d) override;
    void OnLogicsRebuilt() override;

    // The cells of animation key 0 (on the ground) or 2 (in the air), built from the cape's base
    // cell at first use; another key gives key 0's.
    const std::vector<ItemCell>& GetFrameList(int32_t key);

private:
    std::map<int32_t, std::vector<ItemCell>> m_frameLists;
};
