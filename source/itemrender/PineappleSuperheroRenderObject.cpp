/*
 * Draws the avatar's companion pet from its own sheet and lets it fire a shot effect while the
 * avatar punches. Init fills the cell lists, RenderPet picks one by the avatar's animation state
 * and the clock, and UpdateEffects runs the shot from the object's own emitter, aimed at the
 * avatar's target. Both depend on a pet being there and do nothing without one.
 */
#include "itemrender/PineappleSuperheroRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <array>

namespace {

constexpr std::array<ItemCell, 3> kHeroIdleCells{{{0, 0}, {1, 0}, {2, 0}}};
constexpr std::array<ItemCell, 1> kHeroPunchCells{{{3, 0}}};
constexpr uint32_t kHeroCellMs = 200;
constexpr float kHeroTwinSpan = 32.0f;
constexpr uint32_t kHeroShotPunch = 12;
constexpr int32_t kHeroShotEffect = 203;
// Wearing this face item keeps the pet from firing.
constexpr uint16_t kHeroQuietFace = 7748;

}  // namespace

PineappleSuperheroRenderObject::PineappleSuperheroRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    Init();
}

void PineappleSuperheroRenderObject::Init()
{
    // The record and the sheet are looked up only while null, so a later Init keeps those already
    // set.
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    // Assigned, not appended: the lists stay the same however often Init runs.
    m_frames.assign(1, m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0});
    m_punchFrames.assign(kHeroPunchCells.begin(), kHeroPunchCells.end());
    m_idleFrames.assign(kHeroIdleCells.begin(), kHeroIdleCells.end());
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petSurface = LoadItemSheet("game/pets/p_spdud.hxtex");
}

void PineappleSuperheroRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petSurface)
        return;
    const bool punching = d->m_animState == kAnimPunch;
    bool mirror = pet->m_facingLeft != 0;
    // In a punch the pet is turned with its owner, and the mirror read above is replaced because
    // it came from before the turn.
    if (punching) {
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    }
    const std::vector<CL_Vec2<int32_t>>& frames = punching ? m_punchFrames : m_idleFrames;
    const ItemCell* cell = CycledCell(frames, ItemClock::Now(), kHeroCellMs);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petSurface, *cell, pet->m_pos, {}, mirror);
    if (WearsCompanionTwinHat(*d)) {
        // The twin is placed by the avatar's facing, not the pet's: with the pet at x 100 it
        // stands at 68 facing right and at 132 facing left.
        const float twinX = pet->m_pos.x + (d->m_facingLeft ? kHeroTwinSpan : -kHeroTwinSpan);
        DrawCompanionCell(*this, m_petSurface, *cell, {twinX, pet->m_pos.y}, {}, mirror);
    }
}

void PineappleSuperheroRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                   bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || d->GetClothes(true)[kSlotFace] == kHeroQuietFace)
        return;
    ParticleEmitter& hand = GetParticles();
    if (d->m_animState == kAnimPunch && d->m_punchEffectId == kHeroShotPunch) {
        // Setup runs only when the shot is not yet running; calling it on each update would
        // restart the effect throughout the punch.
        if (!IsRunningEffect(hand, kHeroShotEffect)) {
            hand.ResetVars();
            hand.Setup(kHeroShotEffect, pet->GetAnimatedPos(), 0.0f, false);
            // The shot leaves the pet, not the avatar the slot emitters follow.
            hand.m_vars.m_bFixedPosition = true;
        }
        // Position and target are written again on each update so that a running shot follows
        // both. A pet at (100, 50) facing left fires from (97, 52).
        hand.m_vars.m_pos = pet->GetAnimatedPos() + CL_Vec2<float>{pet->m_facingLeft ? -3.0f : 3.0f, 2.0f};
        hand.m_vars.m_targetPos = d->m_targetPos;
    } else if (IsRunningEffect(hand, kHeroShotEffect)) {
        StopEmitter(hand);
    }
}

void PineappleSuperheroRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Unlike the end of a punch, this stops the emitter whatever effect it is running.
    if (d)
        StopEmitter(GetParticles());
}

void PineappleSuperheroRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }
