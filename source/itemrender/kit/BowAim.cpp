/*
 * While the bow is drawn, each call of AimBowArm works out the shot's origin with GetBowTip and
 * hands it to StepArmAim together with the avatar's timer. While it is not drawn, the timer is
 * held at the full interval, so every draw starts from the same timer value, whatever the last one
 * left.
 */
#include "itemrender/kit/BowAim.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/HideTerms.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kBowPunchEffect = 111;
constexpr int32_t kBowSeatSilhouette = 1604;
constexpr float kBowAimInterval = 0.2f;
constexpr float kBowTipReach = 16.0f;

}  // namespace

bool IsBowDrawn(const AvatarRenderData& d)
{
    return d.m_animState == kAnimPunch && d.m_punchEffectId == kBowPunchEffect && !IsPlainForm(d) &&
           !d.HasOverrideStateFlag();
}

CL_Vec2<float> GetBowTip(const GenericAvatarRenderObject& object)
{
    const AvatarRenderData* d = object.m_pAvatarRenderData;
    if (!d)
        return {};
    // Needs both the seated flag and a net avatar. Without either, or without a tile, the tip
    // comes from the arm below.
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    if (seat && seat->GetVisibleForeground() == kBowSeatSilhouette)
        return seat->GetPixelPos() + CL_Vec2<float>{16.0f, 16.0f};
    const bool facingLeft = d->m_facingLeft != 0;
    const CL_Vec2<float> anchor =
        ComputeBodyAnchor(d->m_handAnchor.x, d->m_handAnchor.y, object.m_scale, facingLeft) + object.m_extraOffset;
    const float f = facingLeft ? 1.0f : 0.0f;
    // Facing left negates the arm angle before the quarter turn is added. An angle of 30 gives 120
    // degrees facing right, a tip at about (-8, 13.9) from the anchor, and 60 degrees facing left,
    // about (8, 13.9).
    const float t = WrapDegrees((1.0f - 2.0f * f) * d->m_frontArmAngle + 90.0f) * 3.1415927f / 180.0f;
    return {anchor.x + kBowTipReach * std::cos(t), anchor.y + kBowTipReach * std::sin(t)};
}

void AimBowArm(GenericAvatarRenderObject& object)
{
    AvatarRenderData* d = object.m_pAvatarRenderData;
    if (!d)
        return;
    if (!IsBowDrawn(*d)) {
        d->m_blackRainbowBowValue = kBowAimInterval;
        return;
    }
    StepArmAim(*d, d->m_blackRainbowBowValue, kBowAimInterval, GetBowTip(object), true);
}
