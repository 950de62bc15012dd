/*
 * Draws a mount behind the avatar and surrounds it with particle emitters. Update picks the cell
 * list for the current movement and records where the cannon sits; RenderBehind draws the current
 * cell and RenderFeet the feet over it. UpdateEffects runs a table of emitters plus one step
 * emitter, whose handles live in a state object fetched from the avatar data. OnUnequip stops them
 * all, and also serves whenever the item is hidden.
 */
#include "itemrender/LegendaryDestroyerRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

namespace {

uint16_t DestroyerShown(const AvatarRenderData& d, ClothingSlot slot) { return d.GetClothes(true)[slot]; }

using MountState = LegendaryDestroyerRenderObject::State;

constexpr ItemCell kMountStanding[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr ItemCell kMountWalking[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr ItemCell kMountRising[] = {{2, 2}};
constexpr ItemCell kMountFalling[] = {{3, 2}};
// The cell {0, 3} comes before each of the two others, so a full round at 100 ms a cell takes 400
// ms.
constexpr ItemCell kMountPunching[] = {{0, 3}, {0, 2}, {0, 3}, {1, 2}};
constexpr uint32_t kMountPunchPeriodMs = 100;
constexpr HideTerms kMountHidden = kCommonHideTest | kHideSeated;

float MountSide(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }
bool MountMoving(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f && d.m_onGround; }
bool MountStanding(const AvatarRenderData& d)
{
    return d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f && d.m_onGround;
}

// The offset is a template argument so that each pair yields a plain function for the table below.
// At scale 1, <-12, -29> gives (-12, -29) facing right and (12, -29) facing left.
template <int Side, int Up>
CL_Vec2<float> MountOffset(const AvatarRenderData& d, const MountState&)
{
    return {MountSide(d) * static_cast<float>(Side) * d.m_scale.x, static_cast<float>(Up) * d.m_scale.y};
}

// The walking emitters blow against the facing.
void AgainstFacing(ParticleEmitterVars& vars, const AvatarRenderData& d, const MountState&)
{
    vars.m_value = -MountSide(d);
}

// Each row ties an emitter handle to its running condition, its position and, for the walking
// ones, a direction. Starting and stopping both go through this table, so a new row is covered by
// both. While the avatar falls through the air, no row's condition holds.
constexpr EmitterRow<MountState> kMountEmitterRows[] = {
    {[](MountState& s) -> EmitterHandle& { return s.m_walkEmitter1; },
     [](const AvatarRenderData& d, const MountState&) { return MountMoving(d); }, MountOffset<-12, -29>, AgainstFacing},
    {[](MountState& s) -> EmitterHandle& { return s.m_walkEmitter2; },
     [](const AvatarRenderData& d, const MountState&) { return MountMoving(d); }, MountOffset<-8, 2>, AgainstFacing},
    {[](MountState& s) -> EmitterHandle& { return s.m_walkEmitter3; },
     [](const AvatarRenderData& d, const MountState&) { return MountMoving(d); }, MountOffset<-26, -10>, AgainstFacing},
    {[](MountState& s) -> EmitterHandle& { return s.m_standEmitter1; },
     [](const AvatarRenderData& d, const MountState&) { return MountStanding(d); }, MountOffset<-6, -9>},
    {[](MountState& s) -> EmitterHandle& { return s.m_standEmitter2; },
     [](const AvatarRenderData& d, const MountState&) { return MountStanding(d); }, MountOffset<9, -9>},
    {[](MountState& s) -> EmitterHandle& { return s.m_jumpEmitter1; },
     [](const AvatarRenderData& d, const MountState&) { return d.m_velocity.y < 0.0f; }, MountOffset<-6, -9>},
    {[](MountState& s) -> EmitterHandle& { return s.m_jumpEmitter2; },
     [](const AvatarRenderData& d, const MountState&) { return d.m_velocity.y < 0.0f; }, MountOffset<5, -9>},
};

}  // namespace

LegendaryDestroyerRenderObject::LegendaryDestroyerRenderObject() : GenericAvatarRenderObject(kSlotFeet, 11140)
{
    GenericAvatarRenderObject::Init();
    m_pMountSurface = LoadItemSheet("game/ld_culv.hxtex");
    if (m_pMountSurface && m_pItemInfo) {
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

std::shared_ptr<LegendaryDestroyerRenderObject::State>
LegendaryDestroyerRenderObject::GetState(AvatarRenderData* d) const
{
    // The state is kept per avatar under the item id and is created on first use; the avatar must
    // not be null.
    return d->GetOrCreateState<State>(m_itemId);
}

void LegendaryDestroyerRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Count and period are reset on each update, because the punch branch replaces the period and
    // would otherwise leave its 100 ms behind.
    m_frameCount = 0;
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    if (d) {
        // Punching outranks movement, on the ground and in the air alike.
        const bool punching = d->m_animState == kAnimPunch;
        if (punching) {
            m_frames = CellList(kMountPunching);
            m_framePeriod = kMountPunchPeriodMs;
        } else if (d->m_onGround && d->m_velocity.x != 0.0f) {
            m_frames = CellList(kMountWalking);
        } else if (d->m_onGround) {
            m_frames = CellList(kMountStanding);
        } else if (d->m_velocity.y <= 0.0f) {
            m_frames = CellList(kMountRising);
        } else {
            m_frames = CellList(kMountFalling);
        }
        // Four is the length of the standing, walking and punching lists. The count stays 0 in the
        // air, where the rising and falling lists have a single cell.
        if (d->m_onGround)
            m_frameCount = 4;
    }
    GenericAvatarRenderObject::Update();
    // The cannon origin is shared avatar data, so it is left alone while the renderer has any
    // render mode active.
    if (!d || (m_pAvatarRenderer && !m_pAvatarRenderer->m_renderModes.empty()))
        return;
    const float s = MountSide(*d);
    // For an avatar at (100, 200) facing right at scale 1, the origin is (95, 180) on alternate
    // punches and (130, 178) on the others.
    d->m_cannonOrigin = d->m_punchAlternate
                            ? CL_Vec2<float>{d->m_pos.x - s * 5.0f * d->m_scale.x, d->m_pos.y - 20.0f * d->m_scale.y}
                            : CL_Vec2<float>{d->m_pos.x + s * 30.0f * d->m_scale.x, d->m_pos.y - 22.0f * d->m_scale.y};
}

void LegendaryDestroyerRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_isSeated ||
        d->m_legsExtended || d->IsSleepingOnListedItem() || d->HasOverrideStateFlag() || IsPlainForm(*d) ||
        DestroyerShown(*d, kSlotShirt) == kDeviceShirt)
        return;
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    // The summed object offsets are taken out of x only; the height depends on y and the scale
    // alone.
    const CL_Vec2<float> offset = d->SumRenderObjectOffsets();
    DrawItemCell(*this, m_pMountSurface, *cell, {x - offset.x * d->m_scale.x, y + 19.0f * d->m_scale.y},
                 {.size = m_scale, .alignment = 1, .color = ItemColor::OrWhite(tint), .mirror = d->m_facingLeft != 0});
}

void LegendaryDestroyerRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                                bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() ||
        d->m_legsExtended)
        return;
    const TwoRowFeet feet{.cell = {m_pItemInfo->textureX, m_pItemInfo->textureY}, .lifted = false};
    DrawTwoRowFeet(*this, m_pSurface, FeetPointWithoutObjectOffsets(*d, x, y), feet,
                   {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void LegendaryDestroyerRenderObject::AdjustAirborneArms(AvatarRenderData* d, float&, float&, float&)
{
    m_pAvatarRenderData = d;
    // Zero targets keep both legs from swinging in the air. The three float arguments are left as
    // the caller passed them.
    if (d && !IsPlainForm(*d))
        d->m_backLegTarget = d->m_frontLegTarget = 0.0f;
}

void LegendaryDestroyerRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !m_pAvatarRenderer)
        return;
    // Tested before the emitters run, so hiding the item stops those started earlier.
    if (IsItemHidden(*d, kMountHidden)) {
        OnUnequip(d);
        return;
    }
    // The reference outlives the temporary shared pointer, so it relies on the avatar data keeping
    // the state.
    State& state = *GetState(d);
    RunEmitterRows(kMountEmitterRows, *d, state, EmitterOwnerFor(*d));
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // Starts the step emitter once per walk. With the last state at 0, moving starts it and stores
    // 1; the next update stores the animation state, and as long as that is 1 there is no restart.
    // Any other state stored here lets the next movement start it again.
    if (state.m_lastStepState != 1 && MountMoving(*d)) {
        particles->StartEmitterForHandle(state.m_stepEmitter, EmitterOwnerFor(*d));
        state.m_lastStepState = 1;
    } else {
        state.m_lastStepState = d->m_animState;
    }
    // Applied on each update, not just at the start, so the emitter stays 29 scaled units above
    // the avatar's point.
    particles->ApplyEmitterVars(state.m_stepEmitter,
                                MakeAvatarEmitterBinding(*d, {0.0f, -29.0f * d->m_scale.y}));
}

void LegendaryDestroyerRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& state = *GetState(d);
    StopEmitterRows(kMountEmitterRows, state);
    // The step emitter is not in the table, so it has to be switched off separately.
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_stepEmitter, false, {});
}
