/*
 * Poses a rifle and both arms, draws them, and keeps two emitters at the muzzle while the avatar
 * shoots. Update clears the pose and then picks the aim pose, the rest pose or neither; arm angles
 * go into the avatar, while offsets and the rifle's turn go into a per-avatar State. The two
 * hand-drawing methods read that State, so Update has to run before them. UpdateEffects works the
 * aim pose out again to get a current muzzle point for the emitters.
 */
#include "itemrender/SpiderSniperRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr int32_t kSniperItem = 11312;
constexpr uint32_t kSniperPunchEffect = 111;
constexpr float kSniperPi = 3.1415927f;

// Held forward while standing.
constexpr float kSniperRestBackArm = -30.0f;
constexpr float kSniperRestFrontArm = 10.0f;
constexpr CL_Vec2<float> kSniperRestGunOffset{8.0f, -4.0f};
constexpr uint32_t kSniperBobPeriodMs = 400;
constexpr float kSniperBobDepth = 1.5f;
// The highest animation state the rest pose holds in, and the state that keeps its back arm.
constexpr uint8_t kSniperRestStateLimit = 7;
constexpr uint8_t kSniperOwnBackArmState = 5;

// Raised level while shooting.
constexpr CL_Vec2<float> kSniperAimGunOffset{16.0f, -14.0f};
constexpr uint32_t kSniperAimSwayPeriodMs = 200;
constexpr float kSniperAimGunAngle = 90.0f;
constexpr float kSniperAimArmAngle = -90.0f;
// Aims more than this far from level tilt the rifle by the same amount.
constexpr float kSniperTilt = 15.0f;
// The muzzle along the rifle.
constexpr float kSniperMuzzleAcross = 25.0f;
constexpr float kSniperMuzzleAlong = 30.0f;
constexpr float kSniperMuzzleLift = 5.0f;

// Feet and pants that lower the body.
constexpr uint16_t kSniperLowFeet = 7384;
constexpr uint16_t kSniperLowFeetPantsException = 3464;
constexpr uint16_t kSniperLowPants = 6294;

bool IsSniperShooting(const AvatarRenderData& d)
{
    // The punch must carry this rifle's effect id, so a punch with another effect does not raise
    // the rifle.
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kSniperPunchEffect &&
           !d.HasOverrideStateFlag();
}

}  // namespace

SpiderSniperRenderObject::SpiderSniperRenderObject() : GenericAvatarRenderObject(kSlotHand, kSniperItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<SpiderSniperRenderObject::State> SpiderSniperRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SpiderSniperRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    // Cleared before the early returns below, so an airborne avatar or a plain form gets a neutral
    // pose and not what was left from the frame before.
    state->m_armOffset = {};
    state->m_gunOffset = {};
    state->m_gunAngle = 0.0f;
    if (IsPlainForm(*d))
        return;
    if (IsSniperShooting(*d)) {
        RunAimPose(*d, *state);
        return;
    }
    // In the air, or in animation state 7 and above, the arm angles are left as they are and the
    // rifle simply follows the arm.
    if (!d->m_onGround || d->m_animState >= kSniperRestStateLimit)
        return;
    if (d->m_animState != kSniperOwnBackArmState)
        d->m_backArmAngle = kSniperRestBackArm;
    d->m_frontArmAngle = kSniperRestFrontArm;
    // A facing sign of -1 turns the forward 8 pixels into -8; the vertical offset does not depend
    // on the facing.
    state->m_gunOffset = {d->GetFacingSign() * kSniperRestGunOffset.x, kSniperRestGunOffset.y};
    // Cancels the arm's turn, since drawing adds this to the arm angle: 10 - 10 = 0 leaves the
    // rifle level.
    state->m_gunAngle = -d->m_frontArmAngle;
    // Bobs only while there is horizontal speed. A pulse of 0 gives -1 pixel and a pulse of 1
    // gives -2.5, before scaling.
    if (d->m_velocity.x != 0.0f)
        state->m_armOffset.y = (-1.0f - ItemClock::PulseGame(kSniperBobPeriodMs) * kSniperBobDepth) * d->m_scale.y;
}

