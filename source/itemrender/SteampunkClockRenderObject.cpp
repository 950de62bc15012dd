/*
 * Draws a watch in the avatar's hand and a clock behind the avatar, with puffs and glowing pulses.
 * Update advances the per-avatar State: the hand's angle, the dial cell, and one pulse each for
 * rising and falling, all driven by the clock and the vertical speed. RenderBehind turns that
 * state into layers and calls DrawPuffs between the clock and the pulses. RenderHandItem draws arm
 * and watch apart from it, and also records the hand position on the avatar.
 */
#include "itemrender/SteampunkClockRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

constexpr uint32_t kClockPeriodMs = 1000;
constexpr std::array<ItemCell, 3> kClockWatchCells{{{4, 3}, {5, 3}, {6, 3}}};
constexpr std::array<ItemCell, 4> kClockDialCells{{{0, 3}, {1, 3}, {2, 3}, {3, 3}}};
constexpr std::array<ItemCell, 2> kClockPuffCells{{{4, 2}, {5, 2}}};
constexpr ItemCell kClockFaceCell{3, 2};
constexpr ItemCell kClockHandCell{8, 4};
constexpr uint32_t kClockBenchSeatItem = 1604;
constexpr CL_Vec2<float> kClockStandingOffset{0.0f, -24.0f};
constexpr CL_Vec2<float> kClockSeatedOffset{-6.0f, -32.0f};
constexpr CL_Vec2<float> kClockBenchOffset{-10.0f, -26.0f};

// White whose alpha is int(40 x scale), kept within a byte.
uint32_t ClockPulseColor(float scale)
{
    // Over a pulse the scale stays near 1.0 to 1.5, which gives an alpha of about 40 to 60.
    return ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::clamp(static_cast<int32_t>(scale * 40.0f), 0, 255)));
}

}  // namespace

SteampunkClockRenderObject::SteampunkClockRenderObject()
{
    m_clothingSlot = kSlotHand;
    m_itemId = 10714;
    // The generic setup needs the slot and item id set above, and runs before this class's Init so
    // that the sheets, cells and period chosen there remain.
    GenericAvatarRenderObject::Init();
    Init();
}

void SteampunkClockRenderObject::Init()
{
    m_pSurface = LoadItemSheet("game/player_handitem7.hxtex");
    m_pDialSurface = LoadItemSheet("game/wn_quaa.hxtex");
    m_pSparkSurface = LoadItemSheet("game/particles7.hxtex");
    m_pPuffSurface = LoadItemSheet("game/particles_large2.hxtex");
    m_flags |= kGenericAnimateFrames;
    m_framePeriod = kClockPeriodMs;
    m_pulseLow = 1.0f;
    m_pulseFallStart = 1.5f;
    m_pulseHigh = 1.5f;
    m_puffMaxScale = 1.75f;
    m_puffMinScale = 0.7f;
    m_puffLifetimeMS = 3000;
    m_puffOffsetY = -4;
    m_frames.assign(kClockWatchCells.begin(), kClockWatchCells.end());
    m_dialFrames.assign(kClockDialCells.begin(), kClockDialCells.end());
    m_puffFrames.assign(kClockPuffCells.begin(), kClockPuffCells.end());
}

std::shared_ptr<SteampunkClockRenderObject::State> SteampunkClockRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SteampunkClockRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<State> s = GetState(d);
    if (!s)
        return;
    const float vy = d->m_velocity.y;
    const float delta = static_cast<float>(ItemClock::DeltaMs());
    const uint32_t now = ItemClock::Now();
    const auto period = static_cast<float>(m_framePeriod);
    // The latch allows one rise pulse per jump: it is set once the pulse runs and released when
    // the vertical speed is back at exactly 0. Without it a long rise would start pulse after
    // pulse.
    if (!s->m_clockRiseActive && vy < 0.0f && !s->m_clockRiseLatched)
        s->m_clockRiseActive = true;
    // The fall has no latch, so a long fall starts a new pulse on the update after the last one
    // ended. A running pulse plays to its end even after landing.
    if (!s->m_clockFallActive)
        s->m_clockFallActive = vy > 0.0f;
    if (s->m_clockFallActive) {
        // With the period of 1000 the scale shrinks by 0.5 a second, so a fall pulse from 1.5 down
        // to 1.0 takes about one second.
        s->m_clockFallScale -= period * 0.0005f * delta / 1000.0f;
        if (s->m_clockFallScale < m_pulseLow) {
            s->m_clockFallScale = m_pulseFallStart;
            s->m_clockFallActive = false;
        }
    }
    s->m_clockFallColor = ClockPulseColor(s->m_clockFallScale);
    if (s->m_clockRiseActive) {
        s->m_clockRiseLatched = true;
        // This grows by 1.0 a second, twice the rate of the fall, so a rise pulse from 1.0 to 1.5
        // takes about half a second.
        s->m_clockRiseScale += period * 0.001f * delta / 1000.0f;
        if (s->m_clockRiseScale > m_pulseHigh) {
            s->m_clockRiseScale = m_pulseLow;
            s->m_clockRiseActive = false;
        }
    }
    s->m_clockRiseColor = ClockPulseColor(s->m_clockRiseScale);
    s->m_clockDialFrame = static_cast<int32_t>(CycleIndex(now, m_framePeriod, m_dialFrames.size()));
    if (vy == 0.0f) {
        // With no vertical speed the hand ticks: 10 degrees at a time, once more than 1000 ms have
        // passed since the last step.
        if (now > s->m_clockStepTick + m_framePeriod) {
            s->m_clockHandAngle += period * 0.01f;
            s->m_clockStepTick = now;
        }
        s->m_clockRiseLatched = false;
    } else {
        // In the air the hand sweeps at 150 degrees a second, or 2.4 degrees for a 16 ms frame.
        // The test keeps a second update at the same tick from turning it twice.
        if (now > s->m_clockStepTick)
            s->m_clockHandAngle += delta / 1000.0f * period * 0.15f;
        // Kept current in the air, so the first tick after landing waits a full period.
        s->m_clockStepTick = now;
    }
}

void SteampunkClockRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    (void)x;
    (void)y;
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || tint != 0 || IsPlainForm(*d) || d->GetClothes(true)[kSlotShirt] == kDeviceShirt ||
        d->IsSleepingOnListedItem())
        return;
    const std::shared_ptr<State> s = GetState(d);
    if (!s)
        return;
    // Whole pixels keep the clock from being placed at fractions: standing at (100.7, 50.2), it is
    // drawn at (100, 26).
    CL_Vec2<float> base{std::trunc(d->m_pos.x), std::trunc(d->m_pos.y)};
    CL_Vec2<float> offset = kClockStandingOffset;
    const CL_Vec2<float> seat = d->GetSeatPosition();
    if (d->m_isSeated) {
        // Just the x comes from the seat; the height still comes from the avatar's own position.
        base.x = std::trunc(seat.x);
        offset = kClockSeatedOffset;
        const Tile* under = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
        if (under && under->GetVisibleForeground() == kClockBenchSeatItem)
            offset = kClockBenchOffset;
    }
    if (d->IsFeet10618Mounted())
        return;
    const CL_Vec2<float> at = base + offset;
    const CellDraw face{.alignment = 1, .color = m_fixedColor, .rotation = s->m_clockHandAngle};
    // The layers go from back to front: face, dial, hand, puffs, pulses. Face and hand share one
    // rotation, while the dial cell stays upright.
    DrawItemCell(*this, m_pDialSurface, kClockFaceCell, at, face);
    if (const ItemCell* dial = CellAt(m_dialFrames, static_cast<size_t>(std::max(s->m_clockDialFrame, 0))))
        DrawItemCell(*this, m_pDialSurface, *dial, at, {.alignment = 1, .color = m_fixedColor});
    DrawItemCell(*this, m_pSparkSurface, kClockHandCell, at, face);
    DrawPuffs(*d, seat);
    const std::array<std::pair<bool, std::pair<float, uint32_t>>, 2> pulses{{
        {s->m_clockRiseActive, {s->m_clockRiseScale, s->m_clockRiseColor}},
        {s->m_clockFallActive, {s->m_clockFallScale, s->m_clockFallColor}},
    }};
    for (const auto& [active, look] : pulses) {
        if (!active)
            continue;
        // The scope is one pulse, so the blend mode is in force for this draw and not for the
        // layers drawn earlier.
        const ScopedBlendMode additive(m_pDialSurface, 1);
        DrawItemCell(*this, m_pDialSurface, kClockFaceCell, at,
                     {.size = {look.first, look.first}, .alignment = 1, .color = look.second,
                      .rotation = s->m_clockHandAngle});
    }
}

