/*
 * Draws a companion pet for the wearer and lets it breathe an effect at the wearer's target during
 * one kind of punch. UpdateEffects stores the avatar that RenderPet later draws for, and both look
 * the pet up anew each time. The breath lives in the avatar's face-slot emitter, so this object
 * holds no running effect of its own.
 */
#include "itemrender/SupgonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kSupgonFaceSlot = kSlotFace;
constexpr uint32_t kSupgonPeriodMs = 200;
constexpr uint32_t kSupgonBreathPunchEffect = 12;
constexpr int32_t kSupgonBreathEffect = 203;
// The mouth from the pet's drawn point: 6 ahead (12 back when the pet faces left) and 3 up.
constexpr float kSupgonMouthAhead = 6.0f;
// Taking 12 from the 6 ahead leaves -6, which mirrors the mouth about the pet's point.
constexpr float kSupgonMouthTurn = 12.0f;
constexpr float kSupgonMouthLift = 3.0f;

}  // namespace

SupgonRenderObject::SupgonRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    Init();
}

void SupgonRenderObject::Init()
{
    // Without an item record the worn item falls back to cell 0, 0.
    m_frames = {m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0}};
    m_punchFrames = {{3, 0}};
    m_idleFrames = {{0, 0}, {1, 0}, {2, 0}};
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_pPetSurface = LoadItemSheet("game/pets/p_sudr.hxtex");
}

void SupgonRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_pPetSurface)
        return;
    bool mirror = pet->m_facingLeft != 0;
    const std::vector<ItemCell>* cells = &m_idleFrames;
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchFrames;
        TurnCompanionWithOwner(*pet, *d);
        // The mirror flag was read before the pet was turned, so it is taken again from the owner;
        // otherwise this draw could still use the old side.
        mirror = d->m_facingLeft != 0;
    }
    const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kSupgonPeriodMs);
    if (!cell)
        return;
    const CL_Vec2<float> at = pet->m_pos;
    DrawCompanionCell(*this, m_pPetSurface, *cell, at, at, mirror);
    // The twin is drawn only when the pet out is this item's own. Its position is smoothed from
    // call to call and kept on the avatar, so drawing changes avatar data here.
    if (WearsCompanionTwinHat(*d) && pet->m_itemId == m_itemId) {
        d->m_followerPos = d->SmoothFollowPoint(d->OffsetAlongFacing(at));
        DrawCompanionCell(*this, m_pPetSurface, *cell, d->m_followerPos, at, mirror);
    }
}

void SupgonRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& breath = d->m_clothingParticles[kSupgonFaceSlot];
    const PetRenderData* pet = GetCompanionPet(*d);
    if (pet && d->m_animState == kAnimPunch && d->m_punchEffectId == kSupgonBreathPunchEffect) {
        const CL_Vec2<float> mouth = pet->GetAnimatedPos();
        // Set up only when the breath is not already running; doing it on every update would keep
        // restarting it. The position and target below are refreshed each time, so the breath
        // follows pet and aim.
        if (!IsRunningEffect(breath, kSupgonBreathEffect)) {
            breath.ResetVars();
            breath.Setup(kSupgonBreathEffect, mouth, 0.0f, false);
            // The clothing update leaves the breath where this object puts it.
            breath.m_vars.m_bFixedPosition = true;
        }
        // With the pet's point at 100, 50 the mouth is at 106, 47 facing right and 94, 47 facing
        // left.
        breath.m_vars.m_pos = {mouth.x + kSupgonMouthAhead - (pet->m_facingLeft ? kSupgonMouthTurn : 0.0f),
                               mouth.y - kSupgonMouthLift};
        breath.m_vars.m_targetPos = d->m_targetPos;
    } else if (IsRunningEffect(breath, kSupgonBreathEffect)) {
        // Reached only if the emitter runs the breath, so another effect in the same slot is left
        // alone. OnUnequip has no such test and stops whatever is there.
        StopEmitter(breath);
    }
}

void SupgonRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSupgonFaceSlot]);
}
