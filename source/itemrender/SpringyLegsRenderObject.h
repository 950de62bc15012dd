// The springy legs (pants 9950): a body on two springy legs in place of the pants layer, the legs
// following the walk. Charging a jump crouches the body with both arms up; releasing it starts an
// emitter, and the landing another. The charge and landing steps live per avatar in the logics.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include <cstdint>

class SpringyLegsRenderObject;

class SpringyLegsLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;

    // The body and legs at (x, y) from the sheets and pass scale of `object`, which the logics
    // borrow on every call.
    void Render(const SpringyLegsRenderObject& object, float x, float y, uint32_t color, bool mirror, int32_t mode);
    // The release and landing effects, once a frame.
    void UpdateEffects();

    // The owner's jump charge was positive while the legs were drawn.
    bool m_bSpringCharged = false;
    // The charge was released; the landing effect is due.
    bool m_bAwaitLanding = false;
};

class SpringyLegsRenderObject : public AvatarRenderObjectWithLogics<SpringyLegsLogics> {
public:
    SpringyLegsRenderObject();

    void Init() override {}
    void Update() override {}
    void RenderPants(float x, float y, int32_t item, uint32_t clothes, uint32_t tint, bool facingLeft,
                     int32_t mode) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
    void OnRespawned(AvatarRenderData* d) override;

    SurfaceAnim* m_pLegsSurface = nullptr;
};
