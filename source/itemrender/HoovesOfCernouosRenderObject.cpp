#include "itemrender/HoovesOfCernouosRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Pants that carry the avatar themselves: the hooves hide and their dust mirrors the body's offset.
constexpr uint16_t kHorsePants = 6294;
constexpr uint16_t kTallPants = 3464;
constexpr uint16_t kJetSkiItem = 10390;
constexpr uint16_t kJetSkiRaisedChest = 6064;
constexpr float kJetSkiSprayTurn = 10.0f;
constexpr float kJetSkiHullTilt = 3.0f;
constexpr float kJetSkiWaterDepth = 17.0f;
constexpr int kJetSkiWaterSteps = 3;
constexpr ItemCell kJetSkiLegCells[] = {{0, 0}, {0, 1}};
constexpr ItemCell kJetSkiHullCells[] = {{7, 0}, {7, 1}};
constexpr ItemCell kJetSkiSprayCell{12, 5};
constexpr ItemCell kJetSkiWakeCell{11, 2};

bool IsSolidTile(const Tile& tile) { return tile.m_collisionType != 0 && tile.m_collisionType != 5; }
uint16_t Shown(const AvatarRenderData& d, ClothingSlot slot) { return d.GetClothes(true)[slot]; }

// ---- The Legendary Destroyer ----

using MountState = LegendaryDestroyerRenderObject::State;

constexpr ItemCell kMountStanding[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr ItemCell kMountWalking[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr ItemCell kMountRising[] = {{2, 2}};
constexpr ItemCell kMountFalling[] = {{3, 2}};
constexpr ItemCell kMountPunching[] = {{0, 3}, {0, 2}, {0, 3}, {1, 2}};
constexpr uint32_t kMountPunchPeriodMs = 100;
constexpr HideTerms kMountHidden = kCommonHideTest | kHideSeated;

float MountSide(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }
bool MountMoving(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f && d.m_onGround; }
bool MountStanding(const AvatarRenderData& d)
{
    return d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f && d.m_onGround;
}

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

template <size_t N>
void UseMountCells(std::vector<ItemCell>& frames, const ItemCell (&cells)[N])
{
    frames.assign(std::begin(cells), std::end(cells));
}

}  // namespace

// ---- Hooves ----

HoovesOfCernouosRenderObject::HoovesOfCernouosRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10678)
{
    if (const ItemInfoManager* items = GetItemInfoManager())
        m_pItemInfo = items->GetItemOrFallback(m_itemId);
    GenericAvatarRenderObject::Init();
}

void HoovesOfCernouosRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->HasOverrideStateFlag() || IsPlainForm(*d) || Shown(*d, kSlotShirt) == kDeviceShirt)
        return;
    const Tile* ground = d->GetTileBelowCenter();
    if (!ground || !IsSolidTile(*ground) || !d->m_onGround)
        return;
    if (d->m_renderOffset != CL_Vec2<float>{} && Shown(*d, kSlotPants) != kHorsePants)
        return;
    // The last tile printed, as its cell + 1 (0 for none), so no pointer into the world outlives it.
    const std::array<int32_t, 2> cell{ground->m_x + 1, ground->m_y + 1};
    if (cell == d->m_hoovesOfCernouosData)
        return;
    d->m_hoovesOfCernouosData = cell;
    StartBurst(EmitterOwnerFor(*d), kHoofprintEffect, ground->GetCenterPos(), 0.0f);
}

void HoovesOfCernouosRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool horsePants = Shown(*d, kSlotPants) == kHorsePants;
    if (Shown(*d, kSlotShirt) == kDeviceShirt || IsPlainForm(*d) || !d->m_onGround ||
        (d->m_renderOffset != CL_Vec2<float>{} && !horsePants) || d->m_velocity.x == 0.0f) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> offset = d->m_renderOffset * (horsePants ? -1.0f : 1.0f);
    ParticleEmitter& dust = GetParticles();
    EnsureEmitter(dust, kWalkEffect, d->m_pos + offset, 0.0f);
    dust.m_vars.m_offset = offset;
}

void HoovesOfCernouosRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void HoovesOfCernouosRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                              bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_legsExtended ||
        Shown(*d, kSlotPants) == kHorsePants)
        return;
    if ((clothes & 0xFF) >= 225)
        DrawHoof(x, y, clothes, static_cast<uint32_t>(ToUnitRange(ItemClock::PulseGame(2000)) * 255.0f), facingLeft,
                 true);
    DrawHoof(x, y, clothes, clothes & 0xFF, facingLeft, false);
}

void HoovesOfCernouosRenderObject::DrawHoof(float x, float y, uint32_t color, uint32_t alpha, bool facingLeft,
                                            bool glow)
{
    if (!m_pItemInfo)
        return;
    const TwoRowFeet hooves{.cell = {m_pItemInfo->textureX + (glow ? 1 : 0), m_pItemInfo->textureY}};
    DrawTwoRowFeet(*this, m_pSurface, {x, y + m_scale.y}, hooves,
                   {.size = m_scale, .color = ItemColor::WithAlpha(color, alpha), .mirror = facingLeft});
}

// ---- Jet ski ----

JetSkiChariotRenderObject::JetSkiChariotRenderObject()
{
    m_blendMode = 2;
    Init();
}

void JetSkiChariotRenderObject::Init()
{
    m_itemId = kJetSkiItem;
    m_clothingSlot = kSlotFeet;
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/player_feet14.hxtex");
    m_pSprayA = LoadItemSheet("game/particles6.hxtex");
    m_pSprayB = LoadItemSheet("game/particles4.hxtex");
    m_pLegsSurface = LoadItemSheet("game/player_feet.hxtex");
    m_pExtraLegSurface = LoadItemSheet("game/player_extraleg.hxtex");
}

bool JetSkiChariotRenderObject::IsCustomAnimationVisible()
{
    return m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData);
}

void JetSkiChariotRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& spray = GetParticles();
    const bool riding = IsCustomAnimationVisible() && Shown(*d, kSlotFeet) == kJetSkiItem &&
                        (d->m_legsExtended || d->m_onGround) && d->m_velocity.x != 0.0f;
    if (!riding) {
        if (IsRunningEffect(spray, kSprayEffect))
            StopEmitter(spray);
        return;
    }
    EnsureEmitter(spray, kSprayEffect, d->m_pos + d->m_renderOffset, 0.0f);
    spray.m_vars.m_value = 90.0f + (d->m_facingLeft ? kJetSkiSprayTurn : -kJetSkiSprayTurn);
    spray.m_vars.m_scale = d->m_scale;
}

void JetSkiChariotRenderObject::SnapToWater(CL_Vec2<float>& point) const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!d || !map)
        return;
    const float depth = kJetSkiWaterDepth * m_scale.y;
    CL_Vec2<float> probe{point.x, point.y + depth};
    for (int step = 0; step < kJetSkiWaterSteps; ++step) {
        const Tile* tile = map->GetTileAtPixel(probe);
        if (!tile || !IsSolidTile(*tile)) {
            point = {probe.x, probe.y - depth};
            return;
        }
        if (d->m_velocity.y > 0.0f)
            probe.y = tile->GetCenterPos().y - kJetSkiWaterDepth;
    }
}

void JetSkiChariotRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t skin, uint32_t clothes,
                                           bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    const uint16_t pants = Shown(*d, kSlotPants);
    CL_Vec2<float> o{d->m_renderOffset.x, d->m_renderOffset.y - 12.0f};
    if (Shown(*d, kSlotChest) == kJetSkiRaisedChest)
        o.y += 4.0f;
    else if (!d->m_pNetAvatar)
        o.y -= 4.0f;
    const CL_Vec2<float> at{x, y};
    const CL_Vec2<float> one{1.0f, 1.0f};
    CL_Vec2<float> ski = o + CL_Vec2<float>{1.0f, 0.0f};
    if (pants == kHorsePants) {
        ski = o + CL_Vec2<float>{-2.0f, 6.0f};
    } else if (pants == kTallPants) {
        ski = o + CL_Vec2<float>{-2.0f, 0.0f};
    } else {
        for (const ItemCell& leg : kJetSkiLegCells)
            DrawFrame(m_pLegsSurface, at, leg, o, 1.0f, skin, 0.0f, one, 1, false, false);
    }
    for (const ItemCell& hull : kJetSkiHullCells)
        DrawFrame(m_pSurface, at, hull, ski, 1.0f, clothes, 0.0f, one, 1, false, false);

    // The spray at the bow, tilted with the hull; in the air the bow dips with the avatar's lean.
    const CL_Vec2<float> bow{o.x + 48.0f, o.y};
    float tilt = facingLeft ? -kJetSkiHullTilt : kJetSkiHullTilt;
    float dip = 0.0f;
    if (!(d->m_onGround && d->m_velocity.y == 0.0f)) {
        dip = d->m_verticalLean * 3.0f * m_scale.y;
        const float reach = bow.x * m_scale.x;
        float lean = std::atan2(std::abs(dip), std::abs(reach)) * 180.0f / 3.14159265f;
        lean = facingLeft ? lean : -lean;
        tilt += dip > 0.0f ? -lean : lean;
    }
    CL_Vec2<float> spray{x + (facingLeft ? -bow.x : bow.x) * m_scale.x, y + dip + bow.y * m_scale.y};
    if (pants == kHorsePants)
        spray.y += 3.0f * m_scale.y;
    SnapToWater(spray);
    DrawFrame(m_pSprayA, spray, kJetSkiSprayCell, {}, 1.0f, clothes, 0.0f, one, 1, false, false);

    // The wake trails from the stern; its offset scales with the pass alone, not with its stretch.
    const CL_Vec2<float> stretch{1.4f, 0.125f};
    CL_Vec2<float> wake{o.x + 12.0f, o.y + 2.0f};
    if (pants == kHorsePants)
        wake.y += 3.0f;
    DrawFrame(m_pSprayB, at, kJetSkiWakeCell, {wake.x / stretch.x, wake.y / stretch.y}, 1.0f, clothes, tilt, stretch,
              facingLeft ? 8 : 6, false, false);
}

// ---- The Legendary Destroyer ----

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
    return d->GetOrCreateState<State>(m_itemId);
}

void LegendaryDestroyerRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    m_frameCount = 0;
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    if (d) {
        const bool punching = d->m_animState == kAnimPunch;
        if (punching) {
            UseMountCells(m_frames, kMountPunching);
            m_framePeriod = kMountPunchPeriodMs;
        } else if (d->m_onGround && d->m_velocity.x != 0.0f) {
            UseMountCells(m_frames, kMountWalking);
        } else if (d->m_onGround) {
            UseMountCells(m_frames, kMountStanding);
        } else if (d->m_velocity.y <= 0.0f) {
            UseMountCells(m_frames, kMountRising);
        } else {
            UseMountCells(m_frames, kMountFalling);
        }
        if (d->m_onGround)
            m_frameCount = 4;
    }
    GenericAvatarRenderObject::Update();
    if (!d || (m_pAvatarRenderer && !m_pAvatarRenderer->m_renderModes.empty()))
        return;
    const float s = MountSide(*d);
    d->m_cannonOrigin = d->m_punchAlternate
                            ? CL_Vec2<float>{d->m_pos.x - s * 5.0f * d->m_scale.x, d->m_pos.y - 20.0f * d->m_scale.y}
                            : CL_Vec2<float>{d->m_pos.x + s * 30.0f * d->m_scale.x, d->m_pos.y - 22.0f * d->m_scale.y};
}

void LegendaryDestroyerRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_isSeated ||
        d->m_legsExtended || d->IsSleepingOnListedItem() || d->HasOverrideStateFlag() || IsPlainForm(*d) ||
        Shown(*d, kSlotShirt) == kDeviceShirt)
        return;
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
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
    if (d && !IsPlainForm(*d))
        d->m_backLegTarget = d->m_frontLegTarget = 0.0f;
}

void LegendaryDestroyerRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || !m_pAvatarRenderer)
        return;
    if (IsItemHidden(*d, kMountHidden)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    RunEmitterRows(kMountEmitterRows, *d, state, EmitterOwnerFor(*d));
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    if (state.m_lastStepState != 1 && MountMoving(*d)) {
        particles->StartEmitterForHandle(state.m_stepEmitter, EmitterOwnerFor(*d));
        state.m_lastStepState = 1;
    } else {
        state.m_lastStepState = d->m_animState;
    }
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
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_stepEmitter, false, {});
}
