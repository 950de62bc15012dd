/*
 * Draws the pet held in the avatar's pet record and keeps a dust emitter at its feet. RenderPet
 * passes the record to DrawWalkingPet, which asks ChooseWalkingPetColumn for the cell, while
 * UpdateEffects starts, moves and stops the dust on its own path. The pet is fetched anew through
 * GetCompanionPet in each entry point and may be null there. The first trail point, m_trail[0],
 * decides the ground or air cell, the facing and whether dust may rise.
 */
#include "itemrender/WalkingPetRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<uint16_t, 3> kWalkingPetItems{7142, 8360, 8374};
// Feet items the avatar rides on: its pet raises no dust under them.
constexpr std::array<uint16_t, 4> kWalkingPetRiddenFeet{8288, 8290, 8292, 8294};
constexpr uint16_t kWalkingPetTwinHat = 7390;
constexpr int32_t kWalkingPetDustEffect = 123;
constexpr float kWalkingPetStillSpeed = 0.1f;
constexpr float kWalkingPetStepSeconds = 0.1f;
constexpr int32_t kWalkingPetSteps = 3;
constexpr int32_t kWalkingPetRiseColumn = 3;
constexpr int32_t kWalkingPetFallColumn = 4;
constexpr int32_t kWalkingPetActionColumn = 5;
// Movement kinds whose pet keeps its first cell whatever it does.
constexpr std::array<uint8_t, 2> kWalkingPetStillKinds{3, 9};

}  // namespace

// The slot is taken from the item record; without a record the hand slot stands in.
WalkingPetRenderObject::WalkingPetRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFromItemRecord, itemId)
{
    if (!m_pItemInfo)
        m_clothingSlot = kSlotHand;
}

bool WalkingPetRenderObject::HasPet()
{
    const PetRenderData* pet = m_pAvatarRenderData ? GetCompanionPet(*m_pAvatarRenderData) : nullptr;
    return pet && pet->m_itemId == m_itemId;
}

// Later tests override earlier ones: the action cell beats the motion, and a still kind beats
// both.
int32_t WalkingPetRenderObject::ChooseWalkingPetColumn(const PetRenderData& pet)
{
    const PetTrailPoint& motion = pet.m_trail[0];
    int32_t column;
    if (motion.onGround != 0) {
        // Below 0.1 in either direction the pet stands on column 0, which is also the first
        // walking step. Otherwise an animation time of 0.25 s gives step 2, and 0.35 s gives step
        // 3, wrapped to 0.
        column = std::fabs(motion.velocityX) < kWalkingPetStillSpeed
                     ? 0
                     : static_cast<int32_t>(static_cast<int64_t>(pet.m_animTime / kWalkingPetStepSeconds) %
                                            kWalkingPetSteps);
    } else {
        // Negative y is upward, so the top of a jump, with speed 0, already shows the falling
        // cell.
        column = motion.velocityY < 0 ? kWalkingPetRiseColumn : kWalkingPetFallColumn;
    }
    if (pet.m_actionTimer > 0)
        column = kWalkingPetActionColumn;
    if (std::ranges::find(kWalkingPetStillKinds, pet.m_petType) != kWalkingPetStillKinds.end())
        column = 0;
    return column;
}

void WalkingPetRenderObject::DrawWalkingPet(PetRenderData& pet, CL_Vec2<float> at) const
{
    if (pet.m_itemId == 0 || pet.m_trailCount == 0)
        return;
    // The clamped count is written back into the record, not just used for this drawing.
    pet.m_trailCount = std::min(pet.m_trailCount, PetRenderData::kTrailLength);
    SurfaceAnim* sheet = pet.GetSurface();
    if (!sheet)
        return;
    // While the turn timer runs, the pet keeps the facing stored in its record.
    if (pet.m_turnTimer <= 0)
        pet.m_facingLeft = pet.m_trail[0].facing;
    DrawItemCell(*this, sheet, {ChooseWalkingPetColumn(pet), 0}, {at.x, at.y + pet.m_yOffset},
                 {.color = pet.m_color, .rotation = pet.m_rotation, .mirror = pet.m_facingLeft != 0});
}

void WalkingPetRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || IsPetOwnerHidden(d))
        return;
    DrawWalkingPet(*pet, pet->m_pos);
    if (d->GetClothes(false)[kSlotHat] != kWalkingPetTwinHat)
        return;
    // The second pet is the same record drawn again at a smoothed point, so it shows the same
    // cell, colour and facing.
    const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
    d->SetPetDrawPosition(follow);
    DrawWalkingPet(*pet, follow);
}

void WalkingPetRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return;
    ParticleEmitter& dust = GetParticles();
    const bool walkingPet = std::ranges::find(kWalkingPetItems, pet->m_itemId) != kWalkingPetItems.end();
    const bool ridden =
        std::ranges::find(kWalkingPetRiddenFeet, d->GetClothes(true)[kSlotFeet]) != kWalkingPetRiddenFeet.end();
    const bool raisesDust = walkingPet && pet->m_trail[0].onGround != 0 && !IsPetOwnerHidden(d) && !ridden;
    if (raisesDust) {
        // Setup runs only on an inactive emitter; a running one is left alone and follows the pet
        // through m_effectPos, which is refreshed on each call.
        if (!dust.m_bActive)
            dust.Setup(kWalkingPetDustEffect, pet->m_pos, 0.0f, false);
        m_effectPos = pet->m_pos;
        return;
    }
    // The effect id is checked first, so that an emitter running some other effect is not stopped
    // here.
    if (dust.m_vars.m_effectType == kWalkingPetDustEffect)
        OnUnequip(d);
}

void WalkingPetRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& dust = GetParticles();
    if (dust.m_bActive)
        StopEmitter(dust);
}
