// The peeps blaster (10724).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A blaster held in a fixed pose with a glow cell pulsing on the system clock, the arm over it.
class LilBramPeepsBlasterRenderObject : public GenericAvatarRenderObject {
public:
    LilBramPeepsBlasterRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};
