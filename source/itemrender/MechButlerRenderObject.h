// The mech butler (face 10128).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

class MechButlerRenderObject : public GenericAvatarRenderObject {
public:
    MechButlerRenderObject();

    void Init() override;
    // Empty because RenderPet derives its cells from the clock at draw time.
    void Update() override {}
    void RenderPet() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool HasPet() override { return true; }

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_boredFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
    // Milliseconds a butler must stay still before the bored list replaces the idle one. RenderPet
    // compares it as unsigned, so a negative value would act as a delay of weeks. Init sets it
    // again.
    int32_t m_boredDelayMS = 1000;
};
