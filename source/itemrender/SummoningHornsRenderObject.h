// The summoning horns (hat 10016).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

// Horns cycling their cells, a punch animation drawn at the avatar while punching and a glow above
// the head whose colour runs through a three-second cycle.
class SummoningHornsRenderObject : public GenericAvatarRenderObject {
public:
    SummoningHornsRenderObject();

    void Init() override;
    void Update() override;
    void RenderFront(float x, float y, uint32_t tint) override;

    // The avatar's position, or its seat while seated or asleep on a listed bed.
    CL_Vec2<float> GetAnchor() const;
    // The glow's colour of the three-second cycle at `tick`.
    static uint32_t CycleColor(uint32_t tick);

    SurfaceAnim* m_pGlowSurface = nullptr;
    SurfaceAnim* m_pPunchSurface = nullptr;
};
