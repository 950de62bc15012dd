#include "itemrender/ConfettiJumpPackRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCoveredCapeFirst = 8576;
constexpr const char* kWingFlapSound = "audio/wing_flap.wav";

// Render modes of the renderer: 7 pauses the crown's glow; 5 draws tile figures; with any of
// 2, 3, 4, 5 or 7 the crown's emitters keep their last height.
constexpr int32_t kCrownPausedMode = 7;
constexpr int32_t kTileFigureMode = 5;
constexpr int32_t kCrownOffModes[] = {3, 5, 7, 4, 2};

// The confetti emitter of `handle`: placed at the avatar with `offset` and the facing sign, started
// there for `owner` when the handle holds none.
void UpdateConfettiEmitter(const AvatarRenderData& d, EmitterOwner owner, EmitterHandle& handle, int32_t effect,
                           CL_Vec2<float> offset)
{
    const float side = d.m_facingLeft ? -1.0f : 1.0f;
    if (ParticleEmitter* emitter = KeepTrackedEmitter(handle, effect, owner, d.m_pos, side)) {
        emitter->m_vars.m_pos = d.m_pos;
        emitter->m_vars.m_offset = offset;
        emitter->m_vars.m_value = side;
    }
}

using CrownState = CrystalCrownRenderObject::State;

bool CrownWalking(const AvatarRenderData& d, const CrownState&) { return std::fabs(d.m_velocity.x) > 0.1f && d.m_onGround; }
bool CrownStanding(const AvatarRenderData& d, const CrownState&)
{
    return std::fabs(d.m_velocity.x) <= 0.1f && d.m_onGround;
}
bool CrownLanding(const AvatarRenderData& d, const CrownState&) { return d.m_onGround && !d.m_jumpSeen; }
// The crown's effects sit at the anchor's x and the glow's last height.
void AtCrown(ParticleEmitterVars& vars, const AvatarRenderData&, const CrownState& s)
{
    vars.m_pos = {s.m_anchor.x, s.m_crownPos.y};
}

constexpr EmitterRow<CrownState> kCrownEmitterRows[] = {
    {[](CrownState& s) -> EmitterHandle& { return s.m_trailHandle; }, CrownWalking,
     [](const AvatarRenderData& d, const CrownState&) { return CL_Vec2<float>{d.m_facingLeft ? 29.0f : -29.0f, 0.0f}; }},
    {[](CrownState& s) -> EmitterHandle& { return s.m_walkHandle; }, CrownWalking, nullptr, AtCrown},
    {[](CrownState& s) -> EmitterHandle& { return s.m_idleHandle; }, CrownStanding, nullptr, AtCrown},
    {[](CrownState& s) -> EmitterHandle& { return s.m_crownHandle; }, nullptr,
     [](const AvatarRenderData& d, const CrownState&) { return CL_Vec2<float>{0.0f, -16.0f * d.m_scale.y}; }, AtCrown},
    {[](CrownState& s) -> EmitterHandle& { return s.m_landHandles[0]; }, CrownLanding},
    {[](CrownState& s) -> EmitterHandle& { return s.m_landHandles[1]; }, CrownLanding},
    {[](CrownState& s) -> EmitterHandle& { return s.m_landHandles[2]; }, CrownLanding},
};

bool AnyModeActive(const AvatarRenderer* renderer, std::span<const int32_t> modes)
{
    return renderer && std::any_of(modes.begin(), modes.end(),
                                   [renderer](int32_t mode) { return renderer->IsRenderModeActive(mode); });
}

}  // namespace

// --- Confetti jump pack ---

ConfettiJumpPackRenderObject::ConfettiJumpPackRenderObject() : GenericAvatarRenderObject(kSlotBack, 10534)
{
    m_pItemInfo = FindAvatarItem(m_itemId);
    if (m_pItemInfo)
        m_frames = {{m_pItemInfo->textureX, m_pItemInfo->textureY}};
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<ConfettiJumpPackRenderObject::State> ConfettiJumpPackRenderObject::GetEmitterSlots(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ConfettiJumpPackRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (d->m_isDisguised || !d->m_pNetAvatar || !d->m_pNetAvatar->m_bItemJump) {
        OnUnequip(d);
        return;
    }
    State& slots = *GetEmitterSlots(d);
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> offset = d->m_renderOffset - CL_Vec2<float>{0.0f, 16.0f};
    UpdateConfettiEmitter(*d, EmitterOwnerFor(*d), slots.m_slots[0], kRearEffect,
                          offset - CL_Vec2<float>{8.0f * side, 0.0f});
    UpdateConfettiEmitter(*d, EmitterOwnerFor(*d), slots.m_slots[1], kCentreEffect, offset);
}

void ConfettiJumpPackRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& slots = *GetEmitterSlots(d);
    StopTrackedEmitter(slots.m_slots[0]);
    StopTrackedEmitter(slots.m_slots[1]);
}

