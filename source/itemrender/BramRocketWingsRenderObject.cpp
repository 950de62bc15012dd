/*
 * Draws two rocket wings and runs six booster emitters, plus a pair of puffs on a jump.
 * UpdateEffects walks the booster table and switches every entry by whether the avatar is rising;
 * RenderBehind then draws the thrust pair itself. The emitter handles live in per-avatar state
 * reached through GetState, so one avatar's boosters are not tracked in another's slots. Hiding,
 * equipping and unequipping all go through the same stop path.
 */
#include "itemrender/BramRocketWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Alignment.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kRocketWingsItem = 10718;
// Fourteen steps that hold {0, 2} for three of them; the list ends on the cell it starts with, so
// the loop closes without a jump.
constexpr ItemCell kRocketGlide[] = {{2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 2},
                                     {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 1}};
constexpr ItemCell kRocketFlap[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr float kRocketWingReach = 32.0f;
constexpr float kRocketWingLift = 16.0f;
constexpr uint16_t kRocketHiddenSeat = 1604;
constexpr float kRocketRisingSpeed = -0.1f;
constexpr int32_t kRocketJumpPuff = 707;
constexpr int32_t kRocketThrustEffect = 706;
constexpr CL_Vec2<float> kRocketJumpPuffOffsets[] = {{-16, 8}, {16, 8}};

using RocketData = BramRocketWingsRenderObject::BramRocketWingsData;

// One booster: its effect, its slot, whether it burns while rising (else while not), which side, and
// the extra drop of the mid pair.
struct RocketBooster {
    int32_t effect;
    // A pointer to member lets this constant table name a slot that is then looked up in the state
    // of whichever avatar is being updated.
    EmitterHandle RocketData::*slot;
    bool whileRising;
    bool right;
    float drop;
};
constexpr RocketBooster kRocketBoosters[] = {
    {704, &RocketData::m_lowSlotRight, false, true, 0.0f},
    {704, &RocketData::m_lowSlotLeft, false, false, 0.0f},
    {705, &RocketData::m_midSlotRight, false, true, 6.0f},
    {705, &RocketData::m_midSlotLeft, false, false, 6.0f},
    {kRocketThrustEffect, &RocketData::m_thrustSlotRight, true, true, 0.0f},
    {kRocketThrustEffect, &RocketData::m_thrustSlotLeft, true, false, 0.0f},
};
constexpr CL_Vec2<float> kRocketRight{14, -12};
constexpr CL_Vec2<float> kRocketLeft{-16, -12};

bool RocketWingsHidden(const AvatarRenderData& d)
{
    // There may be no seat tile; then the hide flags alone decide.
    const Tile* seat = SeatTile(d);
    return (seat && seat->GetVisibleForeground() == kRocketHiddenSeat) ||
           IsItemHidden(d, kHideDisguised | kHideSleeping | kHidePlainForm | kHideDeviceShirt);
}

}  // namespace

BramRocketWingsRenderObject::BramRocketWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kRocketWingsItem)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        m_pWingSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        // A negative interval is raised to 0, since the cast to unsigned would make it an enormous
        // period.
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

std::shared_ptr<BramRocketWingsRenderObject::BramRocketWingsData> BramRocketWingsRenderObject::GetState(
    AvatarRenderData* d) const
{
    // The record is used without a null test, so callers have to check it first, as those in this
    // class do.
    return d->GetOrCreateState<BramRocketWingsData>(m_itemId);
}

ItemCell BramRocketWingsRenderObject::WingCell(const AvatarRenderData& d) const
{
    if (d.m_animState == kAnimAir) {
        // The clamp guards a plain array of four cells: 3.7 becomes index 3 and -1 becomes 0.
        // Changing the number of flap cells means changing the upper limit too.
        const auto flap = static_cast<size_t>(std::clamp(d.m_wingFrame, 0.0f, 3.0f));
        return kRocketFlap[flap];
    }
    return kRocketGlide[CycleIndex(ItemClock::GameTick(), m_framePeriod, std::size(kRocketGlide))];
}

