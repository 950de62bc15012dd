#include "itemrender/PureBeingRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kPureBeingItem = 10914;
constexpr int32_t kSakurasRevengeItem = 11298;
constexpr int32_t kOrdanneItem = 11134;
constexpr int32_t kRadicalRiderItem = 10878;
constexpr uint16_t kPureBeingBenchItem = 1604;
constexpr float kSakuraHeldArmAngle = -90.0f;
constexpr uint32_t kOrdanneBeamPeriodMs = 200;
constexpr ItemCell kOrdanneBeamCells[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};
constexpr int32_t kRadicalRearEffect = 742;
constexpr int32_t kRadicalFrontEffect = 743;

// Items worn in a slot that keep the pure being's aura off (they show an aura of their own).
struct PureBeingAuraBlocker {
    int32_t slot;
    uint16_t item;
};
constexpr PureBeingAuraBlocker kPureBeingAuraBlockers[] = {
    {kSlotShirt, 10810}, {kSlotBack, 10892}, {kSlotBack, 10644}, {kSlotBack, 9712}, {kSlotBack, 5020},
};

using PureBeingState = PureBeingRenderObject::State;
using SakuraState = SakurasRevengeRenderObject::State;
using OrdanneState = OrdanneAbductorRenderObject::State;

uint8_t PureBeingMode(const AvatarRenderData& d)
{
    return d.m_pNetAvatar ? d.m_pNetAvatar->m_serverValues.pureBeingMode : 0;
}

// Where the emitters sit: `base` scaled, moved onto the hand anchor while the avatar sits.
CL_Vec2<float> PureBeingOffset(const AvatarRenderData& d, CL_Vec2<float> base)
{
    CL_Vec2<float> seat{};
    if (d.m_isSeated) {
        seat = d.m_handAnchor - d.m_pos;
        if (d.m_anchorTileItem == kPureBeingBenchItem) {
            if (const Tile* tile = d.GetTileAtCenter())
                seat.x = tile->GetCenterPos().x - d.m_handAnchor.x;
            seat.y -= 8.0f;
        }
    }
    return CL_Vec2<float>{d.m_scale.x * base.x, d.m_scale.y * base.y} + seat;
}

bool PureBeingWalks(const AvatarRenderData& d, const PureBeingState&)
{
    return std::abs(d.m_velocity.x) > 0.0f && d.m_onGround;
}

bool PureBeingAuraAllowed(const AvatarRenderData& d, const PureBeingState&)
{
    const uint16_t* clothes = d.GetClothes(true);
    for (const PureBeingAuraBlocker& blocker : kPureBeingAuraBlockers) {
        if (clothes[blocker.slot] == blocker.item)
            return false;
    }
    return true;
}

void PureBeingModeSetUp(ParticleEmitterVars& vars, const AvatarRenderData& d, const PureBeingState&)
{
    vars.m_cell.x = PureBeingMode(d);
}

void PureBeingAuraSetUp(ParticleEmitterVars& vars, const AvatarRenderData& d, const PureBeingState&)
{
    const bool punching = d.m_animState == kAnimPunch;
    vars.m_cell = {PureBeingMode(d), punching ? 1 : 0};
    if (punching)
        vars.m_scale = vars.m_scale * 1.3f;
    vars.m_interval = punching ? 0.3f : 0.5f;
}

constexpr EmitterRow<PureBeingState> kPureBeingRows[] = {
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_walkHandle; }, PureBeingWalks,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {2.0f, -16.0f}); },
     PureBeingModeSetUp},
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_walkHandle2; }, PureBeingWalks,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {2.0f, -16.0f}); },
     PureBeingModeSetUp},
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_auraHandle; }, PureBeingAuraAllowed,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {0.0f, -16.0f}); },
     PureBeingAuraSetUp},
};

// The seat's point less the avatar's, while it sits on a tile; (0, 0) otherwise.
CL_Vec2<float> SakuraSeatOffset(const AvatarRenderData& d, const SakuraState&)
{
    return d.m_isSeated && SeatTile(d) ? SeatAnchor(d, d.m_pos) - d.m_pos : CL_Vec2<float>{};
}

bool SakuraStill(const AvatarRenderData& d)
{
    return d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f;
}

constexpr EmitterRow<SakuraState> kSakuraRows[] = {
    {[](SakuraState& s) -> EmitterHandle& { return s.m_idleHandle; },
     [](const AvatarRenderData& d, const SakuraState&) {
         return d.m_animState == kAnimStand && SakuraStill(d) && !IsPlainForm(d);
     },
     SakuraSeatOffset},
    {[](SakuraState& s) -> EmitterHandle& { return s.m_moveHandle; },
     [](const AvatarRenderData& d, const SakuraState&) { return !SakuraStill(d) && !IsPlainForm(d); }},
    {[](SakuraState& s) -> EmitterHandle& { return s.m_punchHandle; },
     [](const AvatarRenderData& d, const SakuraState&) {
         return !IsPlainForm(d) && d.m_animState == kAnimPunch && !d.HasOverrideStateFlag();
     },
     SakuraSeatOffset},
};

