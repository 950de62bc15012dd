/*
 * Runs a vehicle's exhaust from the per-update effect call and stops it on unequip. Two times kept
 * on the avatar, m_ridableRvTick1 and m_ridableRvTick2, bound a short window in which a standing
 * vehicle may puff. Driving pushes both ahead on each update, so the wait counts from the last
 * movement.
 */
#include "itemrender/RidableRvRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

// The objects that no layer pass may pick carry this id.
constexpr int32_t kNoLayerItem = -1;
constexpr uint16_t kLongVehicle = 10720;
constexpr float kVehicleWaitMs = 3000.0f;
constexpr float kVehicleWindowMs = 300.0f;
constexpr float kLongVehicleExhaust = 4.0f;

// If the last restart was at 10000, the window is 13000 to 13300: a standing update at 13100
// puffs, one at 13400 only restarts the wait.
void RestartVehicleWait(AvatarRenderData& d, float now)
{
    d.m_ridableRvTick1 = now + kVehicleWaitMs;
    d.m_ridableRvTick2 = now + kVehicleWaitMs + kVehicleWindowMs;
}

}  // namespace

RidableRvRenderObject::RidableRvRenderObject() : GenericAvatarRenderObject(kSlotFeet, kNoLayerItem) { Init(); }

void RidableRvRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_clothingSlot = kSlotFeet;
}

void RidableRvRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const float now = static_cast<float>(ItemClock::Now());
    // Restarting here makes an avatar that gets up again wait the full period before its first
    // standing puff.
    if (d->m_animState == kAnimDying || IsPlainForm(*d) || d->m_isSeated || d->IsSleepingOnListedItem()) {
        RestartVehicleWait(*d, now);
        return;
    }
    const bool standing = d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f;
    if (standing && d->m_ridableRvTick1 > now)
        return;
    if (!standing)
        RestartVehicleWait(*d, now);
    ParticleEmitter& exhaust = GetParticles();
    if (exhaust.m_bActive)
        return;
    if (now > d->m_ridableRvTick2) {
        // The window was missed: the next puff waits a whole period.
        RestartVehicleWait(*d, now);
        return;
    }
    const float side = d->m_facingLeft ? 1.0f : -1.0f;
    exhaust.Setup(kExhaustEffect, {}, side, false);
    // Facing left gives the long vehicle +4 and facing right -4. Others get an explicit zero, so
    // no earlier offset stays in the reused emitter.
    exhaust.m_vars.m_offset =
        d->GetClothes(true)[kSlotFeet] == kLongVehicle ? CL_Vec2<float>{kLongVehicleExhaust * side, 0.0f}
                                                       : CL_Vec2<float>{};
}

void RidableRvRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