// The puffs of the avatar's puff records (kept by the golden heart aura), grown over their life and
// fading at its end; a puff at its full size takes a new random cell and turn.
void SteampunkClockRenderObject::DrawPuffs(AvatarRenderData& d, CL_Vec2<float> seat)
{
    // With the offset of -4 the lift is 24, the same height the standing clock has above the
    // avatar's position.
    const float lift = 28.0f + static_cast<float>(m_puffOffsetY);
    const CL_Vec2<float> at = d.m_isSeated ? CL_Vec2<float>{seat.x - 8.0f, seat.y - lift}
                                           : CL_Vec2<float>{d.m_pos.x, d.m_pos.y - lift};
    auto params = d.m_heartAuraSparks.begin();
    const auto paramsEnd = d.m_heartAuraSparks.end();
    // The two lists are walked in step, the pulse giving the age and the spark the cell and turn.
    // Drawing ends when the sparks run out.
    for (const AuraTimeEntry& puff : d.m_heartAuraPulses) {
        if (params == paramsEnd)
            return;
        const float life = static_cast<float>(std::max(m_puffLifetimeMS, 1));
        // Halfway through a 3000 ms life the size is 0.5 x 1.05 + 0.7 = 1.225.
        const float s = (puff.time - puff.startTime) / life * (m_puffMaxScale - m_puffMinScale) + m_puffMinScale;
        // The factor 10 holds the alpha at 1 until the size passes 1.575, at about 2500 ms, and
        // then fades the puff over the rest.
        float alpha = std::min(1.0f, (1.0f - s / m_puffMaxScale) * 10.0f);
        if (s >= m_puffMaxScale) {
            // The new look is written back to the avatar's record, so it lasts into later frames.
            // It is chosen at full size, where the alpha has come down to 0 and the change does
            // not show.
            params->flag = static_cast<float>(RandomRangeInt(0, 2));
            params->angle = static_cast<float>(RandomRangeInt(0, 360));
            alpha = 1.0f - s / m_puffMaxScale;
        }
        // The cell number is stored as a float, and a negative one must be raised to 0 before it
        // becomes an unsigned index.
        if (const ItemCell* cell = CellAt(m_puffFrames, static_cast<size_t>(std::max(params->flag, 0.0f))))
            DrawItemCell(*this, m_pPuffSurface, *cell, at,
                         {.size = {s, s}, .alignment = 1, .color = ItemColor::WithAlphaShare(ItemColor::kWhite, alpha),
                          .rotation = params->angle});
        // Advances even when no cell was found, which keeps the later pulses paired with their own
        // sparks.
        ++params;
    }
}

void SteampunkClockRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin,
                                                uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    const uint32_t sleeve = ItemColor::Override(*d, clothes);
    // Counted before the invisibility test, so calls for an invisible avatar count too.
    ++d->m_gauntletElementsValue3;
    if (d->IsInvisible())
        return;
    const bool punching = d->m_animState == kAnimPunch;
    const bool hiddenWhilePunching = (m_flags & kGenericHiddenWhilePunching) && punching;
    if (!(m_flags & kGenericNoArm) && !hiddenWhilePunching)
        DrawArm(x, y, d->m_frontArmAngle, skin, sleeve, facingLeft);
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell)
        return;
    // Recorded before the punching test below, so the position stays current while the watch is
    // hidden.
    d->m_gauntletElementsValue1 = x;
    d->m_gauntletElementsValue2 = y;
    const CL_Vec2<float> hand = ComputeRotatedArmOffset({x, y}, {}, facingLeft, d->m_frontArmAngle, d->m_scale, true,
                                                        -12.0f, 0.0f, -7.0f, -14.0f);
    if (hiddenWhilePunching)
        return;
    // The angle changes sign with the facing: 30 degrees facing right becomes -30 facing left.
    const float turn = (facingLeft ? -1.0f : 1.0f) * d->m_frontArmAngle;
    // The glow is drawn before the watch and so lies under it. A tint whose low byte is 224 or
    // less leaves it out, while a tint of 0 keeps it.
    if ((m_flags & kGenericGlow) && (tint == 0 || (tint & 0xFF) >= 225))
        DrawGlow(*cell, hand, GlowColor(), facingLeft, 5, turn, {0.0f, 1.0f});
    DrawItemCell(*this, m_pSurface, *cell, hand,
                 {.size = m_scale, .alignment = 5, .color = tint != 0 ? tint : sleeve, .rotation = turn,
                  .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
}

void SteampunkClockRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored before GetParticles, which is called without naming an avatar.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
