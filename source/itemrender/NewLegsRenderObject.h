// The raptor legs (pants 6294): the shared object holds the item's sheets and the pass scale and
// forwards its slots to the wearing avatar's RaptorLegsLogics, which draws the legs, lifts the body
// and shows the step dust and the death beam.
#pragma once

#include "itemrender/RaptorLegsLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include <cstdint>

class NewLegsRenderObject : public AvatarRenderObjectWithLogics<RaptorLegsLogics> {
public:
    NewLegsRenderObject();

    void OnLogicsCreated() override;
    // The sheets are loaded once by the constructor and the legs animate in the logics, so the
    // generic loading and frame stepping stay off.
    void Init() override;
    void Update() override;
    void RenderPants(float x, float y, int32_t item, uint32_t clothes, uint32_t tint, bool facingLeft,
                     int32_t mode) override;
    void OnDyingFrame(AvatarRenderData* d) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override;

    // The legs' sheet (the record's texture file); null without a record.
    SurfaceAnim* m_pLegsSurface = nullptr;
};
