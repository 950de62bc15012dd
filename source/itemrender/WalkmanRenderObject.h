// The walkman (hand 10494, with headphones on the hat layer).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Held in the hand with headphones on the head (the sheet holds each frame's headphones one cell to
// the right); notes while walking.
class WalkmanRenderObject : public GenericAvatarRenderObject {
public:
    WalkmanRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
