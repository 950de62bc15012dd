// The jet ski (feet 10390), with the avatar's legs, its hull, the spray kept on the water and the wake.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class JetSkiChariotRenderObject : public CustomAnimatedRenderObject {
public:
    static constexpr int32_t kSprayEffect = 560;

    JetSkiChariotRenderObject();

    void Init() override;
    void Update() override {}
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool IsCustomAnimationVisible() override;

    // Moves a spray point that hangs in the air down onto the water below it: up to three solid tiles
    // are stepped over while the avatar falls.
    void SnapToWater(CL_Vec2<float>& point) const;

    SurfaceAnim* m_pSprayA = nullptr;
    SurfaceAnim* m_pSprayB = nullptr;
    SurfaceAnim* m_pLegsSurface = nullptr;
    SurfaceAnim* m_pExtraLegSurface = nullptr;
};
