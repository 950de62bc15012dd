/*
 * Draws a magnifying glass with a beam from the hand to the target while it is in use, and fades
 * the beam out afterwards. Update turns the punch state into a fade timer in the avatar's record
 * and a beam frame in this object; DrawBeam reads both, so Update comes first. RenderHandItem and
 * RenderSeatedPose both end in DrawBeam and differ in where the hand is.
 */
#include "itemrender/BunnyEarMagnifyingGlassRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMagnifierInUseArg = 196;
constexpr float kMagnifierFadeMs = 500.0f;
constexpr ItemCell kMagnifierLensCell{10, 5};
constexpr int32_t kMagnifierBeamColumn = 14;
constexpr int32_t kMagnifierBeamRow = 5;
constexpr uint32_t kMagnifierAlignLeftCentre = 6;

}  // namespace

BunnyEarMagnifyingGlassRenderObject::BunnyEarMagnifyingGlassRenderObject() : GenericAvatarRenderObject(kSlotHand, 10722)
{
}

void BunnyEarMagnifyingGlassRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_lensTexture = LoadItemSheet("game/particles7.hxtex");
    m_beamTexture = LoadItemSheet("game/particles7.hxtex");
    m_beamFrame = 0;
}

void BunnyEarMagnifyingGlassRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Both the punch and this effect argument are needed, so an ordinary punch shows no beam.
    if (d->m_animState == kAnimPunch && d->m_punchEffectArg == kMagnifierInUseArg) {
        // Flips between 0 and 1 every 100 ms, which selects beam column 14 or 15.
        m_beamFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), 100, 2));
        // Use holds the timer at its full 500, so the fade starts when use ends. The timer counts
        // milliseconds in this class.
        d->m_itemEffectTimer = kMagnifierFadeMs;
    } else {
        d->m_itemEffectTimer = std::max(0.0f, d->m_itemEffectTimer - static_cast<float>(ItemClock::DeltaMs()));
    }
}

void BunnyEarMagnifyingGlassRenderObject::DrawBeam(float x, float y)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_lensTexture || !d || IsPlainForm(*d))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    // The arm's angle moves the hand, so the beam's start is worked out anew for each draw; the
    // shifts below then move it from the hand to the lens.
    CL_Vec2<float> hand = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, d->m_frontArmAngle, m_scale);
    hand.x += (facingLeft ? -1.0f : 1.0f) * (-2.0f * m_scale.y);
    hand.y += -19.0f * m_scale.x;
    // 100 ms after use the timer is 400, and 400 / 500 gives an alpha of 204.
    const float fade = Lerp(0.0f, 255.0f, d->m_itemEffectTimer / kMagnifierFadeMs);
    const float angle = AngleBetweenPointsDeg(d->m_targetPos, hand);
    const float length = d->m_targetPos.Distance(hand);
    {
        // The block limits the blend mode to the beam, so that the lens below, loaded from the
        // same sheet file, is drawn outside it.
        ScopedBlendMode premultiplied(m_beamTexture, Surface::kBlendPremultipliedAlpha);
        // The sprite is stretched to reach the target, 0.03125 being 1/32: a distance of 160 gives
        // a width factor of 5. Aligning it by its left edge keeps the near end at the hand, and
        // the flip keeps it upright when it points left.
        DrawItemCell(*this, m_beamTexture, {kMagnifierBeamColumn + m_beamFrame, kMagnifierBeamRow}, hand,
                     {.size = {std::fabs(length) * 0.03125f, 1.0f}, .alignment = kMagnifierAlignLeftCentre,
                      .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::max(fade, 0.0f))),
                      .rotation = angle, .flipY = d->m_targetPos.x < hand.x});
    }
    // The lens glow goes out as soon as use ends; the beam alone fades.
    if (d->m_animState != kAnimPunch || d->m_punchEffectArg != kMagnifierInUseArg)
        return;
    // The pulse moves the lens alpha between about 76 and 255, so it never goes fully dark during
    // use.
    const float lens = Lerp(0.3f, 1.0f, ToUnitRange(ItemClock::PulseGame(500))) * 255.0f;
    DrawItemCell(*this, m_lensTexture, kMagnifierLensCell, hand,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::WhiteWithAlpha(static_cast<uint32_t>(lens)),
                  .mirror = facingLeft});
}

void BunnyEarMagnifyingGlassRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                         uint32_t clothes, bool facingLeft, uint32_t tint)
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    // A pass with a see-through tint draws the glass without its beam.
    if (tint == 0 || ItemColor::IsOpaque(tint))
        DrawBeam(x, y);
}

void BunnyEarMagnifyingGlassRenderObject::RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem)
{
    (void)x;
    (void)y;
    (void)alpha;
    (void)seatItem;
    // Seated, the beam starts from the record's hand anchor, so the position passed in is not
    // used.
    if (m_pAvatarRenderData)
        DrawBeam(m_pAvatarRenderData->m_handAnchor.x, m_pAvatarRenderData->m_handAnchor.y);
}
