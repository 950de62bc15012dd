/*
 * Draws growing rings and a mirrored pair of crystals around the avatar, and sets up the back
 * emitter at intervals. Ring ages and crystal depth are kept in the avatar record, while the
 * emitter's last tick is in a per-avatar state. RenderBehind draws the rings and the far half of
 * the crystals' orbit; RenderFront draws the near half. DrawCrystalPair writes the depth that both
 * test, so each decision uses the value left by the previous draw of the pair.
 */
#include "itemrender/CrystalAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kCrystalAuraEffect = 369;
constexpr uint32_t kCrystalEmitterRestartMs = 100;
// A ring not drawn for this long keeps the age it had.
constexpr float kRingPauseMs = 100.0f;
constexpr uint32_t kCrystalSwingPeriodMs = 2400;
// A quarter of the swing period, so depth and sideways motion are a quarter turn apart and the
// swing reads as a circle.
constexpr uint32_t kCrystalDepthLagMs = 600;
constexpr uint32_t kCrystalLiftPeriodMs = 4000;
constexpr uint32_t kCrystalFramePeriodMs = 200;
constexpr int32_t kCrystalRainbowSpeed = 600;
constexpr uint16_t kCrystalSeatSilhouette = 1604;

// The visible foreground of the tile under the avatar's owner; 0 without one.
uint16_t SeatForeground(const AvatarRenderData& d)
{
    const Tile* tile = d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
    return tile ? tile->GetVisibleForeground() : 0;
}

}  // namespace

// The qualified name makes plain that this class's own Init runs, as virtual dispatch in a
// constructor goes no deeper.
CrystalAuraRenderObject::CrystalAuraRenderObject() { CrystalAuraRenderObject::Init(); }

std::shared_ptr<CrystalAuraRenderObject::State> CrystalAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CrystalAuraRenderObject::Init()
{
    m_itemId = 9712;
    m_clothingSlot = kSlotBack;
    GenericAvatarRenderObject::Init();
    m_ringTexture = LoadItemSheet("game/st_caura.hxtex");
    m_crystalTexture = LoadItemSheet("game/particles5.hxtex");
    m_crystalFrames = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
}

void CrystalAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (m_pAvatarRenderData)
        m_pAvatarRenderData = d;
}

void CrystalAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void CrystalAuraRenderObject::DrawRings(float x, float y)
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const float now = static_cast<float>(ItemClock::Now());
    CL_Vec2<float> at{x, y};
    if (d.m_isSeated || d.IsSleepingOnListedItem())
        at = d.GetSeatPosition() - CL_Vec2<float>{8.0f, 16.0f};
    at.y += 6.0f;
    for (AuraTimeEntry& ring : d.m_crystalAuraList) {
        // Shifts the start so the age survives a gap: a ring started at 4000, last drawn at 5000
        // and drawn again at 9000 restarts from 8000, still 1000 ms old. This must come before
        // ring.time is overwritten.
        if (now - ring.time >= kRingPauseMs)
            ring.startTime = now - (ring.time - ring.startTime);
        ring.time = now;
        // With a 3000 ms period and a maximum of 1.75, an age of 1500 ms gives t = 0.875 and an
        // alpha of 127.
        float t = (now - ring.startTime) / static_cast<float>(m_ringPeriodMS) * m_ringMaxScale;
        // A fully grown ring starts again at size zero with a newly drawn sheet column, so its
        // alpha returns to 255.
        if (t >= m_ringMaxScale) {
            ring.flag = static_cast<float>(RandomRangeInt(0, 2));
            ring.startTime = now;
            t = 0.0f;
        }
        const uint32_t alpha = static_cast<uint32_t>(std::max(0.0f, (1.0f - t / m_ringMaxScale) * 255.0f));
        DrawItemCell(*this, m_ringTexture, {static_cast<int32_t>(ring.flag), 0}, at,
                     {.size = {t * m_scale.y, t * m_scale.y}, .alignment = 1,
                      .color = ItemColor::WhiteWithAlpha(alpha)});
    }
}

void CrystalAuraRenderObject::DrawCrystalPair()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    CL_Vec2<float> anchor = d.m_pos;
    if (d.m_isSeated) {
        anchor = d.GetSeatPosition();
        anchor.x -= SeatForeground(d) == kCrystalSeatSilhouette ? 10.0f : 6.0f;
    } else if (d.IsSleepingOnListedItem()) {
        anchor = d.GetSeatPosition();
        anchor.x += d.m_facingLeft ? 2.0f : -14.0f;
    }
    // Whole pixels keep the crystals from landing between pixels as the anchor moves.
    anchor = {std::trunc(anchor.x), std::trunc(anchor.y)};
    const uint32_t gameTick = ItemClock::GameTick();
    // Adding the full period before taking the lag off keeps the unsigned tick from wrapping below
    // zero early on, without changing the phase.
    const float v = (ItemClock::Pulse(kCrystalSwingPeriodMs, gameTick + kCrystalSwingPeriodMs - kCrystalDepthLagMs) +
                     1.0f) * 0.5f;
    // A pulse of 0 gives v = 0.5 and, with a minimum depth of 0.5, a value of 0.75, the midpoint
    // where the pair changes layer.
    d.m_crystalAuraValue = m_minDepth + (1.0f - m_minDepth) * v;
    const CL_Vec2<float> s = m_scale;
    const float dx = std::trunc(ItemClock::Pulse(kCrystalSwingPeriodMs, gameTick) * 20.0f * s.x);
    // At scale 1 a pulse of 0.5 lifts the pair by 6 + 16 = 22 pixels.
    const float dy =
        std::trunc(std::trunc(s.y * 12.0f * ItemClock::PulseSystem(kCrystalLiftPeriodMs) + 16.0f) * s.y);
    const ItemCell* cell = CycledCell(m_crystalFrames, ItemClock::Now(), kCrystalFramePeriodMs);
    if (!cell)
        return;
    // Depth also scales the cells, so the pair shrinks as it goes behind the avatar.
    const CellDraw how{.size = s * d.m_crystalAuraValue, .alignment = 1,
                       .color = ComputeRainbowColor(kCrystalRainbowSpeed)};
    DrawItemCell(*this, m_crystalTexture, *cell, {anchor.x - dx, anchor.y - dy}, how);
    DrawItemCell(*this, m_crystalTexture, *cell, {anchor.x + dx, anchor.y - dy}, how);
}

void CrystalAuraRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    if (!m_pAvatarRenderData || IsPlainForm(*m_pAvatarRenderData) || tint != 0)
        return;
    DrawRings(x, y);
    if (m_pAvatarRenderData->m_crystalAuraValue < (m_minDepth + 1.0f) / 2.0f)
        DrawCrystalPair();
}

void CrystalAuraRenderObject::RenderFront(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    const bool onSilhouetteSeat = d->m_isSeated && SeatForeground(*d) == kCrystalSeatSilhouette;
    // The comparison is the exact complement of the one in RenderBehind. A tinted pass draws no
    // pair, except on the one seat foreground singled out here.
    if (d->m_crystalAuraValue >= (m_minDepth + 1.0f) / 2.0f && (tint == 0 || onSilhouetteSeat))
        DrawCrystalPair();
    const uint32_t now = ItemClock::Now();
    State& s = *GetState(d);
    // Limits set-ups to one per 100 ms for each avatar, however often frames are drawn.
    if (now - s.m_lastEmitterTick < kCrystalEmitterRestartMs)
        return;
    GetParticles().Setup(kCrystalAuraEffect, {}, 0.0f, false);
    s.m_lastEmitterTick = now;
}
