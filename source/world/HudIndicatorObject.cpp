// A tutorial arrow's place, bob and drawing.
#include "world/HudIndicatorObject.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Message.h"
#include "engine/renderer/SurfaceAnim.h"
#include "world/WorldCamera.h"
#include "world/TextManager.h"

#include <cmath>

// Places and draws one arrow beside its target. The constructor turns the angle into a direction
// once; GetArrowCenter moves from the target's position along it by the bob, half the arrow and
// the target's edge offset; Draw sends the result straight to the screen or through the world
// camera. Update has to keep running, because an entity target becomes valid only through it.
HudIndicatorObject::HudIndicatorObject(std::unique_ptr<HudIndicatorTarget> target, SurfaceAnim* surface,
                                       int32_t angle)
    : m_pTarget(std::move(target)), m_pSurface(surface), m_angle(angle), m_bFlipX(angle == 270)
{
    // (0, 1) turned by the angle.
    const float radians = static_cast<float>(angle) * 3.14159265f / 180.0f;
    m_direction = {-std::sin(radians), std::cos(radians)};
}

void HudIndicatorObject::Update()
{
    if (m_pTarget)
        m_pTarget->Update();
}

CL_Vec2<float> HudIndicatorObject::GetArrowCenter(uint32_t tick)
{
    const float scale = m_pTarget->GetArrowScale();
    const uint32_t cycle = tick / kBobPeriodMs;
    const float phase = static_cast<float>(tick % kBobPeriodMs) / static_cast<float>(kBobPeriodMs);
    // Two cycles towards the target and back, then a rest at the full distance.
    const float c = (cycle % 6 < 2) ? std::cos(2.0f * 3.141592f * phase) : 1.0f;
    // Maps the cosine from -1..1 to 0..1. At tick 0 the reach is 1, at 250 it is 0 and the arrow
    // touches the edge, at 500 it is 1 again, so the rest from 1000 to 3000 joins without a jump.
    const float reach = 0.5f * c + 0.5f;
    const float halfFrame = m_pSurface ? m_pSurface->GetFrameWidth() / 2.0f : 0.0f;
    CL_Vec2<float> p = m_pTarget->GetPosition();
    p += m_direction * (static_cast<float>(kBobDistance) * reach * scale);
    p += m_direction * (halfFrame * scale);
    p += m_pTarget->GetEdgeOffset(m_direction);
    return p;
}

void HudIndicatorObject::Draw()
{
    // Validity is asked before the position, because the targets answer (0, 0) when they have
    // nothing to point at.
    if (!m_pTarget || !m_pSurface || !m_pTarget->IsValid())
        return;
    const CL_Vec2<float> at = GetArrowCenter(GetTick(TIMER_GAME));
    const float scale = m_pTarget->GetArrowScale();
    const float rotation = static_cast<float>(m_angle);
    // Centred at `at`, so turning about `at` turns it about its own centre.
    if (m_pTarget->IsScreenSpace()) {
        m_pSurface->BlitScaledAnimPivotOffset(at.x, at.y, 0, 0, {scale, scale}, 1, kColorWhite, rotation,
                                              {0.0f, 0.0f}, m_bFlipX, false);
        return;
    }
    if (WorldCamera* camera = GetTextCamera()) {
        CL_Vec2<float> scaled{scale, scale};
        camera->DrawSurfaceFrame(m_pSurface, 0, 0, at, scaled, 1, kColorWhite, rotation, {0.0f, 0.0f}, m_bFlipX,
                                 false, 0);
    }
}
