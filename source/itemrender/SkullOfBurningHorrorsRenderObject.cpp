/*
 * Draws a held skull as a body cell plus a pulsing glow, and keeps two flame emitters attached to
 * it. Update picks the idle or punch cells and advances the pulse kept in the per-avatar State;
 * RenderHandItem reads the glow from that State, and UpdateEffects drives the emitters through its
 * handles. The cell list belongs to the object and is overwritten while drawing, so Update chooses
 * it afresh each time. During a punch the glow is not drawn, the pulse is held at its start and
 * the second flame moves to GetPunchOrigin.
 */
#include "itemrender/SkullOfBurningHorrorsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ArmTip.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kSkullItem = 11316;
constexpr float kSkullPi = 3.1415927f;
// The seat on which the skull burns no flames.
constexpr uint16_t kSkullFlamelessSeat = 1604;
constexpr float kSkullMovingSpeedSquared = 0.01f;
constexpr float kSkullPunchArmAngle = -90.0f;
constexpr uint32_t kSkullGlowAlignment = 5;
// How far along the arm each flame sits: the trail behind the skull (ahead while punching), the
// skull flame by the facing.
constexpr float kSkullTrailReach = -21.0f;
constexpr float kSkullTrailPunchReach = 21.0f;
constexpr float kSkullFlameReachLeft = 3.0f;
constexpr float kSkullFlameReachRight = 15.0f;
constexpr float kSkullPunchLift = 21.0f;
constexpr CL_Vec2<float> kSkullPunchFlameOffset{2.0f, -2.0f};
constexpr HideTerms kSkullHidden = kCommonHideTest;

const std::vector<CL_Vec2<int32_t>> kSkullIdleFrames = {{0, 2}};
const std::vector<CL_Vec2<int32_t>> kSkullGlowFrames = {{1, 2}};
const std::vector<CL_Vec2<int32_t>> kSkullPunchFrames = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}};

// Dark for the first fifth of the pulse, full from two fifths to four, dark again at the end.
const KeyframeCurve& SkullGlowCurve()
{
    // With the default 2500 ms period the keys fall at 0, 500, 1000, 2000 and 2500 ms.
    static const KeyframeCurve curve({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}, false);
    return curve;
}

bool IsSkullPunching(const AvatarRenderData& d) { return d.m_animState == kAnimPunch; }

// A flame `reach` pixels along the front arm at `angle`, before scaling.
CL_Vec2<float> SkullFlameOffset(const AvatarRenderData& d, float reach, float angle)
{
    // The sign of the angle is dropped here and facing enters through GetFacingSign alone. At
    // angle 0 the cosine is 1 and the sine 0, so a reach of -21 with a facing sign of 1 gives
    // (-29, -8) plus the render offset.
    const float th = (360.0f - std::fabs(angle)) * kSkullPi / 180.0f;
    const float c = std::cos(th);
    const float s = std::sin(th);
    return {c * reach * d.GetFacingSign() + (s * 8.0f - 8.0f) + d.m_renderOffset.x,
            c * 8.0f - 16.0f - s * reach + d.m_renderOffset.y};
}

CL_Vec2<float> SkullScaled(const AvatarRenderData& d, CL_Vec2<float> p)
{
    // The render offset is already part of the point, so it is scaled together with the reach.
    return {p.x * d.m_scale.x, p.y * d.m_scale.y};
}

bool SkullSeatedFlameless(const AvatarRenderData& d)
{
    // The tile is looked up for a seated avatar alone; standing in front of the same seat leaves
    // the flames burning.
    const Tile* seat = d.m_isSeated ? SeatTile(d) : nullptr;
    return seat && seat->GetVisibleForeground() == kSkullFlamelessSeat;
}

}  // namespace

SkullOfBurningHorrorsRenderObject::State::State() : m_pulseStart(static_cast<float>(ItemClock::GameTick())) {}

SkullOfBurningHorrorsRenderObject::SkullOfBurningHorrorsRenderObject()
    : GenericAvatarRenderObject(kSlotHand, kSkullItem)
{
    GenericAvatarRenderObject::Init();
    // The record supplies the flags and the period but not the cells, because Update sets those
    // from the lists above.
    InitFromItemData(*this, {.frames = false, .flags = true, .period = true});
    // The class's lists always animate: a record without the animate flag would leave a punch
    // frame index past the one-cell idle list.
    m_flags |= kGenericAnimateFrames;
}

std::shared_ptr<SkullOfBurningHorrorsRenderObject::State> SkullOfBurningHorrorsRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SkullOfBurningHorrorsRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const bool punching = d && IsSkullPunching(*d);
    // List and count are set before the generic Update so that it animates the current list: six
    // cells in a punch, one otherwise. A stale count could send the frame index past the shorter
    // list.
    m_frames = punching ? kSkullPunchFrames : kSkullIdleFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    GenericAvatarRenderObject::Update();
    // In plain form the pulse is not advanced, and the State keeps its last glow value.
    if (!d || IsPlainForm(*d))
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const float now = static_cast<float>(ItemClock::Now());
    // While the flag is set the start follows the clock, so x stays 0 and the glow stays at the
    // dark first key.
    if (state->m_bPulseRestart)
        state->m_pulseStart = now;
    // A zero or negative period falls back to 1 to avoid dividing by zero. At 1250 ms of 2500, x
    // is 0.5 and the glow is full. At 2600 ms x is 1.04: the next pulse starts now, and the floor
    // below leaves 0.04 for this update, which is still dark.
    const float x = (now - state->m_pulseStart) / (state->m_pulsePeriod > 0.0f ? state->m_pulsePeriod : 1.0f);
    if (x >= 1.0f)
        state->m_pulseStart = now;
    state->m_glow = EvaluateKeyframeCurve(SkullGlowCurve(), x - std::floor(x), true);
    // The flag is written after the pulse was computed, so it acts from the next update. The first
    // update after a punch therefore restarts the pulse once more and then clears the flag,
    // letting the pulse run. Special render modes leave the flag alone, so drawing in them cannot
    // disturb the pulse.
    if (!m_pAvatarRenderer || !m_pAvatarRenderer->IsAnyRenderModeActive()) {
        const uint8_t restart = punching ? 1 : 0;
        if (state->m_bPulseRestart != restart)
            state->m_bPulseRestart = restart;
    }
}

void SkullOfBurningHorrorsRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                       uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const bool punching = IsSkullPunching(*d);
    // This changes the avatar's own data, so UpdateEffects later places the trail by the same
    // angle. The draw below still receives the angle passed in.
    if (punching)
        d->m_frontArmAngle = kSkullPunchArmAngle;
    // The body has to be drawn before m_frames is switched to the glow cells.
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    if (punching || d->IsInvisible())
        return;
    const std::shared_ptr<State> state = GetState(d);
    const float glow = state ? state->m_glow : 0.0f;
    // A nonzero tint replaces the pulse colour outright. Otherwise the glow becomes the alpha of
    // white, so 0.5 gives 127.
    const uint32_t glowColor =
        tint != 0 ? tint : ItemColor::WhiteWithAlpha(static_cast<uint32_t>(static_cast<int32_t>(glow * 255.0f)));
    // The glow list stays in place after the draw; the next Update puts the body list back.
    m_frames = kSkullGlowFrames;
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, glowColor, kSkullGlowAlignment);
}

void SkullOfBurningHorrorsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    // Stopping goes through OnUnequip on each such update, and the flames come back by themselves
    // once the condition ends, because the code below activates them again.
    if (IsItemHidden(*d, kSkullHidden) || SkullSeatedFlameless(*d)) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    const bool punching = IsSkullPunching(*d);
    const float sign = d->GetFacingSign();
    const CL_Vec2<float> velocity = d->m_velocity;
    // Squared speeds are compared to save a square root; the limit of 0.01 means a speed of 0.1.
    const bool moving = velocity.x * velocity.x + velocity.y * velocity.y >= kSkullMovingSpeedSquared;
    // Facing and velocity are captured by value, so the callback holds no reference to the avatar
    // data.
    const auto signAndVelocity = [sign, velocity](ParticleEmitterVars& vars) {
        vars.m_value = sign;
        vars.m_velocity = velocity;
    };

    const CL_Vec2<float> p1 =
        SkullFlameOffset(*d, punching ? kSkullTrailPunchReach : kSkullTrailReach, d->m_frontArmAngle);
    // The trail is active while moving, yet its position and variables are refreshed at rest too.
    particles->SetEmitterActive(state->m_trailHandle, moving, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_trailHandle, MakeAvatarEmitterBinding(*d, SkullScaled(*d, p1)));
    particles->ApplyEmitterVars(state->m_trailHandle, signAndVelocity);

    particles->SetEmitterActive(state->m_skullHandle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_skullHandle, signAndVelocity);
    if (punching) {
        const CL_Vec2<float> origin = GetPunchOrigin(d);
        const int32_t netId = d->m_ownerNetId;
        const CL_Vec2<float> scale = d->m_scale;
        // In a punch the variables are filled in by hand in place of the avatar binding, so the
        // emitter's position is the punch origin. With a facing sign of 1 the offset is (2, -2) at
        // scale 1 and (4, -4) at scale 2.
        particles->ApplyEmitterVars(state->m_skullHandle, [origin, netId, scale, sign](ParticleEmitterVars& vars) {
            vars.m_pos = origin;
            vars.m_ownerNetID = netId;
            vars.m_scale = scale;
            vars.m_offset = {kSkullPunchFlameOffset.x * sign * scale.x, kSkullPunchFlameOffset.y * scale.y};
            vars.m_value = sign;
        });
    } else {
        // The reach along the arm differs by facing: 3 to the left and 15 to the right.
        const CL_Vec2<float> p2 =
            SkullFlameOffset(*d, d->m_facingLeft ? kSkullFlameReachLeft : kSkullFlameReachRight, d->m_frontArmAngle);
        particles->ApplyEmitterVars(state->m_skullHandle, MakeAvatarEmitterBinding(*d, SkullScaled(*d, p2)));
    }
}

CL_Vec2<float> SkullOfBurningHorrorsRenderObject::GetPunchOrigin(AvatarRenderData* d)
{
    // Without avatar data the origin is the zero vector.
    if (!d)
        return {};
    return PunchTipAboveArm(*d, GetAnchorPosition(d), kSkullPunchLift);
}

// Runs on equipping and from UpdateEffects as well as on unequipping, so it must bear being called
// repeatedly. It switches both emitters off but keeps the State and its handles, which lets
// UpdateEffects switch them on again.
void SkullOfBurningHorrorsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    particles->SetEmitterActive(state->m_trailHandle, false, {});
    particles->SetEmitterActive(state->m_skullHandle, false, {});
}
