/*
 * Draws each foot from the item's sheet, adds the wheel glow on top, and raises the body through
 * GetOffset while RenderFeet pushes the skates back down. TakeRecordLook copies flags, wheel sheet
 * and period from the item record; RenderFeet tries again if the frames are still missing.
 * UpdateEffects either stops the trail or refreshes it through the handle kept with the avatar.
 */
#include "itemrender/RadicalRollerRidersRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kRollerTrail = 614;
constexpr float kRollerLift = 4.0f;
constexpr uint32_t kRollerGlowPeriodMs = 150;
constexpr uint16_t kRollerRaptorLegs = 6294;
constexpr uint16_t kRollerBaggyPants = 3464;
constexpr uint16_t kRollerRobeShirt = 5088;
constexpr uint16_t kRollerSwordHand = 11326;
constexpr uint32_t kRollerHandTransformBit = 0x40000;

// The worn items that leave the body where it is.
bool KeepsBodyDown(const uint16_t* clothes)
{
    return clothes[kSlotShirt] == kRollerRobeShirt || clothes[kSlotShirt] == kDeviceShirt || clothes[kSlotHand] == kRollerSwordHand ||
           clothes[kSlotPants] == kRollerBaggyPants;
}

// Where the trail starts or sits by the pants worn.
CL_Vec2<float> TrailShift(uint16_t pants, bool starting)
{
    if (pants == kRollerRaptorLegs)
        return {0.0f, 3.0f};
    // With baggy pants a trail for an avatar at y 200 starts at 201 and sits at 196 from the next
    // update on.
    if (pants == kRollerBaggyPants)
        return {0.0f, starting ? 1.0f : -4.0f};
    return {};
}

}  // namespace

RadicalRollerRidersRenderObject::RadicalRollerRidersRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    // Called from a constructor, this runs the Init of this class even while a derived skate is
    // being built.
    Init();
}

std::shared_ptr<RadicalRollerRidersRenderObject::State> RadicalRollerRidersRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

// Needs m_pItemInfo to be set; both callers check it first.
void RadicalRollerRidersRenderObject::TakeRecordLook()
{
    m_flags = m_pItemInfo->renderFlags;
    m_pWheelSurface = GetAvatarItemSheet(m_pItemInfo);
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
}

void RadicalRollerRidersRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        TakeRecordLook();
}

std::vector<ItemCell> RadicalRollerRidersRenderObject::GetWheelGlowCells() const { return {{4, 11}, {5, 11}, {6, 11}}; }

CL_Vec2<float> RadicalRollerRidersRenderObject::GetOffset(AvatarRenderData* d)
{
    if (!d)
        return {0.0f, -kRollerLift};
    // Any one of these worn items or states cancels the lift.
    if (KeepsBodyDown(d->GetClothes(true)) || (d->m_stateFlags2 & kRollerHandTransformBit) ||
        IsItemHidden(*d, kHidePlainForm | kHideSeatedOnFeetItem | kHideSleepingOnBed | kHideSeated))
        return {};
    // Divided by the avatar's scale so the lift is still 4 pixels once scaled: at scale 2 it is
    // -2, which doubles to -4. A scale of 0 counts as 1 to avoid a division by zero.
    return {0.0f, -kRollerLift / (d->m_scale.y != 0.0f ? d->m_scale.y : 1.0f)};
}

void RadicalRollerRidersRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                                 uint32_t clothes, bool, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_pSurface)
        Init();
    // Picks up an item record that could not be found earlier; until there is one, nothing is
    // drawn.
    if (m_frames.empty()) {
        if (!m_pItemInfo)
            m_pItemInfo = FindAvatarItem(m_itemId);
        if (!m_pItemInfo)
            return;
        TakeRecordLook();
        SetFrames(m_pItemInfo->frameList);
    }
    // The frame advances only in the walk state, other states show the first cell. A negative
    // frame is raised to 0 because the cast would make it a huge index.
    const size_t index = d->m_animState == kAnimWalk ? static_cast<size_t>(std::max(m_frame, 0)) : 0;
    const ItemCell* cell = CellAt(m_frames, index);
    if (!cell)
        return;
    const CL_Vec2<float> s = m_scale;
    const float lift = legOffset - 4.0f;
    // At scale 1 the skates go 3 pixels lower, at scale 2 they go 4.5 * 2 = 9 lower.
    if (d->GetClothes(true)[kSlotPants] == kRollerRaptorLegs)
        y += s.y > 1.0f ? 4.5f * s.y : 3.0f * s.y;
    const float feet[2] = {d->m_frontLegOffset, d->m_backLegOffset};
    // Each frame uses two sheet rows, the even one for the front foot and the odd one for the
    // back: row 2 becomes 4 and 5. The leg offsets count by half.
    for (int32_t k = 0; k < 2; ++k)
        DrawItemCell(*this, m_pSurface, {cell->x, 2 * cell->y + k}, {x, feet[k] * s.x * 0.5f + y - lift * s.y},
                     {.size = s, .color = clothes, .mirror = d->m_facingLeft != 0});
    // The signed test passes 0 and colors with the top bit set, such as 0xFFFFFFFF. Others need
    // their three upper bytes nonzero, so 0x40FF00FF fails on its second lowest byte.
    const bool glowAllowed = static_cast<int32_t>(clothes) < 1 ||
                             ((clothes >> 8) & 0xFF && (clothes >> 16) & 0xFF && (clothes >> 24) & 0xFF);
    if (d->m_animState != kAnimDance || !glowAllowed || !m_pWheelSurface)
        return;
    const std::vector<ItemCell> glow = GetWheelGlowCells();
    const ItemCell* wheel = CycledCell(glow, ItemClock::Now(), kRollerGlowPeriodMs);
    if (!wheel)
        return;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // Additive blending lasts for this scope only, so it does not leak into later draws from the
    // wheel sheet.
    ScopedBlendMode additive(m_pWheelSurface, Surface::kBlendAdditive);
    for (int32_t k = 0; k < 2; ++k)
        DrawItemCell(*this, m_pWheelSurface, *wheel,
                     {x + (k == 1 ? 4.0f : -4.0f) * side, feet[k] * s.x * 0.5f + y - lift * s.y + 10.0f},
                     {.size = s, .mirror = d->m_facingLeft != 0});
}

void RadicalRollerRidersRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                    bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    State& state = *GetState(d);
    const bool rolling = std::fabs(d->m_velocity.x) > 0.0f && d->m_onGround;
    // Being airborne, at rest or hidden ends the trail; a later update starts a new one.
    if (!rolling || IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt |
                                         kHideDying)) {
        OnUnequip(d);
        return;
    }
    const float direction = d->m_facingLeft ? -1.0f : 1.0f;
    const uint16_t pants = d->GetClothes(true)[kSlotPants];
    ParticleEmitter* trail = TrackedEmitter(state.m_trailSlot, kRollerTrail);
    // A new trail gets its position and direction on creation, so only the offset and item are
    // filled in. If no emitter was to be had, the next update tries again.
    if (!trail) {
        trail = KeepTrackedEmitter(state.m_trailSlot, kRollerTrail, EmitterOwnerFor(*d),
                                   d->m_pos + TrailShift(pants, true), direction);
        if (trail) {
            trail->m_vars.m_offset = d->m_renderOffset;
            trail->m_vars.m_itemID = m_itemId;
        }
        return;
    }
    // Copied again on each update so the trail keeps up with the avatar and its turns.
    trail->m_vars.m_pos = d->m_pos + TrailShift(pants, false);
    trail->m_vars.m_offset = d->m_renderOffset;
    trail->m_vars.m_value = direction;
    trail->m_vars.m_itemID = m_itemId;
}

void RadicalRollerRidersRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopTrackedEmitter(GetState(d)->m_trailSlot);
}
