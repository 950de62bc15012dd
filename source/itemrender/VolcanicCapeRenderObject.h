// The volcanic cape (back 10806).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <span>

class SurfaceAnim;

// An animated cape whose frames follow the avatar's moves and a slow glow over its front part; the
// back slot's emitter runs while standing, two managed emitters while moving.
class VolcanicCapeRenderObject : public GenericAvatarRenderObject {
public:
    VolcanicCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The avatar's glow clock: one second rising, one held, one falling.
    void UpdateGlow();

    SurfaceAnim* m_pCapeSurface = nullptr;
    // The list the last update chose for the avatar it served; empty until then.
    std::span<const ItemCell> m_currentFrames;
    float m_glowAlpha = 0.0f;
};
