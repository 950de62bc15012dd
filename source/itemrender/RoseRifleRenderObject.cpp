/*
 * Poses an avatar's arms around a rifle, draws the rifle with recoil or a walking bob, and fires
 * beams during one particular punch. Update writes the arm angles into the avatar's render data,
 * and the two hand draws read them back, so it has to run before they do. RifleAim sorts the
 * target into above, level or below, and that choice sets the back arm's angle and the rifle's
 * tilt. UpdateEffects uses the punch time to decide when a volley leaves the muzzle.
 */
#include "itemrender/RoseRifleRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kRifleItem = 10626;
constexpr uint32_t kRifleVolleyPunch = 111;
constexpr int32_t kRifleVolleyBeams = 4;
constexpr uint32_t kRifleVolleyMs = 250;
// Measured in frames: a volley may start within one and a half frames of an interval's beginning,
// so a frame that lands slightly late still catches it.
constexpr float kRifleVolleyWindow = 1.5f;
constexpr uint32_t kRifleRecoilMs = 200;
constexpr uint32_t kRifleBobMs = 400;
// The target counts as above or below once it is this far from the avatar's chest.
constexpr float kRifleAimStep = 32.0f;
constexpr float kRifleChest = 16.0f;
constexpr CL_Vec2<float> kRifleMuzzle{43.0f, 7.0f};
constexpr float kRifleMuzzleTilt = 5.0f;
constexpr uint16_t kRifleSilhouetteSeat = 1604;
constexpr uint16_t kRifleLowSeat = 106;
constexpr uint16_t kRifleStiltFeet = 7384;
constexpr uint16_t kRifleBaggyPants = 3464;
constexpr uint8_t kRifleAnimState5 = 5;
constexpr float kRifleRestBackArm = -30.0f;
constexpr float kRifleRestFrontArm = 5.0f;
constexpr float kRifleAimFrontArm = 270.0f;
// Indexed by RifleAim plus one: 230 for a target above, 250 for level, 270 for below.
constexpr float kRifleAimBackArm[] = {230.0f, 250.0f, 270.0f};

bool RifleSlapShot(const AvatarRenderData& d)
{
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kRifleVolleyPunch;
}

// +1 when the target is well below the chest, -1 well above, else 0.
int32_t RifleAim(const AvatarRenderData& d)
{
    // Y grows downwards, so the chest has a smaller y than the position. With m_pos.y at 100 the
    // chest is at 84: a target at 116 or more gives 1, at 52 or less gives -1.
    const float chest = d.m_pos.y - kRifleChest;
    if (d.m_targetPos.y - chest >= kRifleAimStep)
        return 1;
    if (chest - d.m_targetPos.y >= kRifleAimStep)
        return -1;
    return 0;
}

const Tile* RifleSeat(const AvatarRenderData& d)
{
    // Null means not seated, no net avatar to look up, or no tile found, so callers must test the
    // result.
    return d.m_isSeated && d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
}

}  // namespace

RoseRifleRenderObject::RoseRifleRenderObject() : GenericAvatarRenderObject(kSlotHand, kRifleItem)
{
    GenericAvatarRenderObject::Init();
}

float RoseRifleRenderObject::Recoil() const
{
    const bool left = m_pAvatarRenderData && m_pAvatarRenderData->m_facingLeft;
    // The constant part pushes against the facing direction, while the pulse adds the same way for
    // both. With a pulse of 0.5 at scale 1, the result is 0 facing right and 2 facing left.
    return (ItemClock::PulseGame(kRifleRecoilMs) * 2.0f + (left ? 1.0f : -1.0f)) * m_scale.x;
}

// Negative values lift: a pulse of 0 gives -1 and a pulse of 1 gives -2.5, times the scale.
float RoseRifleRenderObject::Bob() const { return (-1.0f - 1.5f * ItemClock::PulseGame(kRifleBobMs)) * m_scale.y; }

CL_Vec2<float> RoseRifleRenderObject::MuzzlePoint(const AvatarRenderData& d, float a, float b) const
{
    const bool left = d.m_facingLeft != 0;
    CL_Vec2<float> base = d.m_pos;
    if (const Tile* seat = RifleSeat(d)) {
        // On a seat the body is placed by the tile, so the muzzle must start from that anchor
        // instead of the avatar's position.
        base = ComputeTileAnchoredPosition(d.m_rect, d.m_scale, left, true, seat->GetVisibleForeground(), 10.0f, 8.0f,
                                           2.0f, 10.0f);
    } else if (d.GetClothes(true)[kSlotFeet] == kRifleStiltFeet && d.GetClothes(true)[kSlotPants] != kRifleBaggyPants) {
        // These feet raise the body by 6 scaled pixels, except when worn with the one pair of
        // pants tested above.
        base.y -= 6.0f * m_scale.y;
    }
    const CL_Vec2<float> pivot =
        ComputeRotatedArmOffsetEx(base, d.m_renderOffset, left, 270.0f, m_scale, true, 0.0f, 0.0f, true, -7.0f, -12.0f);
    // The forward distance is mirrored by facing and the height subtracted because y grows
    // downwards: a = 43 and b = 7 facing left at scale 1 land at (-43, -7) from the pivot.
    return pivot + CL_Vec2<float>{(left ? -a : a) * d.m_scale.x, -b * d.m_scale.y};
}

