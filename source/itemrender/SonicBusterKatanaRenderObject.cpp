/*
 * Draws a katana as a blade with the arm over it, and an aura behind the avatar with a glow
 * pulsing on top. RenderHandItem handles the blade, punch cell and arm, and RenderBehind the aura.
 * The glow phase comes from the clock alone, so no per-avatar state is kept.
 */
#include "itemrender/SonicBusterKatanaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeTrack.h"

#include "engine/util/MathUtils.h"

#include <array>

namespace {

constexpr int32_t kKatanaItem = 11118;
constexpr ItemCell kKatanaBladeCell{11, 3};
constexpr ItemCell kKatanaAuraIdle{0, 1};
constexpr ItemCell kKatanaAuraPunch{2, 1};
constexpr ItemCell kKatanaAuraGlow{1, 1};
constexpr ItemCell kKatanaPunchHandCell{0, 0};
constexpr float kKatanaGlowPeriodMs = 2500.0f;

// The katana's aura glow: fading in, held and fading out over its cycle.
const KeyframeTrack<float>& KatanaGlowTrack()
{
    static const std::array<float, 5> values{0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    static const KeyframeTrack<float> track = KeyframeTrack<float>::FromValues(values, true);
    return track;
}

}  // namespace

SonicBusterKatanaRenderObject::SonicBusterKatanaRenderObject() : GenericAvatarRenderObject(kSlotHand, kKatanaItem)
{
    GenericAvatarRenderObject::Init();
    m_pAuraSurface = LoadItemSheet("game/particles_large3.hxtex");
    m_pBladeSurface = LoadItemSheet("game/particles8.hxtex");
}

void SonicBusterKatanaRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                   uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool facing = d->m_facingLeft != 0;
    // The blade goes down first, one scaled pixel toward the facing side and 15 up, so the punch
    // cell and arm cover it.
    DrawItemCell(*this, m_pBladeSurface, kKatanaBladeCell,
                 {x + (facing ? -1.0f : 1.0f) * d->m_scale.x, y - 15.0f * d->m_scale.y},
                 {.size = d->m_scale, .alignment = 1, .color = ItemColor::OrWhite(tint), .mirror = facing});
    if (d->m_animState == kAnimPunch) {
        // The punch shows the hand cell (0, 0) for this draw only: the frame list is every wearer's.
        const std::vector<CL_Vec2<int32_t>> frames = m_frames;
        const int32_t frame = m_frame;
        // The list now holds a single cell, so the frame index must be 0 to stay inside it.
        m_frames.assign({kKatanaPunchHandCell});
        m_frame = 0;
        DrawArmForItem(x, y, angle, item, facingLeft, tint, 5);
        // List and index are put back together, since the saved index belongs to the saved list.
        m_frames = frames;
        m_frame = frame;
    }
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}

void SonicBusterKatanaRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem() || d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        return;
    const bool facing = d->m_facingLeft != 0;
    // A punch in plain form counts as idle here, so the idle aura and its glow are drawn.
    const bool punching = d->m_animState == kAnimPunch && !IsPlainForm(*d);
    CL_Vec2<float> at{x, y - 8.0f * d->m_scale.y};
    // When seated the aura follows the hand anchor instead of the given point. Facing right at
    // scale 1, an anchor of (100, 200) gives (103, 164).
    if (d->m_isSeated)
        at = {d->m_handAnchor.x + (facing ? 0.0f : 3.0f) * d->m_scale.x, d->m_handAnchor.y - 36.0f * d->m_scale.y};
    const CellDraw how{.size = d->m_scale,
                       .alignment = 1,
                       .color = ItemColor::OrWhite(tint),
                       .pivot = {0.0f, 1.0f},
                       .mirror = facing};
    DrawItemCell(*this, m_pAuraSurface, punching ? kKatanaAuraPunch : kKatanaAuraIdle, at, how);
    // The glow is left out of punches and of draws with any render mode set, so the plain aura is
    // all they get.
    if (punching || !m_pAvatarRenderer || !m_pAvatarRenderer->m_renderModes.empty())
        return;
    // The fraction of the elapsed periods is the phase: at 5625 ms that is 2.25 periods, so 0.25.
    const float v = KatanaGlowTrack().Evaluate(
        FractionalPart(static_cast<float>(ItemClock::Now()) / kKatanaGlowPeriodMs), true);
    // Copying the aura's settings keeps both layers aligned. Only the colour differs: white with
    // the glow as alpha, without the tint.
    CellDraw glow = how;
    glow.color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(v * 255.0f));
    DrawItemCell(*this, m_pAuraSurface, kKatanaAuraGlow, at, glow);
}
