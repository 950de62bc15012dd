/*
 * Runs a hand item's particle effect, with one effect for standing and another for other animation
 * states. UpdateEffects sets up the emitter when none of its own is running, then updates its
 * value and, when the avatar is not standing, the effect position. UsesEffectPosition follows the
 * same standing test, so the stored position is offered only in states where UpdateEffects
 * refreshes it.
 */
#include "itemrender/MisteriousWeaponRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

constexpr int32_t kWeaponCalmEffect = 113;
constexpr int32_t kWeaponActiveEffect = 114;
constexpr int32_t kWeaponRestingState = 2;

}  // namespace

MisteriousWeaponRenderObject::MisteriousWeaponRenderObject() : GenericAvatarRenderObject(kSlotHand, 7098)
{
    GenericAvatarRenderObject::Init();
    m_effectType = kWeaponCalmEffect;
    if (m_pItemInfo) {
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        // Two neighbouring cells, the item's own and the one to its right. Without item data the
        // constructor adds neither.
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
        m_frames.push_back({m_pItemInfo->textureX + 1, m_pItemInfo->textureY});
    }
}

void MisteriousWeaponRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                 bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    ParticleEmitter& emitter = GetParticles();
    // Stopping goes through OnUnequip, which tests for both effects, so it does not matter which
    // one was started.
    if (d->m_animState == kWeaponRestingState || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const bool standing = d->m_animState == kAnimStand;
    m_effectType = standing ? kWeaponCalmEffect : kWeaponActiveEffect;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (!IsOwnEmitterRunning())
        emitter.Setup(m_effectType, at, 0.0f, false);
    // Written on every update, also for an emitter that was already running, so the value follows
    // the change between standing and moving without a new Setup.
    emitter.m_vars.m_value = standing ? 1.0f : 0.0f;
    // From x 100 the point lies at 68 facing left and 116 facing right. While standing, the
    // previous point is left in place and goes unused.
    if (!standing)
        m_effectPos = {at.x + (d->m_facingLeft ? -32.0f : 16.0f), at.y};
}

void MisteriousWeaponRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The avatars share this object, so the effect the slot runs is asked of the slot itself.
    ParticleEmitter& emitter = GetParticles();
    if (IsRunningEffect(emitter, kWeaponCalmEffect) || IsRunningEffect(emitter, kWeaponActiveEffect))
        StopEmitter(emitter);
}

bool MisteriousWeaponRenderObject::UsesEffectPosition()
{
    return m_pAvatarRenderData && m_pAvatarRenderData->m_animState != kAnimStand;
}
