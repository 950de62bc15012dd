/*
 * Draws a mask with a punch glow behind it and glowing eyes over it, and runs one emitter that
 * follows the avatar. RenderHat does more than draw: each opaque pass moves both fade clocks one
 * step through StepFade, while other passes draw the mask alone and leave the clocks still.
 * DrawAtHead places all three layers, so they move together onto a seat or bed. The clocks, their
 * directions and the emitter handle are stored in the avatar, and UpdateEffects and OnUnequip
 * handle the emitter only.
 */
#include "itemrender/VorrelChivoMaskRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kChivoMaskItem = 10804;
constexpr const char* kChivoMaskSheetFile = "game/player_cosmetics2.hxtex";
constexpr int32_t kChivoMaskCellSize = 64;
constexpr const char* kChivoGlowSheetFile = "game/particles_large2.hxtex";
constexpr float kChivoPunchGlowMs = 1500.0f;
// This is the time for one direction, so a full rise and fall of the eyes takes about four
// seconds.
constexpr float kChivoEyeGlowMs = 2000.0f;
constexpr CL_Vec2<float> kChivoMaskPivot{0.0f, -12.0f};
constexpr uint16_t kChivoDarkSeat = 1604;
constexpr int32_t kChivoMaskEffect = 733;
// Wider than the test in RenderHat: seated or asleep on a bed, the mask is still drawn but
// UpdateEffects does not update its emitter.
constexpr HideTerms kChivoMaskHideTest = kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
float Nearest(float v) { return std::floor(v + 0.5f); }

bool ChivoPunching(const AvatarRenderData& d) { return d.m_animState == kAnimPunch; }

}  // namespace

// Virtual calls in a constructor stop at this class anyway; the qualified name makes that plain.
VorrelChivoMaskRenderObject::VorrelChivoMaskRenderObject() { VorrelChivoMaskRenderObject::Init(); }

void VorrelChivoMaskRenderObject::Init()
{
    m_itemId = kChivoMaskItem;
    m_clothingSlot = kSlotHat;
    m_pSurface = LoadItemSheet(kChivoMaskSheetFile);
    m_pGlowSurface = LoadItemSheet(kChivoGlowSheetFile);
}

// The direction turns only at the ends. With a duration of 1500, a rising clock at 1490 and a 16
// ms step clamps to 1500, and the next call flips it and gives 1484. Becoming active in mid-fall
// does not turn it: it first runs down to 0 and then rises.
float VorrelChivoMaskRenderObject::StepFade(bool active, int32_t& clock, uint8_t& rising, float duration)
{
    if (active) {
        if (rising && static_cast<float>(clock) >= duration)
            rising = 0;
        else if (!rising && clock <= 0)
            rising = 1;
    } else if (rising) {
        rising = 0;
    }
    const auto step = static_cast<int32_t>(ItemClock::DeltaMs());
    clock = static_cast<int32_t>(std::clamp(static_cast<float>(clock + (rising ? step : -step)), 0.0f, duration));
    return std::clamp(static_cast<float>(clock) / duration, 0.0f, 1.0f);
}

// Needs m_pAvatarRenderData set, which RenderHat checks first. On a seat x and y are replaced, not
// adjusted: a seat at (100.6, 50.2) gives (93, 50), and a pivot of (0, -12) at scale 1 makes it
// (93, 38).
void VorrelChivoMaskRenderObject::DrawAtHead(SurfaceAnim* sheet, float x, float y, ItemCell cell, uint32_t color,
                                             CL_Vec2<float> pivot)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> q{pivot.x * d.m_scale.x, pivot.y * d.m_scale.y};
    float px = std::trunc(x);
    float py = std::trunc(y);
    if (d.m_isSeated) {
        const CL_Vec2<float> s = d.GetSeatPosition();
        px = Nearest(s.x) - 8.0f;
        py = Nearest(s.y);
    } else if (d.IsSleepingOnListedItem()) {
        const CL_Vec2<float> s = d.GetSeatPosition();
        px = Nearest(s.x) - (d.m_facingLeft ? 0.0f : 14.0f);
        py = Nearest(s.y) + 4.0f;
    }
    DrawItemCell(*this, sheet, cell, {px + Nearest(q.x), py + Nearest(q.y)},
                 {.size = m_scale, .color = color, .mirror = d.m_facingLeft != 0});
}

void VorrelChivoMaskRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt))
        return;
    const bool glows = ItemColor::IsOpaque(clothes);
    if (glows) {
        m_pGlowSurface = LoadItemSheet(kChivoGlowSheetFile);
        const float f = StepFade(ChivoPunching(*d), d->m_vorrelChivoMaskValue2, d->m_vorrelChivoMaskFlag2,
                                 kChivoPunchGlowMs);
        DrawAtHead(m_pGlowSurface, x, y, m_punchGlowCell, ItemColor::WithAlphaShare(ItemColor::kWhite, f), {});
    }
    // The shirts and pendants of the same sheet cut it into 32-pixel cells; the mask's lie on 64.
    const ScopedSheetGrid maskGrid(m_pSurface, kChivoMaskCellSize, kChivoMaskCellSize);
    // maskGrid lives to the end of the function, so the eye cell below is cut by the same 64-pixel
    // grid.
    DrawAtHead(m_pSurface, x, y, m_maskCell, clothes, kChivoMaskPivot);
    if (!glows)
        return;
    float alpha = StepFade(true, d->m_vorrelChivoMaskValue1, d->m_vorrelChivoMaskFlag1, kChivoEyeGlowMs);
    // Only the drawn alpha is zeroed; the clock has already moved on, so the eyes return in
    // mid-rhythm after standing up.
    if (d->m_isSeated && d->m_anchorTileItem == kChivoDarkSeat)
        alpha = 0.0f;
    DrawAtHead(m_pSurface, x, y, m_eyeCell, ItemColor::WithAlphaShare(ItemColor::kWhite, alpha), kChivoMaskPivot);
}

void VorrelChivoMaskRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!m_pAvatarRenderData)
        return;
    m_pAvatarRenderData = d;
    if (!d || IsItemHidden(*d, kChivoMaskHideTest))
        return;
    // The flag looks at horizontal speed alone, so a purely vertical move does not set it.
    ParticleEmitter* e = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kChivoMaskEffect, d->m_vorrelChivoMaskId,
                                             d->m_velocity.x != 0.0f, {});
    if (!e)
        return;
    // Interval and burst size are drawn again on every call, which keeps the emission uneven;
    // rolls below 8 give two particles, the rest three.
    e->m_vars.m_interval = RandomRangeFloat(0.05f, 0.2f);
    e->m_vars.m_particlesPerBurst = RandomRangeInt(0, 11) >= 8 ? 3 : 2;
}

void VorrelChivoMaskRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_vorrelChivoMaskId);
}

void VorrelChivoMaskRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}
