/*
 * Keeps one continuous emitter going for a held item and draws the arm with the item in it. The
 * emitter is the hand slot's own, stored in the avatar's record: UpdateEffects starts and steers
 * it, and OnUnequip stops it both on removal and whenever the avatar is hidden.
 */
#include "itemrender/CandyCaneScytheRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr int32_t kScytheEffect = 601;
constexpr uint32_t kScythePunchEffect = 111;

}  // namespace

CandyCaneScytheRenderObject::CandyCaneScytheRenderObject() : GenericAvatarRenderObject(kSlotHand, 10498) {}

void CandyCaneScytheRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
}

void CandyCaneScytheRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    // Hiding has to stop the emitter, not just skip the update, because it would otherwise stay
    // active at its last position.
    if (IsItemHidden(*d, kHidePlainForm | kHideEffectsPaused | kHideDeviceShirt | kHideSleepingOnBed)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& emitter = d->m_clothingParticles[kSlotHand];
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    const float facing = d->m_facingLeft ? 1.0f : 0.0f;
    EnsureEmitter(emitter, kScytheEffect, p, facing);
    // Written on each visible call so that a running emitter follows the avatar and its facing.
    emitter.m_vars.m_pos = p;
    emitter.m_vars.m_value = facing;
    const bool moving = d->m_velocity.Length() > 0.0f;
    emitter.m_vars.m_intervalMin = moving ? 0.05f : 0.3f;
    emitter.m_vars.m_intervalMax = moving ? 0.2f : 0.5f;
}

void CandyCaneScytheRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotHand]);
}

void CandyCaneScytheRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                                 uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    // Both tests are needed: the item is left out only while the punch animation runs with this
    // effect, and any other punch still shows it.
    if (!(d->m_punchEffectId == kScythePunchEffect && d->m_animState == kAnimPunch))
        DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
}
