/*
 * Draws the item in two forms, chosen by a bit in the avatar's state flags. Outside ship mode
 * RenderFeet draws two feet and RenderPet a parrot at the companion pet's place; in ship mode both
 * stay away and the hull and its wakes are drawn around the body by RenderBehind and RenderFront.
 * Update keeps the pet's kind in step with the form. UpdateEffects starts the splash and steers
 * the wake emitter, whose slot and splash flag are kept in the avatar's data.
 */
#include "itemrender/PirateShipRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <iterator>

namespace {

constexpr int32_t kShipItem = 10618;
constexpr uint32_t kShipModeBit = 0x1000;
constexpr uint16_t kShipPetHandItem = 2278;
constexpr uint8_t kShipHandPetKind = 14;
constexpr uint16_t kShipHiddenFeetPants = 6294;
constexpr int32_t kShipPunchState = 4;
constexpr ItemCell kShipFeetCell{4, 3};
constexpr ItemCell kShipParrotIdle[] = {{0, 0}, {1, 0}, {2, 0}};
constexpr ItemCell kShipParrotPunch[] = {{3, 0}, {4, 0}};
// Both wake lists run columns 12 to 15 and back, at the same period and from the same clock, so
// the row behind the body and the row in front stay in step.
constexpr ItemCell kShipWakeBack[] = {{12, 13}, {13, 13}, {14, 13}, {15, 13}, {14, 13}, {13, 13}};
constexpr ItemCell kShipWakeFront[] = {{12, 12}, {13, 12}, {14, 12}, {15, 12}, {14, 12}, {13, 12}};
constexpr uint32_t kShipParrotPeriodMs = 200;
constexpr uint32_t kShipWakePeriodMs = 100;
constexpr int32_t kShipSplashEffect = 589;
constexpr int32_t kShipWakeEffect = 626;

constexpr HideTerms kShipLayerHideTest = kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt;

bool InShipMode(const AvatarRenderData& d) { return (d.m_stateFlags2 & kShipModeBit) != 0; }

bool HoldsShipPet(const AvatarRenderData& d) { return d.GetClothes(true)[kSlotHand] == kShipPetHandItem; }

// Beside the pet toward its facing, by `side` pixels; a pet standing still on the avatar's left
// faces back to it.
CL_Vec2<float> ParrotOffset(const AvatarRenderData& d, const PetRenderData& pet, float side)
{
    // With a side of 8, a pet facing right gives -8 and one facing left gives 8. A still pet
    // facing left, with the avatar at a larger x, gives -8 instead.
    const bool still = pet.m_velocity.x == 0.0f && pet.m_velocity.y == 0.0f;
    float sign = -1.0f;
    if (pet.m_facingLeft)
        sign = still && d.m_pos.x > pet.m_pos.x ? -1.0f : 1.0f;
    return {sign * side, 0.0f};
}

}  // namespace

PirateShipRenderObject::PirateShipRenderObject() { Init(); }

void PirateShipRenderObject::Init()
{
    // The base Init is not called, so the item id, slot, sheets and cell lists this class draws
    // with have to be set here.
    m_itemId = kShipItem;
    m_clothingSlot = kSlotFeet;
    m_pSurface = LoadItemSheet("game/player_feet14.hxtex");
    m_pParrotSurface = LoadItemSheet("game/pets/p_pishp.hxtex");
    m_pWakeSurface = LoadItemSheet("game/particles6.hxtex");
    m_frames.assign({kShipFeetCell});
    m_parrotIdleFrames.assign(std::begin(kShipParrotIdle), std::end(kShipParrotIdle));
    m_parrotPunchFrames.assign(std::begin(kShipParrotPunch), std::end(kShipParrotPunch));
    m_wakeBackFrames.assign(std::begin(kShipWakeBack), std::end(kShipWakeBack));
    m_wakeFrontFrames.assign(std::begin(kShipWakeFront), std::end(kShipWakeFront));
}

void PirateShipRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return;
    // While sailing with the pet item in hand, the pet takes the hand item's kind. This has to
    // return early, or the ship's own kind would be written over it below.
    if (InShipMode(*d) && HoldsShipPet(*d)) {
        pet->m_petType = kShipHandPetKind;
        return;
    }
    // The ship's record carries its pet kind in its animation period.
    const ItemInfo* record = FindAvatarItem(kShipItem);
    if (record && pet->m_petType != record->animInterval)
        pet->m_petType = static_cast<uint8_t>(record->animInterval & 0xFF);
}

bool PirateShipRenderObject::HasPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The answer is no only when ship mode and the held pet item come together; with no avatar
    // data it is yes.
    return !(d && InShipMode(*d) && HoldsShipPet(*d));
}

std::span<const CL_Vec2<int32_t>> PirateShipRenderObject::ParrotFrames(const AvatarRenderData& d,
                                                                       PetRenderData& pet) const
{
    if (d.m_animState != kShipPunchState)
        return m_parrotIdleFrames;
    // Asking for the frames has a side effect: in a punch it turns the live pet, so state needed
    // from before the turn must be read first.
    TurnCompanionWithOwner(pet, d);
    return m_parrotPunchFrames;
}

void PirateShipRenderObject::RenderPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || InShipMode(*d) || !m_pParrotSurface)
        return;
    // This copy is taken before ParrotFrames can turn the pet, so the first parrot's offset comes
    // from the facing and position it had on entry.
    const PetRenderData copy = *pet;
    // While the turn timer runs the pet's current facing counts; after that the newest choice is
    // the facing in the first trail entry. A punch overrides both with the avatar's facing.
    bool mirror = copy.m_turnTimer > 0.0f ? copy.m_facingLeft != 0 : copy.m_trail[0].facing != 0;
    const std::span<const CL_Vec2<int32_t>> frames = ParrotFrames(*d, *pet);
    if (d->m_animState == kShipPunchState)
        mirror = d->m_facingLeft != 0;
    const CL_Vec2<float> at = copy.m_pos + ParrotOffset(*d, copy, 8.0f);
    if (const ItemCell* cell = CycledCell(frames, ItemClock::Now(), kShipParrotPeriodMs))
        DrawItemCell(*this, m_pParrotSurface, *cell, at, {.mirror = mirror});
    if (WearsCompanionTwinHat(*d))
        DrawSecondParrot(*d, *pet);
}

void PirateShipRenderObject::DrawSecondParrot(const AvatarRenderData& d, PetRenderData& pet)
{
    const std::span<const CL_Vec2<int32_t>> frames = ParrotFrames(d, pet);
    // The second parrot reads the live pet, after any turn, and sits 32 pixels from it where the
    // first sits 8.
    const CL_Vec2<float> at = pet.m_pos + ParrotOffset(d, pet, 32.0f);
    if (const ItemCell* cell = CycledCell(frames, ItemClock::Now(), kShipParrotPeriodMs))
        DrawItemCell(*this, m_pParrotSurface, *cell, at, {.mirror = pet.m_facingLeft != 0});
}

void PirateShipRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes, bool facingLeft,
                                        bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // In ship mode the hull takes the place of the feet, so they are left out along with the other
    // hiding cases.
    if (!d || (d->GetWornObjectFlags() & 1) != 0 || d->IsInvisible() ||
        d->GetClothes(true)[kSlotPants] == kShipHiddenFeetPants || IsItemHidden(*d, kHideDeviceShirt) ||
        InShipMode(*d))
        return;
    const ItemCell* feet = CellOrFirst(m_frames, 0);
    if (!feet)
        return;
    DrawTwoRowFeet(*this, m_pSurface, FeetPointWithoutObjectOffsets(*d, x, y), {.cell = *feet, .backRow = 1},
                   {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void PirateShipRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The back of the hull waits for the avatar to be mounted, while RenderFront asks for the ship
    // mode bit.
    if (!d || IsItemHidden(*d, kShipLayerHideTest) || !d->IsFeet10618Mounted())
        return;
    DrawHullBack(x, y + 24.0f * m_scale.y, ItemColor::OrWhite(tint), d->m_facingLeft != 0);
}

void PirateShipRenderObject::DrawHullBack(float x, float y, uint32_t color, bool facingLeft)
{
    // Mirroring flips a cell's picture but not its place, so the sideways offsets change sign too.
    // At scale 1 facing right, the wake lies 16 pixels right of x and the hull 16 left; facing
    // left they swap.
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .color = color, .mirror = facingLeft};
    // The wake is drawn before the hull here so that the hull covers it. DrawHullFront does the
    // reverse and lays its wake over the hull.
    if (const ItemCell* cell = CycledCell(m_wakeBackFrames, ItemClock::Now(), kShipWakePeriodMs))
        DrawItemCell(*this, m_pWakeSurface, *cell, {x + 16.0f * m_scale.x * s, y - 12.0f * m_scale.y}, how);
    DrawItemCell(*this, m_pSurface, m_hullCell, {x - 16.0f * m_scale.x * s, y + 2.0f * m_scale.y}, how);
}

void PirateShipRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kShipLayerHideTest) || !InShipMode(*d))
        return;
    DrawHullFront(x, y, ItemColor::OrWhite(tint), d->m_facingLeft != 0);
}

void PirateShipRenderObject::DrawHullFront(float x, float y, uint32_t color, bool facingLeft)
{
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .color = color, .mirror = facingLeft};
    // The default hull cell {5, 6} gives {5, 7} for the front half, so changing m_hullCell moves
    // both halves together.
    DrawItemCell(*this, m_pSurface, {m_hullCell.x, m_hullCell.y + 1},
                 {x + 16.0f * m_scale.x * s, y + 2.0f * m_scale.y}, how);
    if (const ItemCell* cell = CycledCell(m_wakeFrontFrames, ItemClock::Now(), kShipWakePeriodMs))
        DrawItemCell(*this, m_pWakeSurface, *cell, {x - 16.0f * m_scale.x * s, y + 2.0f * m_scale.y}, how);
}

void PirateShipRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // Leaving here keeps the splash flag as it was, so being hidden for a moment during a ride
    // does not bring a second splash.
    if (IsItemHidden(*d, kShipLayerHideTest))
        return;
    if (!d->IsFeet10618Mounted()) {
        // Clearing the flag on dismounting lets the next ride splash again.
        d->m_pirateShipFlag = 0;
        return;
    }
    if (!d->m_pirateShipFlag) {
        if (ParticleEmitter* splash = StartBurst(EmitterOwnerFor(*d), kShipSplashEffect, d->m_pos, 0.0f))
            splash->m_vars.m_targetPos = {d->m_pos.x, d->m_pos.y - 16.0f};
        // The flag is set even when no splash emitter could be had, so the burst is tried once for
        // a ride.
        d->m_pirateShipFlag = 1;
    }
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    // At scale 1 the wake trails the avatar by 20 pixels standing and 14 moving, to the left when
    // facing right. The clock term makes its height bob.
    const CL_Vec2<float> offset{(moving ? 14.0f : 20.0f) * d->m_scale.x * (d->m_facingLeft ? 1.0f : -1.0f),
                                -9.0f * d->m_scale.y + 2.0f * ItemClock::PulseSystem(1000)};
    ParticleEmitter* wake = UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kShipWakeEffect, d->m_pirateShipId, InShipMode(*d), offset);
    if (!wake)
        return;
    // Moving shortens the interval from 0.2 to 0.05 and doubles the brightness from half to full
    // white.
    wake->m_vars.m_interval = moving ? 0.05f : 0.2f;
    wake->m_vars.m_color = moving ? ParticleColor{1.0f, 1.0f, 1.0f} : ParticleColor{0.5f, 0.5f, 0.5f};
}

void PirateShipRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    // Only while the slot still runs the wake: another owner may have taken it.
    StopTrackedEmitter(d->m_pirateShipId);
}
