/*
 * Draws a butler that accompanies the wearer as a pet, along with its face item, and runs a trail
 * effect while the pet moves without rising or falling. Init builds one cell list per kind of
 * move. RenderPet classifies the move held in the pet's first trail point, chooses a list for it
 * and indexes that list by the clock, so no frame counter is kept. With the twin hat on, a second
 * butler is drawn from the wearer's own current move. The idle timers live in the wearer's render
 * data, not in this object.
 */
#include "itemrender/MechButlerRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/LevelCycle.h"
#include "itemrender/kit/PetCompanion.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr ItemCell kButlerIdle[] = {{0, 0}};
constexpr ItemCell kButlerBoredStart[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                          {6, 0}, {7, 0}, {6, 1}, {7, 1}, {2, 0}, {1, 0}};
// Rest cells that Init appends to the twelve moving ones. That makes 12 + 30 = 42 cells, so at 100
// ms a cell the bored sequence repeats every 4.2 seconds and rests for the last 3 of them.
constexpr int32_t kButlerBoredRest = 30;
constexpr ItemCell kButlerWalk[] = {{0, 1}, {1, 1}, {2, 1}};
constexpr ItemCell kButlerRise[] = {{3, 1}};
constexpr ItemCell kButlerFall[] = {{4, 1}};
constexpr ItemCell kButlerPunch[] = {{0, 0}, {5, 1}};
constexpr ItemCell kButlerFaceCell{7, 23};
constexpr uint32_t kButlerPeriodMs = 200;
constexpr uint32_t kButlerBoredPeriodMs = 100;
constexpr int32_t kButlerTrailEffect = 493;
constexpr uint32_t kButlerRaisedFace = 0x8;

constexpr float kPetSideOffset = 8.0f;

}  // namespace

MechButlerRenderObject::MechButlerRenderObject() { Init(); }

void MechButlerRenderObject::Init()
{
    m_itemId = 10128;
    m_clothingSlot = kSlotFace;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_pPetSurface = LoadItemSheet("game/pets/p_mcbtlr.hxtex");
    m_frames.assign(1, kButlerFaceCell);
    m_idleFrames = CellList(kButlerIdle);
    m_boredFrames = CellList(kButlerBoredStart);
    m_boredFrames.insert(m_boredFrames.end(), kButlerBoredRest, {0, 0});
    m_walkFrames = CellList(kButlerWalk);
    m_riseFrames = CellList(kButlerRise);
    m_fallFrames = CellList(kButlerFall);
    m_punchFrames = CellList(kButlerPunch);
    m_boredDelayMS = 1000;
}

void MechButlerRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* livePet = d ? GetCompanionPet(*d) : nullptr;
    if (!livePet || !m_pPetSurface || livePet->m_trailCount <= 0)
        return;
    // Copied before pick runs, because pick hands the live pet to TurnCompanionWithOwner. The
    // position, turn timer and side used below therefore all come from one snapshot.
    const PetRenderData pet = *livePet;
    const PetTrailPoint& replay = pet.m_trail[0];
    const uint32_t now = ItemClock::Now();
    // The replayed and the twin's own moves, each with its own boredom clock.
    const auto pick = [&](PetMove move, int32_t& idleSince, uint8_t& timing, bool& facing)
        -> std::pair<const std::vector<CL_Vec2<int32_t>>*, uint32_t> {
        // Any movement clears the flag, so boredom is counted afresh from the next still frame.
        if (move != PetMove::Still)
            timing = 0;
        switch (move) {
        case PetMove::Punch:
            // Punching and walking take the wearer's facing, while rising, falling and standing
            // keep the facing that was passed in.
            TurnCompanionWithOwner(*livePet, *d);
            facing = d->m_facingLeft != 0;
            return {&m_punchFrames, kButlerPeriodMs};
        case PetMove::Rise: return {&m_riseFrames, kButlerPeriodMs};
        case PetMove::Fall: return {&m_fallFrames, kButlerPeriodMs};
        case PetMove::Walk:
            TurnCompanionWithOwner(*livePet, *d);
            facing = d->m_facingLeft != 0;
            return {&m_walkFrames, kButlerPeriodMs};
        case PetMove::Still: break;
        }
        if (!timing) {
            timing = 1;
            idleSince = static_cast<int32_t>(now);
        }
        // The subtraction is unsigned, so it stays correct when the millisecond clock wraps. A
        // butler still since 5000 shows the idle cell up to 5999 and the bored list from 6000.
        if (now - static_cast<uint32_t>(idleSince) < static_cast<uint32_t>(m_boredDelayMS))
            return {&m_idleFrames, kButlerPeriodMs};
        return {&m_boredFrames, kButlerBoredPeriodMs};
    };
    // While the turn timer runs, the pet's own facing wins over the one recorded in the trail.
    bool facing = pet.m_turnTimer > 0.0f ? pet.m_facingLeft != 0 : replay.facing != 0;
    const PetMove move = ClassifyPetMove(d->m_animState == kAnimPunch, replay.onGround != 0,
                                         {replay.velocityX, replay.velocityY});
    // Has to run before offsetX is worked out: pick may overwrite facing, and both the side offset
    // and the mirroring depend on the result.
    const auto [list, period] = pick(move, d->m_mechButlerValue, d->m_mechButlerFlag, facing);
    const float offsetX = kPetSideOffset * CompanionSide(pet, *d, facing);
    if (const ItemCell* cell = CycledCell(*list, now, period))
        DrawCompanionCell(*this, m_pPetSurface, *cell, {pet.m_pos.x + offsetX, pet.m_pos.y}, {}, facing);
    if (!WearsCompanionTwinHat(*d))
        return;
    bool twinFacing = d->m_facingLeft != 0;
    const PetMove own = ClassifyPetMove(d->m_animState == kAnimPunch, d->m_onGround != 0, d->m_velocity);
    // The twin keeps its idle start and flag in a separate pair of fields, so one butler can be
    // bored while the other is moving.
    const auto [twinList, twinPeriod] = pick(own, d->m_channelNewsVanValue, d->m_channelNewsVanFlag, twinFacing);
    // With the pet at x 100 and an offsetX of 8, the twin stands at 124 when the wearer faces
    // right and at 92 when facing left. Its height is the wearer's.
    const float twinX = pet.m_pos.x + offsetX + (d->m_facingLeft ? -16.0f : 16.0f);
    if (const ItemCell* cell = CycledCell(*twinList, now, twinPeriod))
        DrawCompanionCell(*this, m_pPetSurface, *cell, {twinX, d->m_pos.y}, {}, d->m_facingLeft != 0);
}

void MechButlerRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell)
        return;
    // The face is lifted by 15, or by 31 with the flag set, before scaling; at a vertical scale of
    // 2 the raised face sits 62 above y.
    const float lift = 15.0f + ((m_flags & kButlerRaisedFace) ? 16.0f : 0.0f);
    DrawItemCell(*this, m_pSurface, *cell, {x, y - lift * m_scale.y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void MechButlerRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!d || IsPlainForm(*d) || !pet)
        return;
    const PetTrailPoint& replay = pet->m_trail[0];
    // The count is tested first, so velocities are not read from an empty trail. A velocity of (3,
    // 0) starts the effect, while (3, 2) or (0, 0) stops it.
    if (pet->m_trailCount > 0 && (replay.velocityX != 0.0f || replay.velocityY != 0.0f) &&
        std::fabs(replay.velocityY) < 0.1f) {
        const bool facing = pet->m_turnTimer > 0.0f ? pet->m_facingLeft != 0 : replay.facing != 0;
        const float offsetX = kPetSideOffset * CompanionSide(*pet, *d, facing);
        StartBurst(EmitterOwnerFor(*d), kButlerTrailEffect, {pet->m_pos.x + offsetX, pet->m_pos.y}, facing ? 180.0f : 0.0f);
    } else {
        // Also the stop path while the item is still worn, so anything added to OnUnequip runs on
        // every update in which the trail should be off.
        OnUnequip(d);
    }
}

void MechButlerRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotFeet]);
}
