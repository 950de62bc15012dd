/*
 * Draws a hand item and keeps one particle emitter at the position of the avatar's companion pet.
 * RenderHandItemBack changes just the angle before handing over to the base drawing. UpdateEffects
 * starts or moves the emitter through a handle kept per avatar in the state, and OnUnequip stops
 * it through the same handle.
 */
#include "itemrender/DiamondDogRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr int32_t kDiamondDogEffect = 600;
constexpr uint16_t kDiamondDogStiltFeet = 10390;

}  // namespace

DiamondDogRenderObject::DiamondDogRenderObject() : GenericAvatarRenderObject(kSlotHand, 10454)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<DiamondDogRenderObject::State> DiamondDogRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DiamondDogRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // With this feet item the hand item is held at a fixed 270 degrees, whatever angle was passed
    // in. Punching, sitting and plain form keep the caller's angle.
    if (d->GetClothes(true)[kSlotFeet] == kDiamondDogStiltFeet && d->m_animState != kAnimPunch && !d->m_isSeated &&
        !IsPlainForm(*d))
        angle = 270.0f;
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
}

void DiamondDogRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm)) {
        OnUnequip(d);
        return;
    }
    const PetRenderData* pet = GetCompanionPet(*d);
    if (!pet)
        return;
    const CL_Vec2<float> at = pet->GetBasePos();
    // The reference outlives the temporary shared_ptr, so it depends on the avatar's record
    // keeping the state.
    EmitterHandle& handle = GetState(d)->m_emitter;
    if (ParticleEmitter* emitter = KeepTrackedEmitter(handle, kDiamondDogEffect, EmitterOwnerFor(*d), at, 0.0f)) {
        // The position passed above matters for a new emitter; writing it again on each call makes
        // a running one follow the pet and the avatar's scale.
        emitter->m_vars.m_pos = at;
        emitter->m_vars.m_scale = d->m_scale;
    }
}

void DiamondDogRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopTrackedEmitter(GetState(d)->m_emitter);
}

void DiamondDogRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // Equipping starts from a stopped emitter, and UpdateEffects brings it back once there is a
    // pet.
    OnUnequip(d);
}
