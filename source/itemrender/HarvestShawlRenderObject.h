// The harvest shawls (back 10148, 11378): a resting drape and a flowing state; each change between moving and
// resting plays a short flow animation from the larger sheet and fades a front layer, and while the avatar
// moves particles stream behind it from the back-slot emitter and a trail emitter. The timing lives in the
// avatar's record (its harvest shawl fields).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class HarvestShawlRenderObject : public GenericAvatarRenderObject {
public:
    explicit HarvestShawlRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    SurfaceAnim* m_flowSurface = nullptr;
    std::vector<CL_Vec2<int32_t>> m_flowFramesOut;
    std::vector<CL_Vec2<int32_t>> m_flowFramesIn;
    std::vector<CL_Vec2<int32_t>> m_idleFrames;

private:
    void DrawFlow(float x, float y, uint32_t color, bool facingLeft);
};