// --- Covered capes ---

CoveredCapeRenderObject::CoveredCapeRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotBack, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    const int32_t r = itemId - kCoveredCapeFirst;
    m_capeCells = {{{0, r + 1}, {1, r + 1}, {2, r + 1}, {3, r + 1}, {1, r}, {2, r}, {3, r}, {6, r}}};
}

void CoveredCapeRenderObject::Init()
{
    if (!InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true}))
        return;
    m_pSurface = LoadItemExtraSheet(m_pItemInfo, 64, 64);
}

void CoveredCapeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimStand && d->m_velocity == CL_Vec2<float>{} && d->m_onGround) {
        if (d->m_idleSinceTick == 0)
            d->m_idleSinceTick = ItemClock::Now();
    } else {
        d->m_idleSinceTick = 0;
    }
}

bool CoveredCapeRenderObject::IsCovering() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && d->m_idleSinceTick != 0 && !m_secondFrames.empty() &&
           ItemClock::Now() - d->m_idleSinceTick >= static_cast<uint32_t>(std::max(d->m_idleCoverDelay, 0));
}

void CoveredCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimAir) {
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[d->m_velocity.y < 0.0f ? 4 : 5]);
        d->m_coveredCapeFlag = 0;
        return;
    }
    const bool movingAlong = d->m_onGround && d->m_velocity.y == 0.0f && d->m_velocity.x != 0.0f;
    if (movingAlong) {
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[CycleIndex(ItemClock::Now(), m_framePeriod, 4)]);
        d->m_coveredCapeFlag = 0;
        return;
    }
    if (IsCovering()) {
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[7]);
        return;
    }
    d->m_coveredCapeFlag = 0;
    GenericAvatarRenderObject::RenderBackBehind(x, y, item, clothes, facingLeft);
}

void CoveredCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawBodyLayerItem(x, y, item, clothes, facingLeft, m_capeCells[6]);
    if (!IsCovering())
        return;
    const uint32_t covered = ItemClock::Now() - d->m_idleSinceTick - static_cast<uint32_t>(d->m_idleCoverDelay);
    const size_t last = m_secondFrames.size() - 1;
    m_secondFrame = static_cast<int32_t>(std::min<size_t>(covered / NonZeroPeriod(m_framePeriod), last));
    if (!d->m_coveredCapeFlag) {
        PlayAvatarSound(*d, kWingFlapSound);
        d->m_coveredCapeFlag = 1;
    }
    DrawFrame(x, y, item, clothes, facingLeft, m_secondFrames[static_cast<size_t>(m_secondFrame)]);
}

void CoveredCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || d->m_animState != kAnimAir || !d->m_pNetAvatar || !d->m_itemGlideUsed || IsPlainForm(*d) ||
        d->m_isDisguised)
        return;
    ParticleEmitter& glide = GetParticles();
    if (!IsRunningEffect(glide, kGlideEffect))
        glide.Setup(kGlideEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
    glide.m_vars.m_scale = d->m_scale;
}

void CoveredCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

// --- Crystal crown ---

CrystalCrownRenderObject::State::State() : m_glow(ItemClock::Now()) {}

CrystalCrownRenderObject::CrystalCrownRenderObject() : GenericAvatarRenderObject(kSlotHat, 11116)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<CrystalCrownRenderObject::State> CrystalCrownRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CrystalCrownRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kCrownPausedMode)))
        return;
    GenericAvatarRenderObject::Update();
    GetState(d)->m_glow.Advance(ItemClock::Now(), false);
    if (m_pItemInfo && m_frame >= 0 && static_cast<size_t>(m_frame) < m_frames.size())
        m_frames[static_cast<size_t>(m_frame)].x = m_pItemInfo->textureX + (d->m_animState == kAnimPunch ? 1 : 0);
}

void CrystalCrownRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimPunch || IsPlainForm(*d))
        return;
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    State& state = *GetState(d);
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * m_scale.x,
                            y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    DrawItemCell(*this, m_pSurface, {cell->x + 1, cell->y}, at,
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(clothes, state.m_glow.m_alpha), .mirror = facingLeft});
    if (!AnyModeActive(GetAvatarRenderer(), kCrownOffModes))
        state.m_crownPos = at;
}

void CrystalCrownRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_drawnAsPet || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kTileFigureMode)))
        return;
    DrawTrackedParticles(GetState(d)->m_landHandles[0], 854);
}

void CrystalCrownRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    state.m_anchor = GetAnchorPosition(d);
    const bool landing = CrownLanding(*d, state);
    RunEmitterRows(kCrownEmitterRows, *d, state, EmitterOwnerFor(*d));
    if (landing)
        d->m_jumpSeen = 1;
}

void CrystalCrownRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kCrownEmitterRows, *GetState(d));
}
