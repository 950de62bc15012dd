/*
 * Emits particles from the tip of a bow towards the avatar's target, at a fixed interval while the
 * bow is drawn. UpdateEffects aims the arm, steps a timer kept on the avatar's record, and on each
 * elapsed interval drives the emitter whose handle is held in the per-avatar state.
 */
#include "itemrender/BlackRainbowBowRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr float kRainbowShotInterval = 0.25f;

}  // namespace

BlackRainbowBowRenderObject::BlackRainbowBowRenderObject() : GenericAvatarRenderObject(kSlotHand, 11380)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        SetFrames(m_pItemInfo->frameList);
        m_flags = m_pItemInfo->renderFlags;
    }
}

std::shared_ptr<BlackRainbowBowRenderObject::State> BlackRainbowBowRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void BlackRainbowBowRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    AimBowArm(*this);
    State& state = *GetState(d);
    if (!IsBowDrawn(*d)) {
        // Holding the timer at the full interval while the bow is not drawn makes every draw start
        // from the same value and not from a remainder of the last one.
        d->m_itemEffectTimer = kRainbowShotInterval;
        return;
    }
    const CL_Vec2<float> tip = GetBowTip(*this);
    ParticleManager* particles = ItemParticles();
    // The timer is stepped before the particle manager is tested, so it keeps running even when
    // there is no manager.
    if (!StepInterval(d->m_itemEffectTimer, kRainbowShotInterval, ItemClock::DeltaSeconds()) || !particles)
        return;
    const CL_Vec2<float> target = d->m_targetPos;
    particles->SetEmitterActive(state.m_handle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_handle, MakeAvatarEmitterBinding(*d, {}));
    // This runs after the general avatar binding, so the target, burst size and tip position set
    // here replace whatever the binding wrote to them.
    particles->ApplyEmitterVars(state.m_handle, [target, tip](ParticleEmitterVars& vars) {
        vars.m_targetPos = target;
        vars.m_particlesPerBurst = 1;
        vars.m_pos = tip;
    });
}