void BramRocketWingsRenderObject::DrawWing(int side, float x, float y, ItemCell cell, uint32_t clothes)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The renderer is not tested here; RenderBackBehind has already done so.
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    // Side 0 is the mirrored wing on the right, side 1 the one on the left. At scale 1 they sit at
    // 32 - 1 = 31 right and 32 + 1 = 33 left.
    const float o = side == 1 ? -1.0f : 1.0f;
    DrawItemCell(*this, m_pWingSurface, cell, {x + o * (kRocketWingReach - o) * s.x, y - kRocketWingLift * s.y},
                 {.size = s, .alignment = kAlignCenter, .color = clothes,
                  .rotation = GetTransformRotationDegrees(m_transform), .mirror = side == 0});
}

void BramRocketWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const ItemCell cell = WingCell(*d);
    DrawWing(0, x, y, cell, clothes);
    DrawWing(1, x, y, cell, clothes);
}

void BramRocketWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // The base version is not called, so the current record has to be stored here for the draw
    // methods.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (RocketWingsHidden(*d)) {
        OnUnequip(d);
        return;
    }
    // The returned shared_ptr is a temporary, so this reference depends on the record keeping the
    // state alive.
    BramRocketWingsData& data = *GetState(d);
    // Upward speed is negative, and the small threshold ignores slight drift: -0.05 still counts
    // as not rising.
    const bool rising = d->m_velocity.y < kRocketRisingSpeed;
    // Seated, the boosters sit at the arm pivot rather than the avatar's position.
    const CL_Vec2<float> seatShift = d->m_isSeated ? d->m_handAnchor - d->m_pos : CL_Vec2<float>{};
    for (const RocketBooster& booster : kRocketBoosters) {
        const CL_Vec2<float> side = booster.right ? kRocketRight : kRocketLeft;
        // The side offset scales with the avatar but the drop does not: at scale 2 the right mid
        // booster sits at -24 + 6 = -18.
        const CL_Vec2<float> offset =
            d->m_renderOffset + seatShift + CL_Vec2<float>{side.x * d->m_scale.x, side.y * d->m_scale.y + booster.drop};
        // Every slot is updated on each call, on or off. When not rising, false == false lights
        // the low and mid pairs and turns the thrust pair off; rising swaps them.
        UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), booster.effect, data.*booster.slot, booster.whileRising == rising,
                            offset);
    }
    // An exact match, so the puffs belong to the tick of the jump itself and a later call does not
    // make up for a missed one.
    if (ItemClock::GameTick() != d->m_lastJumpGameTick)
        return;
    for (CL_Vec2<float> puffOffset : kRocketJumpPuffOffsets) {
        // Both puffs start at the avatar's position; the offset written afterwards moves them 16
        // to either side.
        if (ParticleEmitter* puff = StartBurst(EmitterOwnerFor(*d), kRocketJumpPuff, d->m_pos, 0.0f))
            puff->m_vars.m_offset = puffOffset;
    }
}

void BramRocketWingsRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !d->m_pNetAvatar || d->m_drawnAsPet || !particles)
        return;
    BramRocketWingsData& data = *GetState(d);
    // The handles are copied into the list, which is enough for drawing. Each is checked against
    // the thrust effect first, so a slot without that emitter draws nothing.
    for (const EmitterHandle& thrust : {data.m_thrustSlotRight, data.m_thrustSlotLeft}) {
        if (TrackedEmitter(thrust, kRocketThrustEffect))
            DrawTrackedParticles(thrust);
    }
}

void BramRocketWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    // A null argument returns before this, so the current record is kept. GetState creates the
    // state if there is none, which lets an equip call this before any effect has run.
    m_pAvatarRenderData = d;
    BramRocketWingsData& data = *GetState(d);
    for (const RocketBooster& booster : kRocketBoosters)
        StopTrackedEmitter(data.*booster.slot);
}

void BramRocketWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
