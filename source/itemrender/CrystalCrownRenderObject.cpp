/*
 * Draws a hat with a pulsing glow above it and runs a table of emitters tied to walking, standing
 * and landing. Update advances the frame and glow, RenderHat draws them and records the glow's
 * position, and UpdateEffects feeds that position to the emitter rows. Handles, glow and positions
 * share one per-avatar state, while the landing flag sits in the avatar record.
 */
#include "itemrender/CrystalCrownRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Render modes of the renderer: 7 pauses the crown's glow; 5 draws tile figures; with any of
// 2, 3, 4, 5 or 7 the crown's emitters keep their last height.
constexpr int32_t kCrownPausedMode = 7;
constexpr int32_t kTileFigureMode = 5;
constexpr int32_t kCrownOffModes[] = {3, 5, 7, 4, 2};

using CrownState = CrystalCrownRenderObject::State;

// Walking and standing split at a speed of 0.1, with exactly 0.1 counted as standing, so on the
// ground just one of them holds.
bool CrownWalking(const AvatarRenderData& d, const CrownState&) { return std::fabs(d.m_velocity.x) > 0.1f && d.m_onGround; }
bool CrownStanding(const AvatarRenderData& d, const CrownState&)
{
    return std::fabs(d.m_velocity.x) <= 0.1f && d.m_onGround;
}
bool CrownLanding(const AvatarRenderData& d, const CrownState&) { return d.m_onGround && !d.m_jumpSeen; }
// The crown's effects sit at the anchor's x and the glow's last height.
void AtCrown(ParticleEmitterVars& vars, const AvatarRenderData&, const CrownState& s)
{
    // Only y comes from the drawn glow; x comes from the anchor taken on the same update.
    vars.m_pos = {s.m_anchor.x, s.m_crownPos.y};
}

// Rows pair a handle in the state with its condition, offset and placement. The trail's offset is
// 29 pixels behind the avatar, so its sign follows the facing. Starting and stopping walk the same
// table, so a row added here is covered by both.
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
    // A null renderer counts as having no mode active.
    return renderer && std::any_of(modes.begin(), modes.end(),
                                   [renderer](int32_t mode) { return renderer->IsRenderModeActive(mode); });
}

}  // namespace

// The glow is timed from the creation of the state rather than from tick 0.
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
    // Returning before the base Update freezes the frame as well as the glow.
    if (!d || IsPlainForm(*d) || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kCrownPausedMode)))
        return;
    GenericAvatarRenderObject::Update();
    GetState(d)->m_glow.Advance(ItemClock::Now(), false);
    // The column is rebuilt from the item record each time, so it returns after a punch: 5 becomes
    // 6 while punching, then 5 again. The bounds test guards against a frame number outside the
    // list.
    if (m_pItemInfo && m_frame >= 0 && static_cast<size_t>(m_frame) < m_frames.size())
        m_frames[static_cast<size_t>(m_frame)].x = m_pItemInfo->textureX + (d->m_animState == kAnimPunch ? 1 : 0);
}

void CrystalCrownRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    AvatarRenderData* d = m_pAvatarRenderData;
    // The glow is read from the column right of the current cell, and a punch has already moved
    // that cell one column right, so no glow is drawn then.
    if (!d || d->m_animState == kAnimPunch || IsPlainForm(*d))
        return;
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    State& state = *GetState(d);
    // Half the head bob is applied: at scale 1 a bob of {4, 2} puts the glow at x + 2, y - 15.
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * m_scale.x,
                            y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    DrawItemCell(*this, m_pSurface, {cell->x + 1, cell->y}, at,
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(clothes, state.m_glow.m_alpha), .mirror = facingLeft});
    // In the listed modes the glow is still drawn, but its position is not saved, so the emitters
    // are not pulled to where those modes draw.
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
    // A null record returns before the store, so the previous pointer stays, whereas OnUnequip
    // stores the null.
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    state.m_anchor = GetAnchorPosition(d);
    // Taken before the rows run, so it reflects the same flag that their own landing tests read.
    const bool landing = CrownLanding(*d, state);
    RunEmitterRows(kCrownEmitterRows, *d, state, EmitterOwnerFor(*d));
    // Set only after the rows have run: a flag raised earlier would make CrownLanding false and
    // suppress the landing effects. Once set, it keeps them from starting again on later updates
    // until it is cleared.
    if (landing)
        d->m_jumpSeen = 1;
}

void CrystalCrownRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kCrownEmitterRows, *GetState(d));
}
