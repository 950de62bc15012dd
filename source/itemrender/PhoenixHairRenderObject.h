// The phoenix hair (8588), drawn from the sheet of the hair being drawn with a four-step flicker and a flame
// on the head.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class PhoenixHairRenderObject : public GenericAvatarRenderObject {
public:
    PhoenixHairRenderObject();

    void Init() override;
    void Update() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::vector<CL_Vec2<int32_t>> m_flickerFrames;
    CL_Vec2<int32_t> m_currentCell;
};
