#include "itemrender/ClamCruiserRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using ClamState = ClamCruiserRenderObject::State;

constexpr ClamCruiserFrames kClamCruiserFrames[] = {
    {11306, 4, 0, false, {}, {}, false},
    {11308, 3, 1, true, {11, 3}, {25, 1}, true},
};

// Columns of the shell's cells on its row, and of the second layer's.
constexpr int32_t kIdleColumns[] = {0};
constexpr int32_t kDriveColumns[] = {1, 2, 3, 4, 5};
constexpr int32_t kPunchColumns[] = {9, 10};
constexpr int32_t kRiseColumns[] = {6};
constexpr int32_t kFallColumns[] = {7};
constexpr int32_t kGroundSecondColumns[] = {19};
constexpr int32_t kRiseSecondColumns[] = {22};
constexpr int32_t kFallSecondColumns[] = {23};
constexpr int32_t kPunchSecondColumns[] = {20, 21};
constexpr uint32_t kClamPunchPeriodMs = 100;

constexpr const char* kClamSheet = "game/particles_large4.hxtex";
constexpr const char* kClamSecondSheet = "game/particles9.hxtex";
constexpr HideTerms kClamHidden = kCommonHideTest | kHideSeated;

template <size_t N>
void FillRow(std::vector<ItemCell>& cells, const int32_t (&columns)[N], int32_t row)
{
    cells.clear();
    for (int32_t column : columns)
        cells.push_back({column, row});
}

float Side(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }
bool IsMoving(const AvatarRenderData& d) { return d.m_velocity.x * d.m_velocity.x + d.m_velocity.y * d.m_velocity.y >= 0.01f; }
// The avatar first stands on the ground after a jump (the jump clears the latch).
bool IsLanding(const AvatarRenderData& d, const ClamState&) { return d.m_onGround && !d.m_jumpSeen; }

EmitterHandle& LandHandle0(ClamState& s) { return s.m_landHandles[0]; }
EmitterHandle& LandHandle1(ClamState& s) { return s.m_landHandles[1]; }

constexpr EmitterRow<ClamState> kClamEmitterRows[] = {
    {[](ClamState& s) -> EmitterHandle& { return s.m_driveHandle; },
     [](const AvatarRenderData& d, const ClamState&) { return IsMoving(d) && d.m_onGround; },
     [](const AvatarRenderData& d, const ClamState&) {
         return CL_Vec2<float>{8.0f * Side(d) * d.m_scale.x, 2.0f * d.m_scale.y};
     },
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const ClamState&) { vars.m_velocity = d.m_velocity; }},
    {LandHandle0, IsLanding},
    {LandHandle1, IsLanding},
};

// The royal shell's trail, only while it moves, from a random point behind and above the avatar
// each frame, aimed back along its motion.
constexpr EmitterRow<ClamState> kRoyalTrailRow[] = {
    {[](ClamState& s) -> EmitterHandle& { return s.m_royalTrailHandle; },
     [](const AvatarRenderData& d, const ClamState&) { return IsMoving(d); }, nullptr,
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const ClamState&) {
         const float length = std::sqrt(d.m_velocity.x * d.m_velocity.x + d.m_velocity.y * d.m_velocity.y);
         const CL_Vec2<float> direction = length > 0.0f ? d.m_velocity / length : CL_Vec2<float>{};
         const CL_Vec2<float> at{d.m_pos.x + Side(d) * RandomRangeFloat(-8.0f, -32.0f),
                                 d.m_pos.y + RandomRangeFloat(-4.0f, -46.0f)};
         vars.m_pos = at;
         vars.m_targetPos = at - direction;
         vars.m_interval = 0.0f;
     }},
};

}  // namespace

ClamCruiserRenderObject::State::State() : m_glow(ItemClock::Now()) {}

ClamCruiserRenderObject::ClamCruiserRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    GenericAvatarRenderObject::Init();
    SelectFrameDefinitions();
    if (m_pItemInfo) {
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

std::shared_ptr<ClamCruiserRenderObject::State> ClamCruiserRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ClamCruiserRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    SelectFrameDefinitions();
}

void ClamCruiserRenderObject::SelectFrameDefinitions()
{
    for (const ClamCruiserFrames& frames : kClamCruiserFrames) {
        if (frames.itemId == m_itemId)
            m_frameDefs = &frames;
    }
    if (!m_frameDefs)
        return;
    m_pSurface = LoadItemSheet(kClamSheet);
    m_secondTexture = LoadItemSheet(kClamSecondSheet);
}

void ClamCruiserRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    m_frameCount = 0;
    m_framePeriod = m_pItemInfo ? static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0)) : m_framePeriod;
    if (m_frameDefs && d) {
        const int32_t row = m_frameDefs->row;
        const int32_t second = m_frameDefs->secondRow;
        if (d->m_animState == kAnimPunch) {
            FillRow(m_secondLayerCells, kPunchSecondColumns, second);
            FillRow(m_frames, kPunchColumns, row);
            m_framePeriod = kClamPunchPeriodMs;
        } else if (d->m_onGround) {
            FillRow(m_secondLayerCells, kGroundSecondColumns, second);
            if (d->m_velocity.x != 0.0f)
                FillRow(m_frames, kDriveColumns, row);
            else
                FillRow(m_frames, kIdleColumns, row);
        } else if (d->m_velocity.y <= 0.0f) {
            FillRow(m_frames, kRiseColumns, row);
            FillRow(m_secondLayerCells, kRiseSecondColumns, second);
        } else {
            FillRow(m_frames, kFallColumns, row);
            FillRow(m_secondLayerCells, kFallSecondColumns, second);
        }
    }
    GenericAvatarRenderObject::Update();
    if (!d || !HasOverlay() || IsPlainForm(*d))
        return;
    State& state = *GetState(d);
    state.m_glow.Advance(ItemClock::Now(), state.m_glowPaused != 0);
    if (m_pAvatarRenderer && !m_pAvatarRenderer->IsAnyRenderModeActive())
        state.m_glowPaused = IsMoving(*d) || d->m_animState == kAnimPunch;
}

void ClamCruiserRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_isSeated ||
        d->m_legsExtended || d->IsSleepingOnListedItem() || d->HasOverrideStateFlag() || IsPlainForm(*d) ||
        d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        return;
    const uint32_t color = ItemColor::OrWhite(tint);
    const CL_Vec2<float> offset = d->SumRenderObjectOffsets();
    const CL_Vec2<float> at{x - offset.x * d->m_scale.x + 2.0f * Side(*d), y + 6.0f * d->m_scale.y};
    const CellDraw how{.size = m_scale, .alignment = 1, .color = color, .mirror = d->m_facingLeft != 0};
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0))))
        DrawItemCell(*this, m_pSurface, *cell, at, how);
    if (!HasOverlay() || GetState(d)->m_glowPaused)
        return;
    CellDraw overlay = how;
    overlay.color = ItemColor::WithAlphaShare(color, GetState(d)->m_glow.m_alpha);
    DrawItemCell(*this, m_pSurface, m_frameDefs->overlay, at, overlay);
}

void ClamCruiserRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || d->m_isSeated || d->m_legsExtended || d->IsSleepingOnListedItem() ||
        IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt | kHideRobeShirt))
        return;
    uint32_t color = ItemColor::OrWhite(tint);
    if (m_flags & kGenericRainbow)
        color = CombineColors(m_color, color, 1.0f);
    if (m_pAvatarRenderer)
        color = ItemColor::GreenForm(*m_pAvatarRenderer, color);
    color = ItemColor::Override(*d, color);
    const size_t index = static_cast<size_t>(std::max(m_frame, 0));
    const CL_Vec2<float> at{x - 15.0f * Side(*d) * d->m_scale.x, y + 14.0f * d->m_scale.y};
    const CellDraw how{.size = m_scale, .color = color, .mirror = d->m_facingLeft != 0};
    if (const ItemCell* cell = CellOrFirst(m_secondLayerCells, index))
        DrawItemCell(*this, m_secondTexture, *cell, at, how);
    if (!HasOverlay() || GetState(d)->m_glowPaused)
        return;
    CellDraw overlay = how;
    overlay.color = ItemColor::WithAlphaShare(color, GetState(d)->m_glow.m_alpha);
    DrawItemCell(*this, m_secondTexture, m_frameDefs->secondOverlay, at, overlay);
}

void ClamCruiserRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || (d->GetWornObjectFlags() & (kWornFlagNoLegShift | kWornFlagNoLegs)) ||
        d->IsInvisible() || d->m_legsExtended)
        return;
    const CL_Vec2<float> offset = d->SumRenderObjectOffsets();
    DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerSit, {1, 0},
                 {x - d->m_scale.x * offset.x, y - d->m_scale.y * offset.y + 9.0f * m_scale.y},
                 {.size = m_scale, .color = m_pAvatarRenderer->m_skinColor, .mirror = facingLeft});
}

void ClamCruiserRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kClamHidden)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    if (m_frameDefs && m_frameDefs->royalTrail)
        RunEmitterRows(kRoyalTrailRow, *d, state, EmitterOwnerFor(*d));
    const bool landing = IsLanding(*d, state);
    RunEmitterRows(kClamEmitterRows, *d, state, EmitterOwnerFor(*d), m_itemId);
    if (landing)
        d->m_jumpSeen = 1;
}

void ClamCruiserRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& state = *GetState(d);
    StopEmitterRows(kRoyalTrailRow, state);
    StopEmitterRows(kClamEmitterRows, state);
}

void ClamCruiserRenderObject::AdjustAirborneArms(AvatarRenderData* d, float&, float&, float&)
{
    m_pAvatarRenderData = d;
    if (d && !IsPlainForm(*d)) {
        d->m_backLegTarget = 0.0f;
        d->m_frontLegTarget = 0.0f;
    }
}

CL_Vec2<float> ClamCruiserRenderObject::GetPunchOrigin(AvatarRenderData* d)
{
    if (!d)
        return {};
    GetState(d);
    const float s = Side(*d);
    const CL_Vec2<float> local = d->m_punchAlternate ? CL_Vec2<float>{-5.0f * s, -20.0f} : CL_Vec2<float>{26.0f * s, -19.0f};
    return {d->m_pos.x + local.x * d->m_scale.x, d->m_pos.y + local.y * d->m_scale.y};
}
