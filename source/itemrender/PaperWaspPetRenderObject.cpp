/*
 * Draws a companion pet from its own sheet at the position held in the pet record, plus a trailing
 * second copy while one particular hat is worn. RenderPet picks the frame list and step anew on
 * each call from the wearer's animation and punch effect, and the item clock picks the cell. The
 * one value it keeps between draws is the follower point in the wearer's render data.
 */
#include "itemrender/PaperWaspPetRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<ItemCell, 3> kWaspIdleCells{{{0, 0}, {1, 0}, {2, 0}}};
constexpr std::array<ItemCell, 2> kWaspAttackCells{{{3, 0}, {4, 0}}};
constexpr uint32_t kWaspIdleStepMs = 50;
constexpr uint32_t kWaspAttackStepMs = 100;
constexpr uint32_t kWaspAttackPunch = 229;
constexpr uint16_t kWaspTwinHat = 7390;

}  // namespace

PaperWaspPetRenderObject::PaperWaspPetRenderObject() : GenericAvatarRenderObject(kSlotHand, 11284) { Init(); }

void PaperWaspPetRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Without an item record the sheet stays null, and RenderPet then returns before drawing.
    if (m_pItemInfo)
        m_petSurface = LoadItemSheet("game/pets/p_pows.hxtex");
}

void PaperWaspPetRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petSurface)
        return;
    bool mirror = pet->m_facingLeft != 0;
    std::span<const ItemCell> frames = kWaspIdleCells;
    uint32_t step = kWaspIdleStepMs;
    const bool attacking = !IsPlainForm(*d) && !(m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) &&
                           d->m_animState == kAnimPunch && d->m_punchEffectId == kWaspAttackPunch &&
                           !d->HasOverrideStateFlag();
    if (attacking) {
        frames = kWaspAttackCells;
        step = kWaspAttackStepMs;
        // While attacking, the pet's own facing is ignored and it turns to the punch target: an
        // angle of 120 or -120 degrees mirrors the picture, 60 or -60 does not.
        mirror = std::fabs(AngleBetweenPointsDeg(d->m_targetPos, pet->m_pos)) > 90.0f;
    }
    const ItemCell* cell = CycledCell(frames, ItemClock::Now(), step);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petSurface, *cell, pet->m_pos, {}, mirror);
    if (d->m_clothes[kSlotHat] == kWaspTwinHat) {
        // The smoothed point is stored back, so the next draw continues from it. Both wasps share
        // one cell and flap in step.
        d->m_followerPos = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
        DrawCompanionCell(*this, m_petSurface, *cell, d->m_followerPos, {}, mirror);
    }
}
