// The swaying back item (back 6758).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

// Sways against the avatar's movement, glows for the first two seconds the avatar stands still on
// the ground and runs emitter 75 while it moves. The move/idle clock is the avatar's m_weirdValue:
// milliseconds moved while positive, stood still on the ground while negative.
class WeirdRenderObject : public GenericAvatarRenderObject {
public:
    WeirdRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The additive halo of `cell` drawn around (x, y) while the avatar has just come to rest.
    void DrawIdleGlow(float x, float y, uint32_t color, bool facingLeft, ItemCell cell);
};
