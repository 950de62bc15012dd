#include "itemrender/SpruceGooseRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"

#include <cmath>

namespace {

// ---- The spruce goose ----

constexpr int32_t kGooseItem = 10506;
constexpr ItemCell kGooseHandCell{14, 30};
constexpr uint32_t kGoosePeriodMs = 100;
constexpr int32_t kGooseStillMs = 3000;
// The goose sits beside the pet's point, on the far side unless the pet rests on the owner's left.
constexpr float kGooseSide = 8.0f;
// The second goose stands this far to the owner's back side, at the owner's height.
constexpr float kGooseTwinSide = 16.0f;

// ---- The supgon ----

constexpr int32_t kSupgonFaceSlot = kSlotFace;
constexpr uint32_t kSupgonPeriodMs = 200;
constexpr uint32_t kSupgonBreathPunchEffect = 12;
constexpr int32_t kSupgonBreathEffect = 203;
// The mouth from the pet's drawn point: 6 ahead (12 back when the pet faces left) and 3 up.
constexpr float kSupgonMouthAhead = 6.0f;
constexpr float kSupgonMouthTurn = 12.0f;
constexpr float kSupgonMouthLift = 3.0f;

// The pet is turned to the owner's facing, and shows it while turning.
bool PetMirror(const PetRenderData& pet)
{
    return pet.m_turnTimer <= 0.0f ? pet.m_trail[0].facing != 0 : pet.m_facingLeft != 0;
}

}  // namespace

// ---- The spruce goose ----

SpruceGooseRenderObject::SpruceGooseRenderObject() { Init(); }

std::shared_ptr<SpruceGooseRenderObject::State> SpruceGooseRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SpruceGooseRenderObject::Init()
{
    m_itemId = kGooseItem;
    m_clothingSlot = kSlotHand;
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    m_pSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_pPetSurface = LoadItemSheet("game/pets/p_spg.hxtex");
    m_stillMs = kGooseStillMs;
    m_idleFrames.assign(21, {0, 0});
    m_idleFrames.insert(m_idleFrames.end(), {{1, 0}, {2, 0}});
    m_idleFrames.insert(m_idleFrames.end(), 11, {0, 0});
    m_idleFrames.insert(m_idleFrames.end(), {{1, 0}, {2, 0}});
    m_stillFrames = {{0, 0}};
    m_walkFrames = {{3, 0}, {4, 0}, {5, 0}};
    m_riseFrames = {{6, 0}};
    m_fallFrames = {{7, 0}};
    m_punchFrames = {{0, 1}};
    m_frames = {kGooseHandCell};
}

const std::vector<ItemCell>& SpruceGooseRenderObject::ChooseFrames(PetRenderData& pet, float mx, float my,
                                                                   uint32_t& stillUntil, bool& mirror)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint32_t now = ItemClock::Now();
    if (mx != 0.0f || my != 0.0f || d.m_animState != kAnimStand)
        stillUntil = now + static_cast<uint32_t>(m_stillMs);
    const auto turnWithOwner = [&] {
        TurnCompanionWithOwner(pet, d);
        mirror = d.m_facingLeft != 0;
    };
    if (d.m_animState == kAnimPunch) {
        turnWithOwner();
        return m_punchFrames;
    }
    if (my < 0.0f)
        return m_riseFrames;
    if (my > 0.0f)
        return m_fallFrames;
    if (mx != 0.0f) {
        turnWithOwner();
        return m_walkFrames;
    }
    return now < stillUntil ? m_stillFrames : m_idleFrames;
}

void SpruceGooseRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    const std::shared_ptr<State> state = d ? GetState(d) : nullptr;
    if (!pet || !state || !m_pPetSurface)
        return;
    const PetTrailPoint motion = pet->m_trail[0];
    bool mirror = PetMirror(*pet);
    const std::vector<ItemCell>& cells = ChooseFrames(*pet, motion.velocityX, motion.velocityY, state->m_stillUntil,
                                                      mirror);
    const bool restsOnOwnersLeft = pet->m_velocity.Length() == 0.0f && d->m_pos.x > pet->m_pos.x;
    const float side = pet->m_facingLeft && !restsOnOwnersLeft ? kGooseSide : -kGooseSide;
    const CL_Vec2<float> at{pet->m_pos.x + side, pet->m_pos.y};
    if (const ItemCell* cell = CycledCell(cells, ItemClock::Now(), kGoosePeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, at, at, mirror);
    if (!WearsCompanionTwinHat(*d))
        return;
    bool twinMirror = d->m_facingLeft != 0;
    const std::vector<ItemCell>& twinCells =
        ChooseFrames(*pet, motion.velocityX, d->m_velocity.y, state->m_stillUntil2, twinMirror);
    const CL_Vec2<float> twinAt{at.x + (d->m_facingLeft ? -kGooseTwinSide : kGooseTwinSide), d->m_pos.y};
    if (const ItemCell* cell = CycledCell(twinCells, ItemClock::Now(), kGoosePeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, twinAt, at, twinMirror);
}

// ---- The supgon ----

SupgonRenderObject::SupgonRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    Init();
}

void SupgonRenderObject::Init()
{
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
        mirror = d->m_facingLeft != 0;
    }
    const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kSupgonPeriodMs);
    if (!cell)
        return;
    const CL_Vec2<float> at = pet->m_pos;
    DrawCompanionCell(*this, m_pPetSurface, *cell, at, at, mirror);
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
        if (!IsRunningEffect(breath, kSupgonBreathEffect)) {
            breath.ResetVars();
            breath.Setup(kSupgonBreathEffect, mouth, 0.0f, false);
            // The clothing update leaves the breath where this object puts it.
            breath.m_vars.m_bFixedPosition = true;
        }
        breath.m_vars.m_pos = {mouth.x + kSupgonMouthAhead - (pet->m_facingLeft ? kSupgonMouthTurn : 0.0f),
                               mouth.y - kSupgonMouthLift};
        breath.m_vars.m_targetPos = d->m_targetPos;
    } else if (IsRunningEffect(breath, kSupgonBreathEffect)) {
        StopEmitter(breath);
    }
}

void SupgonRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSupgonFaceSlot]);
}
