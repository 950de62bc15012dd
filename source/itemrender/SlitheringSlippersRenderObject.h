// Worn items whose look is mostly their clothing slot's effect: the slithering slippers (shoes
// 9420), drawn as ordinary shoes with a trail behind the feet while walking, and the snow leopard
// shawl (back 10438), two fixed cells streaming an effect bent back by the avatar's speed.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SlitheringSlippersRenderObject : public AvatarRenderObject {
public:
    SlitheringSlippersRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The renderer draws the shoes itself.
    bool ReplacesDefaultLayer(int32_t slot) override
    {
        (void)slot;
        return false;
    }
};

class SnowLeopardShawlRenderObject : public GenericAvatarRenderObject {
public:
    SnowLeopardShawlRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
