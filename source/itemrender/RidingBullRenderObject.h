// The riding bull (feet 6966), a two-cell beast that lifts its rider.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class RidingBullRenderObject : public GenericAvatarRenderObject {
public:
    RidingBullRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    using GenericAvatarRenderObject::GetOffset;
};
