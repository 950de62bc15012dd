// The flying pairs (back 7676, 7678, 7680, 7682).
#pragma once

#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

// Two flyers 23 pixels either side of the avatar, bobbing on the ground; a flame burst (201) on an
// item air jump, and, for one of the items, sparkles now and then.
class FlyingPairsRenderObject : public GenericAvatarRenderObject {
public:
    explicit FlyingPairsRenderObject(int32_t itemId);

    bool ReplacesDefaultLayer(int32_t slot) override { return slot == kSlotBack; }
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
