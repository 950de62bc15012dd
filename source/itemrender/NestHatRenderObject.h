// The nest hat (9444).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class NestHatRenderObject : public GenericAvatarRenderObject {
public:
    NestHatRenderObject();

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    // One of these lists is cycled per draw, chosen by RenderHat from the wearer's flags; Init
    // fills them with one, two and two cells.
    std::vector<CL_Vec2<int32_t>> m_calmFrames;
    std::vector<CL_Vec2<int32_t>> m_excitedFrames;
    std::vector<CL_Vec2<int32_t>> m_agitatedFrames;
};
