/*
 * Draws a back item whose animated cell sways with speed, adds a rest cell in front when the
 * avatar has no velocity, and surrounds both with a short glow. Update steps the avatar's
 * m_weirdValue clock and DrawIdleGlow reads it, so the glow depends on Update running for the same
 * avatar. Both render methods call DrawIdleGlow before and after their cell, which puts the halo
 * under and over it. UpdateEffects works apart from the clock and looks only at velocity, form and
 * the worn back item.
 */
#include "itemrender/WeirdRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kWeirdItem = 6758;
constexpr ItemCell kWeirdFrames[] = {{0, 7}, {1, 7}, {2, 7}, {3, 7}};
constexpr ItemCell kWeirdRestCell{4, 7};
constexpr uint32_t kWeirdAnimateFlag = 0x1;
constexpr float kWeirdSwayShare = -0.3f;
constexpr float kWeirdSwayLimit = 36.0f;
constexpr float kWeirdEmitterLift = 7.0f;
constexpr int32_t kWeirdEffect = 75;
// The glow shows in the first 1,999 ms of standing still: one sine hump over two seconds.
constexpr int32_t kWeirdGlowFirstMs = -1999;
constexpr uint32_t kWeirdGlowPeriodMs = 2000;
constexpr float kWeirdGlowGrowth = 0.0625f;
// The clock stops short of overflowing the field on a session-long stand or walk.
constexpr int32_t kWeirdClockLimit = 1 << 30;

// The minus sign in the share makes the item lag behind: speed 100 gives -30. The limit is reached
// at 120, so 200 gives -36 and not -60.
float WeirdSway(float v) { return std::clamp(kWeirdSwayShare * v, -kWeirdSwayLimit, kWeirdSwayLimit); }

// Standing still looks at x only and needs the ground; hanging in the air with no speed counts as
// moving for the clock.
bool WeirdStandsStill(const AvatarRenderData& d) { return d.m_onGround && d.m_velocity.x == 0.0f; }

}  // namespace

WeirdRenderObject::WeirdRenderObject()
{
    m_itemId = kWeirdItem;
    m_clothingSlot = kSlotBack;
    WeirdRenderObject::Init();
}

void WeirdRenderObject::Init()
{
    // Set, not appended: the generic update runs Init again while the sheet is missing.
    m_frames.assign(std::begin(kWeirdFrames), std::end(kWeirdFrames));
    m_flags |= kWeirdAnimateFlag;
    GenericAvatarRenderObject::Init();
}

void WeirdRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Capped while still unsigned, so a huge delta cannot turn negative in the cast.
    const auto t = static_cast<int32_t>(std::min<uint32_t>(ItemClock::DeltaMs(), kWeirdClockLimit));
    int32_t& clock = d->m_weirdValue;
    if (WeirdStandsStill(*d)) {
        // The inner min drops any moving time before counting down. A clock of 500 with a 16 ms
        // step becomes -16, then -32; the first moving step after that gives 16.
        clock = std::max(std::min(clock, 0) - t, -kWeirdClockLimit);
    } else {
        clock = std::min(std::max(clock, 0) + t, kWeirdClockLimit);
    }
}

void WeirdRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* r = FindAvatarItem(item);
    if (!d || !r)
        return;
    const uint32_t color = ItemColor::BackLayer(m_pAvatarRenderer, *d, r, clothes);
    if (d->m_velocity.Length() > 0.0f) {
        // Floored to whole pixels: speed 25 gives -7.5 and so a shift of -8.
        x += std::floor(WeirdSway(d->m_velocity.x));
        y += std::floor(WeirdSway(d->m_velocity.y));
    }
    const ItemCell* cell = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!cell)
        return;
    DrawIdleGlow(x, y, color, facingLeft, *cell);
    DrawItemCell(*this, m_pSurface, *cell, {x, y}, {.size = m_scale, .color = color, .mirror = facingLeft});
    DrawIdleGlow(x, y, color, facingLeft, *cell);
}

void WeirdRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* r = FindAvatarItem(item);
    if (!d || !r || d->m_velocity.Length() > 0.0f)
        return;
    const uint32_t color = ItemColor::BackLayer(m_pAvatarRenderer, *d, r, clothes);
    DrawIdleGlow(x, y, color, facingLeft, kWeirdRestCell);
    DrawItemCell(*this, m_pSurface, kWeirdRestCell, {x, y}, {.size = m_scale, .color = color, .mirror = facingLeft});
    DrawIdleGlow(x, y, color, facingLeft, kWeirdRestCell);
}

void WeirdRenderObject::DrawIdleGlow(float x, float y, uint32_t color, bool facingLeft, ItemCell cell)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || !m_pSurface || !WeirdStandsStill(*d))
        return;
    // A tint of 0 passes; any other tint must be opaque, or the glow is left out.
    const uint32_t tint = m_pAvatarRenderer->m_tintColor;
    if (tint != 0 && !ItemColor::IsOpaque(tint))
        return;
    const int32_t stood = d->m_weirdValue;
    if (stood < kWeirdGlowFirstMs || stood > -1)
        return;
    // The blend mode is scoped, but smoothing is switched off by hand at the end, so a return
    // added in between would leave it on.
    ScopedBlendMode additive(m_pSurface, 1);
    m_pSurface->SetSmoothing(true);
    // Half the standing time goes in, so 1 to 1999 ms cover 0 to 999, half of the 2000 ms period.
    // The glow peaks after about one second.
    const float m = SinPulse(kWeirdGlowPeriodMs, static_cast<uint32_t>(static_cast<float>(stood) * -0.5f));
    // The upper three bytes are halved, and the mask clears the bits that the shift carries into
    // the next byte. The lowest byte is the strength: 127 at the peak, 63 at m = 0.5.
    const uint32_t glow = ((m_color >> 1) & 0x7F7F7F00u) | (static_cast<uint32_t>(m * 127.0f) & 0xFF);
    const uint32_t k = CombineColors(color, glow, 1.0f);
    const float grown = m * kWeirdGlowGrowth;
    for (int32_t i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        // Eight copies lie on a circle of radius 1.41 pixels around the cell: step 0 is shifted by
        // (1, 1), step 1 by (0, 1.41).
        DrawItemCell(*this, m_pSurface, cell,
                     {x + std::cos(a) - std::sin(a), y + std::sin(a) + std::cos(a)},
                     {.size = {m_scale.x + grown, m_scale.y + grown},
                      .color = k,
                      .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
    }
    m_pSurface->SetSmoothing(false);
}

void WeirdRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    // Another back item may own the back slot's emitter, so nothing is touched unless this one is
    // worn.
    if (!d || d->GetClothes(true)[kSlotBack] != kWeirdItem)
        return;
    ParticleEmitter& back = GetParticles();
    if (d->m_velocity.Length() > 0.0f && !IsPlainForm(*d)) {
        EnsureEmitter(back, kWeirdEffect, d->m_renderOffset + d->m_pos, 0.0f);
        back.m_vars.m_value = d->m_facingLeft ? 0.0f : 180.0f;
        // The lift of 7 is added before the clamp: y speed 10 gives -3 + 7 = 4, and -100 gives 37,
        // cut to 36.
        back.m_vars.m_offset = {WeirdSway(d->m_velocity.x), std::clamp(kWeirdSwayShare * d->m_velocity.y + kWeirdEmitterLift,
                                                                       -kWeirdSwayLimit, kWeirdSwayLimit)};
    } else if (IsRunningEffect(back, kWeirdEffect)) {
        OnUnequip(d);
    }
}

void WeirdRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotBack]);
}
