// The T-basket (back 8908), a generic item with a front part that flashes its second layer after each punch.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class TBasketRenderObject : public GenericAvatarRenderObject {
public:
    TBasketRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};
