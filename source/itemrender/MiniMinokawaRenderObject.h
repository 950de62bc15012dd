// The mini minokawa (10694).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A small figure held up beside the hand, from fixed cells of the item's texture, with a glow cell
// pulsing on the system clock over it.
class MiniMinokawaRenderObject : public GenericAvatarRenderObject {
public:
    MiniMinokawaRenderObject();

    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};
