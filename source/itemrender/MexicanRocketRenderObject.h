// The rocket (9610).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Two fixed cells of the item's sheet, one behind the body and one in front of it.
class MexicanRocketRenderObject : public GenericAvatarRenderObject {
public:
    MexicanRocketRenderObject();

    void Init() override;
    void Update() override {}
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    CL_Vec2<int32_t> m_backCell;
    CL_Vec2<int32_t> m_frontCell;
};
