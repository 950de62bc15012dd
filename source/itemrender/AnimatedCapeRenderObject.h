// The animated cape (back 7084) and the animated hood (hats 7080, 7560), the item classes that keep
// a per-avatar logics object.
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

// The hood's frame: it rises in two steps when the owner does anything but stand or walk, only once
// its last rest began more than 2 s ago, and comes down after 2 s of rest.
class AnimatedHoodLogics : public AvatarRenderObjectLogics {
public:
    AnimatedHoodLogics(AvatarRenderData* owner, int32_t itemId);

    // Where the frame index goes and the delay of the second step; the hood binds them before every
    // update, so a rebuilt registry's new hood is the one written.
    void BindFrame(int32_t* frame, int32_t raiseDelayMS);
    void Update();

    int32_t m_lastAnimState = 0;
    uint32_t m_activeSinceTick = 0;
    uint32_t m_restSinceTick = 0;
    int32_t m_restDelayMS = 2000;
    int32_t* m_pFrame = &m_ownFrame;
    int32_t m_raiseDelayMS = 0;

private:
    int32_t m_ownFrame = 0;
};

// A hood drawn four pixels (scaled) lower than a plain hat.
class AnimatedHoodRenderObject : public AvatarRenderObjectWithLogics<AnimatedHoodLogics> {
public:
    explicit AnimatedHoodRenderObject(int32_t itemId);

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnLogicsCreated() override;

    int32_t m_hoodDrop = 4;
};