// The move emitter goes off first, then the glow, when the abductor is taken off.
constexpr EmitterRow<OrdanneState> kOrdanneRows[] = {
    {[](OrdanneState& s) -> EmitterHandle& { return s.m_moveHandle; },
     [](const AvatarRenderData& d, const OrdanneState&) { return std::abs(d.m_velocity.x) > 0.1f; }},
    {[](OrdanneState& s) -> EmitterHandle& { return s.m_glowHandle; }},
};

}  // namespace

PureBeingRenderObject::PureBeingRenderObject() : GenericAvatarRenderObject(kSlotPants, kPureBeingItem)
{
    GenericAvatarRenderObject::Init();
    InitFromItemData(*this, {.frames = false, .flags = true});
}

std::shared_ptr<PureBeingRenderObject::State> PureBeingRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PureBeingRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    RunEmitterRows(kPureBeingRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void PureBeingRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kPureBeingRows, *GetState(d));
}

void PureBeingRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}

SakurasRevengeRenderObject::SakurasRevengeRenderObject() : GenericAvatarRenderObject(kSlotHand, kSakurasRevengeItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<SakurasRevengeRenderObject::State> SakurasRevengeRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SakurasRevengeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (d && (IsPlainForm(*d) || d->m_animState != kAnimPunch || d->HasOverrideStateFlag()))
        d->m_frontArmAngle = kSakuraHeldArmAngle;
}

void SakurasRevengeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (d)
        RunEmitterRows(kSakuraRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void SakurasRevengeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kSakuraRows, *GetState(d));
}

void SakurasRevengeRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}

OrdanneAbductorRenderObject::OrdanneAbductorRenderObject() : GenericAvatarRenderObject(kSlotBack, kOrdanneItem)
{
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/particles8.hxtex");
    m_framePeriod = kOrdanneBeamPeriodMs;
}

std::shared_ptr<OrdanneAbductorRenderObject::State> OrdanneAbductorRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void OrdanneAbductorRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool) {}

void OrdanneAbductorRenderObject::RenderFront(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isSeated || d->m_animState == kAnimSleep || !d->m_onGround)
        return;
    const ItemCell* cell = CycledCell(kOrdanneBeamCells, ItemClock::Now(), m_framePeriod);
    if (!cell)
        return;
    DrawItemCell(*this, m_pSurface, *cell, {d->m_pos.x, d->m_pos.y - 16.0f * d->m_scale.y},
                 {.size = d->m_scale,
                  .alignment = 1,
                  .color = ItemColor::OrWhite(tint),
                  .pivot = {0.0f, 1.0f},
                  .mirror = d->m_facingLeft != 0});
}

void OrdanneAbductorRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    const CL_Vec2<float> offset = GetRenderOffset(*d);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // Both sit at the avatar's draw offset, which only this object can ask for.
    for (const EmitterRow<State>& row : kOrdanneRows) {
        EmitterHandle& handle = row.handle(*state);
        particles->SetEmitterActive(handle, row.runs ? row.runs(*d, *state) : true, {}, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(handle, MakeAvatarEmitterBinding(*d, offset));
    }
}

void OrdanneAbductorRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kOrdanneRows, *GetState(d));
}

void OrdanneAbductorRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}

RadicalRiderRenderObject::RadicalRiderRenderObject() : GenericAvatarRenderObject(kSlotFeet, kRadicalRiderItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<RadicalRiderData> RadicalRiderRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<RadicalRiderData>(m_itemId);
}

void RadicalRiderRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<RadicalRiderData> state = GetState(d);
    const bool riding = std::abs(d->m_velocity.x) > 0.1f && d->m_onGround;
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kRadicalRearEffect, state->m_rearEmitter, riding, {});
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kRadicalFrontEffect, state->m_frontEmitter, riding,
                        {(d->m_facingLeft ? 1.0f : -1.0f) * 16.0f, 0.0f});
}

void RadicalRiderRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<RadicalRiderData> state = GetState(d);
    // Only while each slot still runs its effect: another owner may have taken it.
    StopTrackedEmitter(state->m_rearEmitter);
    StopTrackedEmitter(state->m_frontEmitter);
}

void RadicalRiderRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}

bool RadicalRiderRenderObject::ReplacesDefaultLayer(int32_t) { return false; }