void SpiderSniperRenderObject::RunAimPose(AvatarRenderData& d, State& state) const
{
    const float sign = d.GetFacingSign();
    const CL_Vec2<float> scale = d.m_scale;
    state.m_gunOffset = {kSniperAimGunOffset.x * sign * scale.x, kSniperAimGunOffset.y * scale.y};
    state.m_armOffset.x = (ItemClock::PulseGame(kSniperAimSwayPeriodMs) * 2.0f - sign) * scale.x;
    // Assigned, not added to, so running the pose twice in a frame does not pile up tilt. With the
    // arms at -90 the sum is 0, a level rifle.
    state.m_gunAngle = kSniperAimGunAngle;
    d.m_backArmAngle = kSniperAimArmAngle;
    d.m_frontArmAngle = kSniperAimArmAngle;
    const float t = AngleBetweenPointsDeg(d.m_targetPos, d.GetHandPosition(true, 0.0f));
    // Level means near 0 or near 180 degrees, to allow for both facings. A t of 5 or 170 keeps the
    // rifle at 90, a t of 40 gives 105 and a t of -100 gives 75; steeper aims tilt no further.
    if (std::fabs(t) > kSniperTilt && std::fabs(t) < 180.0f - kSniperTilt)
        state.m_gunAngle += t > 0.0f ? kSniperTilt : -kSniperTilt;

    // No draw position is passed in, so the point the arm hangs from is rebuilt here from the
    // avatar's position, body offset, clothes and seat.
    CL_Vec2<float> base = d.m_pos;
    float body = d.GetBodyYOffset(true);
    const uint16_t* clothes = d.GetClothes(false);
    // At most one of the two corrections applies, and the feet are tested first. Feet 7384 with
    // pants 3464 get neither, because those pants fail the second test too.
    if (clothes[kSlotFeet] == kSniperLowFeet && clothes[kSlotPants] != kSniperLowFeetPantsException)
        body -= 6.0f;
    else if (clothes[kSlotPants] == kSniperLowPants && !d.IsRidingFeetItem())
        body -= 3.0f * scale.y;
    base.y += body * scale.y;
    base = SeatAnchor(d, base);

    // The drawn angle of the rifle in radians. Level gives cos 1 and sin 0, so at scale 1 the
    // muzzle lies 25 pixels ahead and 5 up; a tilt of 15 degrees gives about 24.1 ahead and 30 *
    // 0.259 - 5 = 2.8 down.
    const float a = (state.m_gunAngle + d.m_frontArmAngle) * kSniperPi / 180.0f;
    state.m_itemEffectPos.x =
        state.m_gunOffset.x + state.m_armOffset.x + sign * kSniperMuzzleAcross * std::cos(a) * scale.x + base.x;
    state.m_itemEffectPos.y = state.m_gunOffset.y + state.m_armOffset.y + kSniperMuzzleAlong * std::sin(a) * scale.x -
                              kSniperMuzzleLift * scale.y + base.y;
}

void SpiderSniperRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                  float angle, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const std::shared_ptr<State> state = GetState(m_pAvatarRenderData);
    // The back arm takes the same shift as the front arm, so both bob and sway together. Without a
    // state it is still drawn, unshifted.
    const CL_Vec2<float> shift = state ? state->m_armOffset : CL_Vec2<float>{};
    GenericAvatarRenderObject::RenderHandItemBack(x + shift.x, y + shift.y, skin, clothes, item, angle, facingLeft);
}

void SpiderSniperRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    if (!m_pAvatarRenderData)
        return;
    const std::shared_ptr<State> state = GetState(m_pAvatarRenderData);
    if (!state)
        return;
    // The shared shift goes to arm and rifle alike; the gun offset and gun angle are added for the
    // rifle alone.
    const CL_Vec2<float> p{x + state->m_armOffset.x, y + state->m_armOffset.y};
    // The arm goes over the rifle.
    DrawArmForItem(p.x + state->m_gunOffset.x, p.y + state->m_gunOffset.y, angle + state->m_gunAngle, item, facingLeft,
                   tint, 5);
    DrawArm(p.x, p.y, angle, skin, clothes, facingLeft);
}

void SpiderSniperRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    const bool shooting = IsSniperShooting(*d);
    // Done before the emitters are touched, so they start at this frame's muzzle point even if the
    // avatar has moved since Update.
    if (shooting)
        RunAimPose(*d, *state);
    // The same two calls start and stop the emitters, as `shooting` is passed in each time.
    particles->SetEmitterActive(state->m_shotHandle, shooting, state->m_itemEffectPos, EmitterOwnerFor(*d));
    particles->SetEmitterActive(state->m_muzzleHandle, shooting, state->m_itemEffectPos, EmitterOwnerFor(*d));
    // Copied to locals so that the callbacks capture plain values and hold no reference to the
    // state.
    const CL_Vec2<float> muzzle = state->m_itemEffectPos;
    const CL_Vec2<float> aim = d->m_targetPos;
    particles->ApplyEmitterVars(state->m_shotHandle, [muzzle, aim](ParticleEmitterVars& vars) {
        vars.m_pos = muzzle;
        vars.m_targetPos = aim;
    });
    particles->ApplyEmitterVars(state->m_muzzleHandle, [muzzle](ParticleEmitterVars& vars) { vars.m_pos = muzzle; });
}

void SpiderSniperRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    // Also runs on equip, so the rifle starts with both emitters off until UpdateEffects sees a
    // shot.
    particles->SetEmitterActive(state->m_shotHandle, false, {});
    particles->SetEmitterActive(state->m_muzzleHandle, false, {});
}
