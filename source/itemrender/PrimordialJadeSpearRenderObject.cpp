/*
 * Draws a hand item with a pulsing glow over it and, during its own punch effect, a beam from the
 * tip to the target with a flash at the tip. Update keeps a per-avatar timer full while thrusting
 * and drains it afterwards; DrawSpearThrust turns that timer into the beam's alpha. RenderHandItem
 * and RenderSeatedPose both end in DrawSpearThrust, so the beam shows standing and seated.
 */
#include "itemrender/PrimordialJadeSpearRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "items/ItemInfo.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kJadeSpearItem = 11120;
constexpr uint32_t kJadeThrustEffect = 219;
constexpr uint32_t kJadeDefaultPeriodMs = 3000;
constexpr float kJadeFadeMs = 500.0f;
constexpr ItemCell kJadeFrames[] = {{1, 0}, {2, 0}};
constexpr ItemCell kJadeFlashCell{3, 1};
constexpr int32_t kJadeBeamRow = 3;
constexpr int32_t kJadeBeamColumn = 12;

// Both tests are needed: the punch state alone would also match punches with another effect.
bool IsThrusting(const AvatarRenderData& d)
{
    return d.m_animState == kAnimPunch && d.m_lastPunchEffect == kJadeThrustEffect;
}

// Colour 0 counts as no colour given, not as fully transparent. The alpha is the lowest byte:
// 0xFFFFFF80 holds 128 and is translucent, while 225 and above is not.
bool IsTranslucent(uint32_t color) { return color != 0 && (color & 0xFF) < 225; }

}  // namespace

PrimordialJadeSpearRenderObject::PrimordialJadeSpearRenderObject()
    : GenericAvatarRenderObject(kSlotHand, kJadeSpearItem)
{
    Init();
}

void PrimordialJadeSpearRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_framePeriod = m_pItemInfo ? static_cast<uint32_t>(m_pItemInfo->animInterval) : kJadeDefaultPeriodMs;
    m_frames.assign(std::begin(kJadeFrames), std::end(kJadeFrames));
    m_pFlashSurface = LoadItemSheet("game/particles_large3.hxtex");
    m_pBeamSurface = LoadItemSheet("game/particles8.hxtex");
    m_beamPhase = 0;
}

std::shared_ptr<PrimordialJadeSpearRenderObject::State> PrimordialJadeSpearRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PrimordialJadeSpearRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (IsThrusting(*d)) {
        // Flips between the two beam cells every 100 ms: tick 1250 gives 0 and column 12, tick
        // 1300 gives 1 and column 13. After the thrust the phase is no longer advanced for this
        // avatar, only the timer runs down.
        m_beamPhase = static_cast<int32_t>((ItemClock::Now() / 100) & 1);
        state->m_weaponTimer = kJadeFadeMs;
    } else {
        state->m_weaponTimer = std::max(0.0f, state->m_weaponTimer - static_cast<float>(ItemClock::DeltaMs()));
    }
}

void PrimordialJadeSpearRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                     uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Frame 0 is the spear and frame 1 its glow. The frame is set by hand before each draw, since
    // the last call left it at 1.
    m_frame = 0;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    // A see-through avatar gets neither glow nor thrust; for one drawn as a pet only the tint
    // decides.
    if ((IsTranslucent(clothes) && !d->m_drawnAsPet) || IsTranslucent(tint))
        return;
    const float h = std::ceil(ToUnitRange(ItemClock::PulseSystem(m_framePeriod)) * 255.0f);
    m_frame = 1;
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, ItemColor::WhiteWithAlpha(static_cast<uint32_t>(h)),
                   5);
    DrawSpearThrust(*d, d->m_handAnchor);
}

void PrimordialJadeSpearRenderObject::RenderSeatedPose(float, float, uint32_t, int32_t)
{
    if (AvatarRenderData* d = m_pAvatarRenderData)
        DrawSpearThrust(*d, d->m_handAnchor);
}

void PrimordialJadeSpearRenderObject::DrawSpearThrust(AvatarRenderData& d, CL_Vec2<float> pivot)
{
    if (!m_pFlashSurface || IsPlainForm(d))
        return;
    const bool facing = d.m_facingLeft != 0;
    const float f = facing ? 1.0f : 0.0f;
    CL_Vec2<float> tip = ComputeRotatedArmOffsetDefault(pivot, {}, facing, d.m_frontArmAngle, m_scale);
    // At scale 1 the tip moves 22 pixels up and 2 pixels against the facing: left when facing
    // right, right when facing left.
    tip.x += (1.0f - 2.0f * f) * (-2.0f * m_scale.y);
    tip.y += -22.0f * m_scale.x;
    // A full timer of 500 gives 255 and 250 gives 127, so the beam fades out over half a second
    // after the thrust.
    const float g = 255.0f * GetState(&d)->m_weaponTimer / kJadeFadeMs;
    if (g > 0.0f) {
        const float angle = AngleBetweenPointsDeg(d.m_targetPos, tip);
        const float length = d.m_targetPos.Distance(tip);
        const ScopedBlendMode premultiplied(m_pBeamSurface, 2);
        // The beam is one cell stretched by distance / 32: a target 96 pixels away gives a
        // horizontal size of 3.
        DrawItemCell(*this, m_pBeamSurface, {kJadeBeamColumn + m_beamPhase, kJadeBeamRow}, tip,
                     {.size = {std::abs(length) * 0.03125f, 1.0f},
                      .alignment = 6,
                      .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(g)),
                      .rotation = angle,
                      .flipY = true});
    }
    // The flash ends with the thrust itself, while the beam above lingers until its timer is
    // empty.
    if (!IsThrusting(d))
        return;
    const float k = Lerp(0.3f, 1.0f, ToUnitRange(ItemClock::PulseGame(500)));
    DrawItemCell(*this, m_pFlashSurface, kJadeFlashCell, tip,
                 {.size = m_scale,
                  .alignment = 1,
                  .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(k * 255.0f)),
                  .mirror = facing});
}
