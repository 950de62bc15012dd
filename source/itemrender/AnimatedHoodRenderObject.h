// The animated hood (hats 7080, 7560).
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include <cstdint>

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
