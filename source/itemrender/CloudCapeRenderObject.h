// The cloud capes (back 9320, 9322, 10184).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

// A cape whose cells come from its record, puffing its cloud effect from the back slot's emitter on
// an item air jump; the effect stops once the avatar falls. Records of visual kind 19 pulse their
// second list's cell over each frame.
class CloudCapeRenderObject : public GenericAvatarRenderObject {
public:
    CloudCapeRenderObject(int32_t itemId, int32_t cloudEffect);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The first cell of the second list (or of the first), four columns right.
    ItemCell m_frontCell;
    int32_t m_cloudEffect = 0;
};
