// The jump hair (5482), whose cell follows the phase of a jump and which trails a hair-coloured effect while
// falling after one.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <vector>

class JumpHairRenderObject : public GenericAvatarRenderObject {
public:
    JumpHairRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<CL_Vec2<int32_t>> m_groundFrames;
    std::vector<CL_Vec2<int32_t>> m_flapFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
};