void RoseRifleRenderObject::Update()
{
    // The base update goes first, so the angles written below are the ones left for drawing.
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_onGround || IsPlainForm(*d))
        return;
    if (const Tile* seat = RifleSeat(*d); seat && seat->GetVisibleForeground() == kRifleLowSeat)
        return;
    if (d->m_animState != kAnimPunch) {
        // State 5 and seated avatars keep the back arm angle they already have; the front arm is
        // lowered for them too.
        if (d->m_animState != kRifleAnimState5 && !d->m_isSeated)
            d->m_backArmAngle = kRifleRestBackArm;
        d->m_frontArmAngle = kRifleRestFrontArm;
    }
    // Other punches match neither this test nor the one above, so both arms keep their angles.
    if (RifleSlapShot(*d)) {
        d->m_backArmAngle = kRifleAimBackArm[RifleAim(*d) + 1];
        d->m_frontArmAngle = kRifleAimFrontArm;
    }
}

void RoseRifleRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float,
                                               bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    // Recoil wins over the bob: a walking avatar that fires only shakes sideways.
    if (d->m_animState == kAnimPunch && d->m_punchEffectId == kRifleVolleyPunch)
        x += Recoil();
    else if (d->m_onGround && d->m_velocity.x != 0.0f)
        y += Bob();
    // The angle passed in is ignored in favour of the stored one, which Update may have changed.
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, d->m_backArmAngle, facingLeft);
}

void RoseRifleRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin, uint32_t clothes,
                                           bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> s = m_scale;
    const float ahead = facingLeft ? -1.0f : 1.0f;
    // The rifle's own tilt. It starts as the arm's angle and is replaced in some cases below,
    // while the arm is drawn with m_frontArmAngle throughout.
    float h = d->m_frontArmAngle;
    CL_Vec2<float> rifle{x, y};
    CL_Vec2<float> arm{x, y};
    // A hidden avatar's rifle and arm stay where the layer puts them.
    const bool hidden = IsPlainForm(*d);
    if (!hidden && (d->m_animState == kAnimPunch || !d->m_onGround)) {
        // For any other punch or jump, the rifle stays at the given point and turns with the arm.
        if (d->m_punchEffectId == kRifleVolleyPunch) {
            float o = 11.0f * ahead * s.x;
            float t = -14.0f * s.y;
            switch (RifleAim(*d)) {
            // Facing right at scale 1, a low target puts the rifle 15 ahead and 13 up, tilted by
            // 10. The other two cases leave it 11 ahead and 14 up.
            case 1:
                o += 4.0f * ahead * s.x;
                t += s.y;
                h = 10.0f;
                break;
            case -1:
                h = -10.0f;
                break;
            default:
                h = 0.0f;
                break;
            }
            const float r = Recoil();
            // Both take the same recoil, so the hand doesn't slide along the rifle.
            rifle = {x + o + r, y + t};
            arm = {x + r, y};
        }
    } else if (!hidden) {
        rifle.y = y - 2.0f;
        if (d->m_velocity.x != 0.0f) {
            const float b = Bob();
            rifle = {x - 4.0f * ahead * s.x, rifle.y + b};
            arm.y = y + b;
            // Walking or standing levels the rifle. Seated and still, it keeps the arm's angle,
            // and the low seat also draws it 8 scaled pixels back.
            h = 0.0f;
        } else if (const Tile* seat = RifleSeat(*d); seat && seat->GetVisibleForeground() == kRifleLowSeat) {
            rifle.x = x - 8.0f * ahead * s.x;
        } else if (!d->m_isSeated) {
            h = 0.0f;
        }
    }
    // The rifle is drawn before the arm, so the hand covers the grip.
    DrawArmForItem(rifle.x, rifle.y, h, item, facingLeft, tint, 5);
    DrawArm(arm.x, arm.y, d->m_frontArmAngle, skin, clothes, facingLeft);
}

void RoseRifleRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Volleys start only once the object has served the avatar.
    if (!m_pAvatarRenderData || !d)
        return;
    // Recoil reads the facing from this member, so it must point to the avatar being updated
    // before the muzzle is computed.
    m_pAvatarRenderData = d;
    // With a 16 ms frame the window is 24 ms: a punch time of 510 leaves 10 and fires, while 540
    // leaves 40 and returns.
    if (IsPlainForm(*d) || !RifleSlapShot(*d) ||
        static_cast<float>(ItemClock::DeltaMs()) * kRifleVolleyWindow < static_cast<float>(d->m_punchTime % kRifleVolleyMs))
        return;
    CL_Vec2<float> m = MuzzlePoint(*d, Recoil() + kRifleMuzzle.x, kRifleMuzzle.y);
    const float target = d->m_targetPos.y;
    const float chest = d->m_pos.y - kRifleChest;
    // Uses the same threshold as RifleAim, so the muzzle shifts up or down by 5 just when the
    // drawn rifle is tilted.
    if (std::fabs(target - chest) >= kRifleAimStep)
        m.y += (chest > target ? -kRifleMuzzleTilt : kRifleMuzzleTilt) * m_scale.y;
    // On this seat the beams leave from a point fixed to the tile, and the muzzle computed above
    // is discarded.
    if (const Tile* seat = RifleSeat(*d); seat && seat->GetVisibleForeground() == kRifleSilhouetteSeat)
        m = seat->GetPixelPos() + CL_Vec2<float>{16.0f, 16.0f};
    for (int32_t k = 0; k < kRifleVolleyBeams; ++k) {
        // A burst may fail to start; the remaining beams are still tried.
        if (ParticleEmitter* beam = StartBurst(EmitterOwnerFor(*d), kFirstVolleyEffect + k, m, 0.0f)) {
            beam->m_vars.m_targetPos = d->m_targetPos;
            beam->m_vars.m_scale = m_scale;
        }
    }
}
