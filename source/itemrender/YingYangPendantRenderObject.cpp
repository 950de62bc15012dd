/*
 * Starts particle emitters around the pendant on two independent timers. Update chooses the
 * intervals from the avatar's velocity, and SpawnTimed counts each timer in the avatar's state.
 * While the pendant is hidden the timers stand still.
 */
#include "itemrender/YingYangPendantRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kPendantItem = 10132;
constexpr int32_t kPendantEffectA = 481;
constexpr int32_t kPendantEffectB = 480;

}  // namespace

YingYangPendantRenderObject::YingYangPendantRenderObject() : CustomAnimatedRenderObject(kSlotFromItemRecord, kPendantItem)
{
    ResetDrawOptions();
}

void YingYangPendantRenderObject::Init() { ResetDrawOptions(); }

bool YingYangPendantRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !IsPlainForm(*d) && IsVisible() && !IsItemHidden(*d, kHideDeviceShirt);
}

void YingYangPendantRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    State& s = *d->GetOrCreateState<State>(m_itemId);
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    SpawnTimed(moving ? 0.2f : 0.8f, s.m_pendantTimerA, kPendantEffectA, moving);
    SpawnTimed(moving ? 0.3f : 1.2f, s.m_pendantTimerB, kPendantEffectB, moving);
}

// Needs m_pAvatarRenderData set, which Update checks first. An interval shortened by starting to
// move takes effect at once: a timer at 0.5 s is short of 0.8 but already past 0.2, so the next
// call starts an emitter.
void YingYangPendantRenderObject::SpawnTimed(float interval, float& timer, int32_t effectType, bool halve)
{
    if (timer < interval) {
        timer += ItemClock::DeltaSeconds();
        return;
    }
    CL_Vec2<float> p = LocalToScreen(0.0f, 0.0f);
    p.y += RandomRangeFloat(-3.0f, 3.0f) * m_scale.y;
    const float s = m_pAvatarRenderData->m_facingLeft ? 1.0f : -1.0f;
    p.x -= RandomRangeFloat(0.0f, 10.0f) * m_scale.x * s;
    ParticleEmitter* e = StartBurst(EmitterOwnerFor(*m_pAvatarRenderData), effectType, p, 0.0f);
    const float r = RandomRangeFloat(8.0f, 12.0f);
    if (e) {
        // Facing left, s is 1: a start at x 96 with r 10 and scale 1 aims at 106, away from the
        // facing. Facing right it aims at 86.
        e->m_vars.m_targetPos = {p.x + r * m_scale.x * s, p.y};
        e->m_vars.m_scale = m_scale;
        if (halve)
            e->m_vars.m_lifetime *= 0.5f;
    }
    // Reset even when no emitter came back, so a failed start waits a full interval before the
    // next try.
    timer = 0.0f;
}
