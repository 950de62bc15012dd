// The pet superhero (hand item 9654).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

class PineappleSuperheroRenderObject : public GenericAvatarRenderObject {
public:
    PineappleSuperheroRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    // The empty body keeps the base class's Update from running for this item; RenderPet takes its
    // frame straight from the clock.
    void Update() override {}
    void RenderPet() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool HasPet() override { return true; }

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    // Null until Init loads it, and RenderPet draws nothing while it is null.
    SurfaceAnim* m_petSurface = nullptr;
};
