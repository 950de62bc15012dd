// The per-avatar half of the raptor legs (pants 6294): the legs' idle flicker and their drawing on
// the pants layer, the body lift they give, a dust puff at each step and, when the avatar dies, a
// light beam and a burst of sparks once per death. The shared render object holds the sheets and
// the scale and hands them over once through Setup.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class AvatarRenderObject;
class SurfaceAnim;

// What the render object lends its logics; all of it outlives them.
struct LegsLogicsSetup {
    SurfaceAnim* bodySurface = nullptr;
    SurfaceAnim* legsSurface = nullptr;
    const CL_Vec2<float>* scale = nullptr;
    int32_t cellX = 0;
    int32_t cellY = 0;
    float bodyOffsetX = 0.0f;
    float bodyOffsetY = 0.0f;
    // The object whose pass renderer the legs are drawn through.
    const AvatarRenderObject* renderObject = nullptr;
};

class RaptorLegsLogics : public AvatarRenderObjectLogics {
public:
    RaptorLegsLogics(AvatarRenderData* owner, int32_t itemId);

    // A new life: idle and death effects start over.
    void Reset();
    void Setup(const LegsLogicsSetup& setup);
    // Called while the death animation runs: where (and when) the avatar is dying.
    void RecordDeathPosition();
    void UpdateEffects();
    // The body lift for `avatar`: none while it sits, sleeps on a listed bed, is in its plain form,
    // rides its feet item or wears feet that carry the body themselves.
    CL_Vec2<float> GetBodyOffset(const AvatarRenderData* avatar) const;
    void RenderLegs(float x, float y, uint32_t color, bool flipX, int32_t legFrame);
    bool ReplacesDefaultLayer(int32_t clothingSlot) const;

    uint32_t m_idleSince = 0;
    int32_t m_idlePhase = 0;
    int32_t m_idleToggles = 0;
    int32_t m_lastAnimState = 0;
    CL_Vec2<float> m_deathPos;
    uint32_t m_deathTime = 0;
    uint8_t m_burstShown = 0;
    uint8_t m_beamStarted = 0;
    SurfaceAnim* m_pBodySurface = nullptr;
    SurfaceAnim* m_pLegsSurface = nullptr;
    const CL_Vec2<float>* m_pScale = nullptr;
    int32_t m_cell[2] = {0, 0};
    CL_Vec2<float> m_bodyOffset;
    const AvatarRenderObject* m_pRenderObject = nullptr;

private:
    void AdvanceIdle(int32_t animState, bool onFeetSeat);
};
