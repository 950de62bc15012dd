/*
 * Adds repeated bursts to a punch on top of the custom animation that the base class updates.
 * While the avatar punches with the matching effect, a timer stored on the avatar counts up, and
 * each time it is full one burst starts at the fist and one at the target.
 */
#include "itemrender/RidingGorillaRenderObject.h"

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
constexpr int32_t kGorillaNoLayerItem = -1;

constexpr uint32_t kGorillaPunchEffect = 126;
constexpr CL_Vec2<float> kGorillaFist{12.0f, 0.0f};
constexpr float kGorillaFlashSeconds = 0.4f;
constexpr CL_Vec2<int> kGorillaFlashCell{20, 27};
constexpr CL_Vec2<int> kGorillaHitCell{11, 4};

}  // namespace

RidingGorillaRenderObject::RidingGorillaRenderObject() : CustomAnimatedRenderObject(kSlotFeet, kGorillaNoLayerItem)
{
    Init();
}

void RidingGorillaRenderObject::Init() { ResetDrawOptions(); }

bool RidingGorillaRenderObject::IsCustomAnimationVisible()
{
    return m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData);
}

void RidingGorillaRenderObject::Update()
{
    CustomAnimatedRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible() || d->m_animState != kAnimPunch || d->m_punchEffectId != kGorillaPunchEffect)
        return;
    // The timer only moves during this punch and is not cleared when the punch ends, so the next
    // one continues from what is left.
    float& t = d->m_neptunesChariotValue;
    // With updates of 0.25 s and a timer at 0, two updates raise it to 0.5 and the third fires.
    if (t < kGorillaFlashSeconds) {
        t += ItemClock::DeltaSeconds();
        return;
    }
    // Either burst may come back null; the other is still tried and the timer restarts regardless.
    if (ParticleEmitter* flash = StartBurst(EmitterOwnerFor(*d), kFlashEffect, LocalToScreen(kGorillaFist.x, kGorillaFist.y), 0.0f)) {
        flash->m_vars.m_cell = kGorillaFlashCell;
        flash->m_vars.m_targetPos = d->m_targetPos;
    }
    if (ParticleEmitter* hit = StartBurst(EmitterOwnerFor(*d), kFlashHitEffect, d->m_targetPos, 0.0f))
        hit->m_vars.m_cell = kGorillaHitCell;
    t = 0.0f;
}
