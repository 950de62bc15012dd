// The per-type rules of the legacy particle's update: one case group per row of the rule tables
// (types that move, spin and fade; types bound to avatars and the world; types that spawn, sound or
// turn into another). The shared motion, ageing and end test run around them in Particle::Update.
#include "engine/core/FloatToInt.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/LegacyRules.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// The rules keep angles in degrees while std::cos and std::sin take radians, so each trigonometric
// call here multiplies by this first.
constexpr float kRuleDegToRad = 3.1415927f / 180.0f;
// Tile flag bit that type 33 needs under it; its rule ends the particle once the tile is missing
// or lacks the bit.
constexpr uint32_t kTileFlagBubbleWater = 0x400;

float LegacyRuleRnd(float a, float b)
{
    return RandomRangeFloat(a, b);
}

// Rate is in degrees per second and may be negative. The angle is left unwrapped, so a rule that
// needs it within one turn calls one of the wrap helpers afterwards.
void LegacySpin(Particle& p, float rate, float dt)
{
    p.m_angle += rate * dt;
}

// Takes off a single turn, which is enough while one step adds less than 360 degrees: at 720
// degrees per second that means a dt under 0.5. Faster or random spins use LegacyFullWrap instead.
void LegacyWrapUp(Particle& p)
{
    if (p.m_angle >= 360.0f)
        p.m_angle -= 360.0f;
}

// Mirror of LegacyWrapUp for negative spins: -10 becomes 350, but -400 only becomes -40.
void LegacyWrapDown(Particle& p)
{
    if (p.m_angle < 0.0f)
        p.m_angle += 360.0f;
}

// The order matters at the seam. A tiny negative angle such as -0.000001 plus 360 rounds to
// exactly 360 in a float, and the upward wrap that follows turns it into 0.
void LegacyWrapBoth(Particle& p)
{
    LegacyWrapDown(p);
    LegacyWrapUp(p);
}

// Into 0..360 however far out; a remainder instead of repeated steps, so a huge angle cannot hang.
float LegacyFullWrap(float angle)
{
    // An angle already in range is returned bit for bit, without going through the remainder.
    if (angle >= 0.0f && angle < 360.0f)
        return angle;
    // std::fmod keeps the sign of its first argument, so negative input needs one more turn added:
    // -400 gives -40 and then 320, while 800 gives 80 directly.
    const float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// For spins that run forwards: a negative angle passes through unchanged.
void LegacyFullWrapUp(Particle& p)
{
    if (p.m_angle >= 360.0f)
        p.m_angle = LegacyFullWrap(p.m_angle);
}

void LegacyFullWrapBoth(Particle& p)
{
    p.m_angle = LegacyFullWrap(p.m_angle);
}

// Linear braking, not proportional drag: the step is rate * dt whatever the current speed. With
// rate 20 and dt 0.01 a speed of 5 loses 0.2.
void LegacyDamp(float& v, float rate, float dt)
{
    MoveTowards(&v, 0.0f, rate * dt);
}

// Points the particle along its current velocity. The result depends on whether the caller has
// already added gravity in this step, and the callers differ in that.
void LegacyHeading(Particle& p)
{
    p.m_angle = AngleBetweenPointsDeg({p.m_vx, p.m_vy}, {0.0f, 0.0f});
}

// Marks the particle as out of life and leaves the rest to the shared end test. It does not leave
// the calling rule, so the statements after it still run and could give the life a new value.
void LegacyEnds(Particle& p)
{
    p.m_life = 0.0f;
}

// Unlike LegacyEnds, this takes effect at once: type 0 has no case in the rule switches, so no
// rule runs for the record from here on.
void LegacyFrees(Particle& p)
{
    p.m_type = 0;
}

// Replaces the whole velocity, so speed gained earlier from gravity or braking is lost. Screen y
// grows downwards: 0 is right, 90 is down and 270 is up.
void LegacyVelocityAlongAngle(Particle& p, float speed)
{
    p.m_vx = speed * std::cos(p.m_angle * kRuleDegToRad);
    p.m_vy = speed * std::sin(p.m_angle * kRuleDegToRad);
}

// Spawns on behalf of a running particle. When the pool is full a spawn may take the particle's own
// slot; the rule then leaves the record alone, since it now holds the new effect.
class LegacySpawner {
public:
    // Holds references only. Create it inside the rule, and copy whatever fields are needed after
    // a spawn, because the record behind `self` can change during Spawn.
    LegacySpawner(ParticleManager& manager, Particle& self) : m_manager(manager), m_self(self) {}

    void Spawn(int32_t type, float x, float y, float angle, float p)
    {
        // The start delay and last argument are fixed at zero here; callers choose just type,
        // place, angle and one parameter.
        const int32_t index = m_manager.SpawnEffect(type, x, y, angle, p, 0.0f, 0);
        // Comparing addresses is how reuse is noticed. The flag stays set for the rest of this
        // spawner's life, so one check after a run of spawns covers them all.
        if (m_manager.GetParticle(index) == &m_self)
            m_recycled = true;
    }
    bool OwnSlotReused() const { return m_recycled; }
    void Sound(float x, float y, const char* file) { m_manager.PlayEffectSound(x, y, file); }

private:
    ParticleManager& m_manager;
    Particle& m_self;
    bool m_recycled = false;
};

// Fades by 1 per second and stops at 0.1 instead of zero, so a particle starting at alpha 1 lasts
// about 0.9 seconds unless its life runs out first.
void LegacyRule12(Particle& p, float dt)
{
    p.m_alpha -= dt;
    if (p.m_alpha < 0.1f)
        LegacyEnds(p);
}

void LegacyRule18(Particle& p, float dt)
{
    LegacySpin(p, -720.0f, dt);
    // The guard keeps the upper bound of the random range above the lower one: at a life of 0.02
    // half the life is exactly 0.01. Below that the last size is kept. The flicker therefore
    // shrinks as life runs down.
    if (p.m_life > 0.02f)
        p.m_scale = LegacyRuleRnd(0.01f, 0.5f * p.m_life);
    LegacyWrapDown(p);
    LegacyDamp(p.m_vx, 20.0f, dt);
    // Frame 0 is the variant that accelerates upwards; other frames keep their vertical speed.
    if (p.m_frame == 0)
        p.m_vy -= 30.0f * dt;
}

void LegacyRule31(Particle& p, float dt)
{
    // From alpha 1 the cut-off at 0.2 is reached after 1.2 seconds, since 0.8 * 1.5 = 1.2.
    p.m_alpha -= dt / 1.5f;
    if (p.m_alpha < 0.2f)
        LegacyEnds(p);
    // Here m_scale is a sideways acceleration, not a size. It wanders at random below, and the
    // clamp to 20 either way keeps the drift from running off.
    p.m_vx += dt * p.m_scale;
    p.m_vy -= 10.0f * dt;
    p.m_scale += dt * LegacyRuleRnd(-20.0f, 20.0f);
    p.m_scale = std::clamp(p.m_scale, -20.0f, 20.0f);
}

void LegacyRule43(Particle& p, float dt)
{
    p.m_scale += 5.0f * dt;
    p.m_alpha -= 2.5f * dt;
    if (p.m_alpha < 0.0f)
        LegacyEnds(p);
    // In its last 0.2 seconds the particle drops its sideways motion and rises straight up at a
    // fixed 60 per second.
    if (p.m_life < 0.2f) {
        p.m_vx = 0.0f;
        p.m_vy = -60.0f;
    }
}

void LegacyRule347(Particle& p, float dt)
{
    p.m_scale += 5.0f * dt;
    if (p.m_life < 0.2f) {
        p.m_vx = 0.0f;
        p.m_vy = -60.0f;
        p.m_alpha -= 5.0f * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
    }
}

void LegacyRule82(Particle& p, float dt, float gravity)
{
    p.m_vy += gravity * dt;
    // The sideways speed is mirrored before the angle is taken, and the result is held within 45
    // degrees of straight down. Falling with vx 0 gives 90; vx 100 with vy 100 gives 135.
    p.m_angle = std::clamp(AngleBetweenPointsDeg({-p.m_vx, p.m_vy}, {0.0f, 0.0f}), 45.0f, 135.0f);
    p.m_scale -= dt;
    if (p.m_scale < 0.0f)
        LegacyEnds(p);
}

void LegacyRule112(Particle& p, float dt, float spread)
{
    LegacySpin(p, -720.0f, dt);
    // Both spreads in use, 2 and 1.5, keep the range valid above this limit: at a life of 0.01 the
    // upper bounds are 0.02 and 0.015, still over 0.01. Below it the size simply follows the
    // remaining life.
    if (p.m_life > 0.01f)
        p.m_scale = LegacyRuleRnd(0.01f, spread * p.m_life);
    else
        p.m_scale = p.m_life;
    LegacyWrapDown(p);
}

void LegacyRule121(Particle& p, float dt)
{
    // Spins in the direction of travel. At 1440 degrees per second a frame of 0.3 seconds turns
    // 432 degrees, more than a single-step wrap can undo, hence the remainder-based wrap on both
    // sides.
    if (p.m_vx > 0.0f) {
        LegacySpin(p, 1440.0f, dt);
        LegacyFullWrapUp(p);
    } else {
        LegacySpin(p, -1440.0f, dt);
        if (p.m_angle < 0.0f)
            p.m_angle = LegacyFullWrap(p.m_angle);
    }
}

void LegacyRule127(Particle& p, float dt)
{
    // At 4 per second a full-size particle shrinks from 1 to 0 in exactly this last quarter
    // second. A larger one is still above zero when its life ends.
    if (p.m_life < 0.25f) {
        p.m_scale -= 4.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
    }
}

void LegacyRule194(Particle& p, float dt, float alphaRate)
{
    p.m_scale = std::min(p.m_scale + 4.0f * dt, 1.0f);
    // Opacity is computed from the remaining life on each call and not accumulated, so changes
    // made to m_alpha elsewhere do not last. With a rate of 5 and a life of 0.1 it is 1.25.
    p.m_alpha = 0.75f + alphaRate * p.m_life;
    if (p.m_alpha <= 0.0f)
        LegacyEnds(p);
}

// Opacity that rises over the first quarter second and falls over the last.
void LegacyFadeEnvelope(Particle& p, float dt)
{
    // The thresholds suit a life of one second. A longer life just spends more time at the upper
    // limit of 1 before the fade starts.
    if (p.m_life > 0.75f) {
        p.m_alpha = std::min(p.m_alpha + 4.0f * dt, 1.0f);
    } else if (p.m_life < 0.25f) {
        p.m_alpha -= 4.0f * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
    } else {
        // Setting the value outright makes the plateau exactly 1 even if the rising steps did not
        // add up to it, so the fall starts from a known level.
        p.m_alpha = 1.0f;
    }
}

// Shrinks a size of 1 to nothing in a sixth of a second and then frees the record directly. Types
// 379 and 381 share it, the latter after its start delay.
void LegacyRule379(Particle& p, float dt)
{
    p.m_scale -= 6.0f * dt;
    if (p.m_scale < 0.0f)
        LegacyFrees(p);
}

bool LegacyStartDelayPassed(ParticleManager& manager, const Particle& p)
{
    // Measured on the active clock. The comparison is strict, so the delay has passed only on a
    // tick later than the full m_startDelayMs.
    return manager.GetClock().GetActiveTick() - p.m_startTick > p.m_startDelayMs;
}

// Keeps the particle's place relative to the avatar it was bound to at set-up.
void LegacyFollowOwner(ParticleManager& manager, Particle& p)
{
    ParticleAvatarView owner;
    // A particle without an owner, or whose owner cannot be found, stays where it is and does not
    // end. That differs from FollowedAvatarOrEnd.
    if (!p.m_bHasOwner || !manager.GetWorld().FindAvatar(p.m_ownerNetID, owner))
        return;
    // Adds only how far the owner has moved since the last call, so the particle's own motion is
    // kept: an owner going from x 100 to 103 moves it by 3.
    p.m_x += owner.renderPos.x - p.m_ownerStartX;
    p.m_y += owner.renderPos.y - p.m_ownerStartY;
    // Moves the reference point forward. Without this the whole distance since set-up would be
    // added again on each update.
    p.m_ownerStartX = owner.renderPos.x;
    p.m_ownerStartY = owner.renderPos.y;
}

// Lookup without side effects on the particle, for a rule that can go on when the avatar is
// missing. FollowedAvatarOrEnd is the variant that ends it.
bool LegacyFindParamAvatar(ParticleManager& manager, const Particle& p, ParticleAvatarView& out)
{
    return manager.GetWorld().FindAvatar(p.m_param, out);
}

// The avatar named by m_param; a particle whose avatar has gone ends.
bool FollowedAvatarOrEnd(ParticleManager& manager, Particle& p, ParticleAvatarView& out)
{
    if (LegacyFindParamAvatar(manager, p, out))
        return true;
    // Callers return at once on false, since the avatar view has not been filled by a successful
    // lookup.
    LegacyEnds(p);
    return false;
}

// Tests one point, the particle's position, and starts a state chosen by type on the avatar found
// there. It runs on each update of the calling rules, so an avatar that stays under the particle
// gets the call repeatedly.
void LegacyTouchAvatarAt(ParticleManager& manager, const Particle& p)
{
    IParticleWorld& world = manager.GetWorld();
    ParticleAvatarView avatar;
    if (!world.FindAvatarAtPoint({p.m_x, p.m_y}, avatar))
        return;
    switch (p.m_type) {
    case 220: world.StartAvatarState(avatar.netId, ParticleAvatarState::kTimedState1); break;
    // Types 390 and 17 carry an avatar id in m_param and skip that avatar. Types 14, 220 and 235
    // make no such exception.
    case 390:
        if (avatar.netId != p.m_param)
            world.StartAvatarState(avatar.netId, ParticleAvatarState::kAnimState10);
        break;
    case 17:
        if (avatar.netId != p.m_param)
            world.StartAvatarState(avatar.netId, ParticleAvatarState::kTimedState3);
        break;
    case 14:
    case 235: world.StartAvatarState(avatar.netId, ParticleAvatarState::kTimedState3); break;
    default: break;
    }
}

void LegacyRule14(ParticleManager& manager, Particle& p, float dt)
{
    // Life is turned into whole milliseconds to drive the pulse. A slightly negative life must be
    // held at zero before the cast: -0.01 would be -10, and as an unsigned value a number over
    // four billion.
    p.m_scale = SinPulse(1500, static_cast<uint32_t>(std::max(TruncateToInt(1000.0f * p.m_life), 0)));
    // Keeps the size from resting at exactly zero when the pulse passes through it.
    if (p.m_scale == 0.0f)
        p.m_scale = 0.01f;
    p.m_alpha += dt;
    // Type 271 shares the look but has no effect on avatars.
    if (p.m_type != 271)
        LegacyTouchAvatarAt(manager, p);
}

void LegacyRule8(Particle& p, float dt)
{
    p.m_scale += 0.15f * dt;
    p.m_vy -= 20.0f * dt;
    if (p.m_alpha <= p.m_x)
        p.m_vx -= 12.0f * dt;
    else
        p.m_vx += 12.0f * dt;
}

// Swinging fall in which m_alpha is the angular speed in degrees per second and not an opacity.
// `slowFall`, used by type 366, selects slower growth, stronger braking, less sideways jitter and
// a stronger downward pull.
void LegacyRuleSwing(ParticleManager& manager, Particle& p, float dt, bool slowFall)
{
    // Full size is reached from zero in four seconds for the slow fall and in three otherwise.
    const float growth = slowFall ? 0.25f : 1.0f / 3.0f;
    p.m_scale = std::min(p.m_scale + growth * dt, 1.0f);
    LegacySpin(p, p.m_alpha, dt);
    // The swing stops at 90 degrees to either side. Only the part of the angular speed that points
    // further outwards is removed; speed already leading back is kept, so the particle does not
    // stick at the limit.
    if (p.m_angle <= -90.0f) {
        p.m_angle = -90.0f;
        p.m_alpha = std::max(p.m_alpha, 0.0f);
    } else if (p.m_angle >= 90.0f) {
        p.m_angle = 90.0f;
        p.m_alpha = std::min(p.m_alpha, 0.0f);
    }
    // Pulls the angle back towards zero at a constant 160 degrees per second squared, which makes
    // it swing to and fro. The small random term after it keeps neighbouring particles from moving
    // in step.
    p.m_alpha += (p.m_angle < 0.0f ? 160.0f : -160.0f) * dt;
    p.m_alpha += LegacyRuleRnd(-20.0f * dt, 20.0f * dt);
    const float w = manager.GetWorld().GetScreenSize().x;
    // Braking is proportional to the screen width, as is the sideways push LegacyShell passes to
    // its confetti, so the ratio of the two does not depend on resolution.
    const float damping = (slowFall ? 1.0f : 0.5f) * dt * w;
    // Sideways speeds up to 40 are left alone so the random sway below can still act. Upward speed
    // is braked without such a threshold, and falling speed is not braked here.
    if (std::fabs(p.m_vx) > 40.0f)
        MoveTowards(&p.m_vx, 0.0f, damping);
    if (p.m_vy < 0.0f)
        MoveTowards(&p.m_vy, 0.0f, damping);
    const float sway = slowFall ? 20.0f : 30.0f;
    p.m_vx += LegacyRuleRnd(-sway * dt, sway * dt);
    p.m_vy += (slowFall ? 12.0f : 5.0f) * dt;
}

// Two phases held in m_frame: 0 while it grows, then 1 or 2 after the pop, by the way the avatar
// faces. The position is set again from the avatar on each call, so the particle's own velocity
// has no lasting effect.
void LegacyRuleHeadRider(ParticleManager& manager, Particle& p, float dt)
{
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    const CL_Vec2<float> c = avatar.Centre();
    const float flag = static_cast<float>(avatar.facing);
    // The offset changes side with the facing value: 0 gives 8 to the right of the centre and 1
    // gives 8 to the left.
    p.m_x = c.x + 8.0f - 16.0f * flag + avatar.FacingSign() * avatar.drawOffset.x;
    p.m_y = c.y - 5.0f + avatar.drawOffset.y;
    // Must not touch frame 0, because that value marks the growing phase.
    if (p.m_frame > 0)
        p.m_frame = 1 + avatar.facing;
    if (p.m_frame != 0) {
        // One eighth per second uses up the alpha of 1 over the eight seconds of life given at the
        // pop.
        p.m_alpha -= dt / 8.0f;
        return;
    }
    p.m_scale += 0.5f * dt;
    // The end of the first life is the trigger for the second phase. The new life has to be set
    // here, or the particle would end instead of showing its popped frames.
    if (p.m_life <= 0.0f) {
        manager.PlayEffectSound(p.m_x, p.m_y, "audio/pop.wav");
        p.m_frame = 1;
        p.m_life = 8.0f;
        p.m_alpha = 1.0f;
        p.m_scale = 1.0f;
    }
}

void LegacyRuleBadge(ParticleManager& manager, Particle& p, float dt)
{
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    const CL_Vec2<float> c = avatar.Centre();
    const float flag = static_cast<float>(avatar.facing);
    // Facing 0 shifts the badge 1 to the right of centre and facing 1 shifts it 1 to the left; the
    // frame follows the same value.
    p.m_x = c.x + 1.0f - 2.0f * flag + avatar.FacingSign() * avatar.drawOffset.x;
    p.m_y = c.y + 2.0f + avatar.drawOffset.y;
    p.m_frame = avatar.facing;
    // Arrival: the badge starts oversized and shrinks at 20 per second while it becomes opaque.
    // From scale 5 this takes 0.2 seconds, in which alpha gains 1.
    if (p.m_scale > 1.0f) {
        p.m_scale -= 20.0f * dt;
        p.m_alpha += 5.0f * dt;
    }
    // The shrinking step usually overshoots 1. This settles the size and sets full opacity once;
    // from then on the scale equals 1, neither branch runs, and the fade below is not undone.
    if (p.m_scale < 1.0f) {
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
    }
    p.m_alpha = std::min(p.m_alpha, 1.0f);
    // Fades over the last second, from alpha 1 to about 0 as the life runs out.
    if (p.m_life < 1.0f)
        p.m_alpha -= dt;
    if (p.m_alpha < 0.0f)
        LegacyEnds(p);
}

// Flies from the stored origin to a moving avatar along a spiral. The avatar's id is held in
// m_alpha for this type, so that field must not be faded or clamped.
void LegacyRule13(ParticleManager& manager, Particle& p, float dt)
{
    p.m_scale += 80.0f * dt;
    ParticleAvatarView avatar;
    if (!manager.GetWorld().FindAvatar(TruncateToInt(p.m_alpha), avatar)) {
        LegacyEnds(p);
        return;
    }
    // Progress along the path for a life of two seconds: life 2 gives 0, life 1 gives 0.5 and life
    // 0 gives 1.
    const float t = 1.0f - 0.5f * p.m_life;
    // The spin speeds up along the way, from 360 degrees per second at the start to 720 at the
    // end.
    LegacySpin(p, (t + 1.0f) * 360.0f, dt);
    if (p.m_angle > 360.0f)
        p.m_angle -= 360.0f;
    const CL_Vec2<float> target = avatar.Centre();
    const float cx = (1.0f - t) * p.m_originX + t * target.x;
    const float cy = (1.0f - t) * p.m_originY + t * target.y;
    // The spiral radius is zero at both ends and 45 at halfway, so the particle leaves exactly
    // from the origin and arrives exactly on the avatar's centre, even if the avatar has moved
    // meanwhile.
    const float r = 90.0f * (0.5f - std::fabs(t - 0.5f));
    p.m_x = cx + r * std::cos(p.m_angle * kRuleDegToRad);
    p.m_y = cy + r * std::sin(p.m_angle * kRuleDegToRad);
}

void LegacyRule54(ParticleManager& manager, Particle& p, float dt)
{
    const CL_Vec2<float> size = manager.GetWorld().GetWorldSizeInTiles();
    // The turn gets faster as life runs down: none at 5 seconds left, 120 degrees per second with
    // 1 second left.
    LegacySpin(p, (5.0f - p.m_life) * 30.0f, dt);
    LegacyFullWrapUp(p);
    float r = p.m_alpha;
    // m_alpha doubles as the orbit radius, as a fraction of `a`, and loses 1 in five seconds. Once
    // it is negative the radius is held at zero and at most two more seconds of life remain.
    if (p.m_alpha < 0.0f) {
        r = 0.0f;
        p.m_life = std::min(p.m_life, 2.0f);
    }
    const float a = 16.0f * size.x;
    p.m_x = a + a * r * std::cos(p.m_angle * kRuleDegToRad);
    p.m_y = 8.0f * size.y + a * r * std::sin(p.m_angle * kRuleDegToRad);
    p.m_alpha -= dt / 5.0f;
    p.m_scale += dt / 3.0f;
}

void LegacyRule95(ParticleManager& manager, Particle& p, float dt)
{
    // Only type 152 is held to half opacity; for type 95 the limit is too high to matter.
    const float alphaLimit = p.m_type == 152 ? 0.5f : 1e30f;
    if (p.m_life > 0.5f) {
        p.m_scale = std::min(p.m_scale + dt, 1.0f);
        p.m_alpha = std::min(p.m_alpha + 1.5f * dt, alphaLimit);
    } else {
        // In the last half second the size falls at 2 per second, so a particle grown to 1
        // vanishes as its life ends.
        p.m_scale -= 2.0f * dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        p.m_alpha -= dt;
    }
    if (p.m_type == 95) {
        ParticleAvatarView avatar;
        // Type 95 drifts at 40 percent of the avatar's speed. If the avatar is gone it keeps its
        // last velocity and lives on, which is why the plain lookup is used.
        if (LegacyFindParamAvatar(manager, p, avatar)) {
            p.m_vx = 0.4f * avatar.velocity.x;
            p.m_vy = 0.4f * avatar.velocity.y;
        }
        LegacySpin(p, 180.0f, dt);
    } else {
        LegacySpin(p, p.m_vx > 0.0f ? 480.0f : -480.0f, dt);
    }
}

// Two phases in m_frame. In frame 0 the particle flies freely until its first life is used up; in
// frame 1 it is drawn to the avatar in an eighth of a second.
void LegacyRule207(ParticleManager& manager, Particle& p)
{
    if (p.m_frame == 0) {
        if (p.m_life <= 0.0f) {
            p.m_frame = 1;
            p.m_life = 0.125f;
            // Remembers where the free flight ended. The second phase blends from this fixed
            // point, so it has to be recorded at the moment of the change.
            p.m_originX = p.m_x;
            p.m_originY = p.m_y;
        }
        return;
    }
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    // Goes from 0 at a life of 0.125 through 0.5 at 0.0625 to 1 at zero. The clamp stops the
    // particle from shooting past the avatar when the life drops below zero.
    const float t = std::clamp(1.0f - 8.0f * p.m_life, 0.0f, 1.0f);
    const CL_Vec2<float> c = avatar.Centre();
    p.m_x = (1.0f - t) * p.m_originX + t * c.x;
    p.m_y = (1.0f - t) * p.m_originY + t * c.y;
}

void LegacyRule222(ParticleManager& manager, Particle& p)
{
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    // A pulse over a quarter second: 0 at a life of 0.25, 1 at 0.125 and 0 again at the end. It is
    // multiplied by m_scale, which serves as the peak opacity, and does not go below 0.2.
    const float ramp = p.m_life <= 0.125f ? 8.0f * p.m_life : 8.0f * (0.25f - p.m_life);
    p.m_alpha = std::max(ramp * p.m_scale, 0.2f);
    p.m_x = avatar.Centre().x + (avatar.facing == 0 ? -2.0f : 2.0f);
    p.m_y = avatar.pos.y + avatar.size.y - 42.0f;
}

void LegacyRule226(ParticleManager& manager, Particle& p)
{
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    p.m_x = avatar.hand.x;
    p.m_y = avatar.hand.y + (p.m_type == 226 ? 2.0f : 3.0f);
    // Brightens as life runs from 0.35 to zero, with m_scale as the final opacity: scale 1 and
    // life 0.175 give 0.5. The floor of 0.25 keeps it visible at the start.
    p.m_alpha = std::max((0.35f - p.m_life) * p.m_scale / 0.35f, 0.25f);
}

void LegacyRule126(ParticleManager& manager, Particle& p, float dt)
{
    ParticleAvatarView avatar;
    if (!FollowedAvatarOrEnd(manager, p, avatar))
        return;
    const CL_Vec2<float> c = avatar.Centre();
    p.m_x = c.x + avatar.FacingSign() * avatar.drawOffset.x;
    p.m_y = c.y + avatar.drawOffset.y;
    p.m_scale -= dt;
}

// A small flight model. In the air m_scale is the air speed in quarter units and m_alpha the turn
// rate in degrees per second; after a crash m_scale becomes a size again. The force terms add to
// the turn rate, not to the angle, so they act from the next call on.
void LegacyGlider(ParticleManager& manager, Particle& p, float dt)
{
    // Type 247 keeps its state in m_param and the other gliders in m_frame. The value 2 means
    // crashed; the reference lets the rest of the rule ignore the difference.
    int32_t& state = p.m_type == 247 ? p.m_param : p.m_frame;
    if (state == 2) {
        LegacyDamp(p.m_vx, 200.0f, dt);
        LegacyDamp(p.m_vy, 200.0f, dt);
        // A quarter per second takes the size from 1 to 0 in four seconds, the same as the life
        // given at the crash.
        p.m_scale -= 0.25f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        return;
    }
    const ParticleTileView tile = manager.GetWorld().GetTileAtPixel({p.m_x, p.m_y});
    // Leaving the map counts as a crash, just like hitting a solid tile.
    if (!tile.exists || tile.solid) {
        state = 2;
        // m_scale held the air speed until now, up to 700, and must be reset before it is used as
        // a size.
        p.m_scale = 1.0f;
        // Bounces back the way it came at a tenth of the speed.
        p.m_vx /= -10.0f;
        p.m_vy /= -10.0f;
        p.m_life = 4.0f;
        manager.PlayEffectSound(p.m_x, p.m_y, "audio/wood_damage.wav");
        return;
    }
    // Speed 400 moves the glider at 100 per second and the cap of 700 at 175. The velocity uses
    // the angle from before this call's turn.
    LegacyVelocityAlongAngle(p, 0.25f * p.m_scale);
    const float oldAngle = p.m_angle;
    p.m_angle = LegacyFullWrap(p.m_angle + dt * p.m_alpha);
    const float newAngle = p.m_angle;
    // Detects a turn through straight down in either direction. The bounds at 180 exclude a jump
    // over the 0/360 seam, which would otherwise look like a crossing from a small angle to a
    // large one.
    const bool crossedDown = oldAngle < 90.0f && newAngle > 90.0f && newAngle < 180.0f;
    const bool crossedUp = oldAngle > 90.0f && oldAngle < 180.0f && newAngle < 90.0f;
    // Below speed 400 the glider settles nose down: the angle is pinned to 90 and the turn rate
    // cleared, so it does not swing past and back.
    if (p.m_scale < 400.0f && (crossedDown || crossedUp)) {
        p.m_angle = 90.0f;
        p.m_alpha = 0.0f;
    }
    // A steady pull that turns the nose down from either side: headings to the right gain turn
    // rate towards 90, headings to the left lose it towards 90.
    p.m_alpha += (p.m_angle < 90.0f || p.m_angle > 270.0f ? 50.0f : -50.0f) * dt;
    p.m_scale -= 15.0f * dt;
    // 0 in level flight and 1 when vertical. Together with the constant loss of 15, a vertical
    // dive gains 335 speed per second and a vertical climb loses 415.
    const float steepness = 1.0f - std::fabs(std::cos(p.m_angle * kRuleDegToRad));
    const bool descending = p.m_angle < 180.0f;
    if (descending)
        p.m_scale += 350.0f * dt * steepness;
    else
        p.m_scale -= 400.0f * dt * steepness;
    // d1 is negative below speed 400 and d2 positive above 600, so between those speeds neither
    // correction applies. At speed 300 d1 is -60.
    const float d1 = 0.6f * (p.m_scale - 400.0f);
    const float d2 = 0.6f * (p.m_scale - 600.0f);
    const bool below270 = p.m_angle < 270.0f;
    const bool above270 = p.m_angle > 270.0f;
    if (!descending) {
        // Too slow in a climb: the nose is pushed away from straight up towards the nearer
        // horizontal. At speed 300 the term is 3.5 * 60 = 210 degrees per second squared.
        if (d1 < 0.0f) {
            if (below270)
                p.m_alpha += 3.5f * d1 * dt;
            else if (above270)
                p.m_alpha -= 3.5f * d1 * dt;
        }
        // Fast climbs do the opposite and steepen towards 270. Type 247 does not get this term,
        // nor the dive terms below.
        if (d2 > 0.0f && p.m_type != 247) {
            if (below270)
                p.m_alpha += d2 * dt;
            else if (above270)
                p.m_alpha -= d2 * dt;
        }
    } else if (p.m_type != 247) {
        const bool nose = p.m_angle <= 90.0f;
        // In a dive, low speed turns the nose further down towards 90, and high speed turns it
        // away from 90 so that the glider pulls out.
        if (d1 < 0.0f)
            p.m_alpha += (nose ? -d1 : d1) * dt;
        if (d2 > 0.0f)
            p.m_alpha += (nose ? -3.5f * d2 : 3.5f * d2) * dt;
    }
    if (p.m_scale < 0.0f) {
        p.m_scale = 0.0f;
        if (p.m_angle == 270.0f && p.m_alpha == 0.0f) {
            p.m_angle = p.m_frame == 0 ? 89.0f : 91.0f;
            p.m_alpha = p.m_frame == 0 ? -90.0f : 90.0f;
        }
    }
    p.m_scale = std::min(p.m_scale, 700.0f);
    if (p.m_type == 247) {
        if (p.m_angle >= 40.0f && p.m_angle < 150.0f)
            p.m_alpha *= 0.9f;
        p.m_alpha = std::clamp(p.m_alpha, -216.00002f, 216.00002f);
    } else {
        p.m_alpha = std::clamp(p.m_alpha, -720.0f, 720.0f);
    }
}

// Climbs while gravity slows it and bursts on the first update in which it moves downwards, which
// is the top of its path.
void LegacyRocket(ParticleManager& manager, Particle& p, float dt)
{
    LegacyHeading(p);
    p.m_vy += 80.0f * dt;
    if (!(p.m_vy > 0.0f))
        return;
    // Ended before the first spawn on purpose: a spawn may take over this record, and setting the
    // life afterwards would end the new effect instead.
    LegacyEnds(p);
    // The copy supplies position, type and frame for the whole burst, because `p` may describe
    // another particle after the first spawn.
    const Particle rocket = p;
    LegacySpawner spawner(manager, p);
    spawner.Sound(rocket.m_x, rocket.m_y, "audio/fire_pop.wav");
    // The central flash depends on the type; type 354 has none and only throws sparks.
    if (rocket.m_type == 37)
        spawner.Spawn(1, rocket.m_x, rocket.m_y, 0.0f, 1.0f);
    else if (rocket.m_type == 348)
        spawner.Spawn(353, rocket.m_x, rocket.m_y, 0.0f, 1.0f);
    const int32_t spark = rocket.m_type == 37 ? 41 : 352;
    // Frame 3 means mixed: a new frame is drawn for each spark.
    const bool reroll = rocket.m_frame == 3;
    int32_t frame = rocket.m_frame;
    for (int32_t i = 0; i < 48; ++i) {
        if (reroll)
            frame = RandomRangeInt(0, 3);
        const float angle = LegacyRuleRnd(0.0f, 360.0f);
        // For a fixed frame the first 32 of the 48 sparks get it as it is and the last 16 get it
        // negated, so the sign separates two groups in one burst.
        const int32_t n = reroll || i < 32 ? frame : -frame;
        spawner.Spawn(spark, rocket.m_x, rocket.m_y, angle, static_cast<float>(n));
    }
    // Keeps the last frame used, but only while the record still belongs to the rocket.
    if (!spawner.OwnSlotReused())
        p.m_frame = frame;
}

// Like LegacyRocket it rises until gravity turns it, then bursts. Type 73 makes the big explosion;
// types 92 and 227 scatter swinging or falling pieces.
void LegacyShell(ParticleManager& manager, Particle& p, float dt)
{
    if (p.m_type != 73) {
        LegacySpin(p, 360.0f, dt);
        p.m_scale = std::min(p.m_scale + dt, 1.0f);
    }
    p.m_vy += 80.0f * dt;
    if (!(p.m_vy > 0.0f))
        return;
    LegacyEnds(p);
    // Taken after the life is cleared and before anything spawns; from here on the burst reads
    // this copy and not `p`.
    const Particle shell = p;
    LegacySpawner spawner(manager, p);
    const float x = shell.m_x;
    const float y = shell.m_y;
    if (shell.m_type == 73) {
        manager.GetWorld().SetBackgroundExplosion(1.0f);
        spawner.Sound(x, y, "audio/bigboom.wav");
        spawner.Spawn(1, x, y, 0.0f, 1.0f);
        // 32 rounds of one strong type 72 spark plus one type 41 spark, then 16 weaker type 72
        // sparks: 80 in total besides the flash.
        for (int32_t i = 0; i < 32; ++i) {
            const float sparkAngle = LegacyRuleRnd(0.0f, 360.0f);
            spawner.Spawn(72, x, y, sparkAngle, 12.0f);
            const float trailAngle = LegacyRuleRnd(0.0f, 360.0f);
            const int32_t generations = RandomRangeInt(0, 3);
            spawner.Spawn(41, x, y, trailAngle, static_cast<float>(generations));
        }
        for (int32_t i = 0; i < 16; ++i) {
            const float sparkAngle = LegacyRuleRnd(0.0f, 360.0f);
            spawner.Spawn(72, x, y, sparkAngle, 6.0f);
        }
        return;
    }
    spawner.Sound(x, y, "audio/fire_pop.wav");
    spawner.Spawn(1, x, y, 0.0f, 1.0f);
    const bool confetti = shell.m_type == 92;
    const int32_t child = confetti ? 91 : 135;
    // Ten pieces are the base and graphic detail adds the rest: at detail 1, 64 for type 92 and 32
    // for type 227. With a detail of zero or more the count cannot be zero, which the division
    // below relies on.
    const int32_t n = 10 + TruncateToInt((confetti ? 54.0f : 22.0f) * manager.GetGraphicDetail());
    const float w = manager.GetWorld().GetScreenSize().x;
    for (int32_t i = 0; i < n; ++i) {
        // Spreads the pieces evenly across the screen width. With n = 64 the push runs from -32 *
        // w / 48, about -0.67 w, to 31 * w / 48, about 0.65 w.
        const float push = static_cast<float>(i - n / 2) * w / (0.75f * static_cast<float>(n));
        spawner.Spawn(child, x, y, push, 6.0f + LegacyRuleRnd(0.0f, 4.0f));
    }
    // Four extra pieces without sideways push fill the middle of the spread.
    for (int32_t i = 0; i < 4; ++i)
        spawner.Spawn(child, x, y, 0.0f, 6.0f + LegacyRuleRnd(0.0f, 4.0f));
}

// A spark that spawns one successor of its own type further along its angle. m_frame counts the
// links still allowed, and the successor is given one fewer.
void LegacyChainedSpark(ParticleManager& manager, Particle& p, float dt)
{
    const bool big = p.m_type == 72;
    p.m_scale += (big ? 2.5f : 5.0f) * dt;
    // Fires late in life, and once: m_alpha below 1 means not yet fired. A spark with no links
    // left just grows until it ends.
    if (p.m_life >= (big ? 0.7f : 0.2f) || !(p.m_alpha < 1.0f) || p.m_frame <= 0)
        return;
    // Sets the fired mark. It has to precede the spawn, since afterwards the record may hold
    // another effect.
    p.m_alpha = 2.0f;
    // Type 72 places the next link 15 to 40 away and type 86 8 to 20. The turn of up to 20 degrees
    // below is made after the position is worked out, so it bends the following link, not this
    // one.
    const float d = big ? LegacyRuleRnd(15.0f, 40.0f) : LegacyRuleRnd(8.0f, 20.0f);
    const float qx = p.m_x + d * std::cos(p.m_angle * kRuleDegToRad);
    const float qy = p.m_y + d * std::sin(p.m_angle * kRuleDegToRad);
    p.m_angle += LegacyRuleRnd(-20.0f, 20.0f);
    const int32_t odds = big ? 5 : 4;
    // The second sound is rolled for only when the first roll misses, so at most one of them plays
    // and many links are silent.
    if (RandomInt(odds) == 0)
        manager.PlayEffectSound(qx, qy, "audio/firework1.wav");
    else if (RandomInt(odds) == 0)
        manager.PlayEffectSound(qx, qy, "audio/firework2.wav");
    const Particle spark = p;
    LegacySpawner spawner(manager, p);
    spawner.Spawn(spark.m_type, qx, qy, spark.m_angle, static_cast<float>(spark.m_frame - 1));
}

// Flies to a fixed point held in m_scale and m_alpha, so for these types the two fields are target
// coordinates and not size or opacity.
void LegacyHomingShot(ParticleManager& manager, Particle& p, float dt)
{
    LegacySpawner spawner(manager, p);
    if (p.m_type == 84) {
        p.m_originX -= dt;
        // Type 84 leaves a type 85 behind about every 0.05 seconds, with m_originX as the
        // countdown. Adding the interval instead of resetting it carries the overshoot over to the
        // next one.
        if (p.m_originX <= 0.0f) {
            p.m_originX += 0.05f;
            spawner.Spawn(85, p.m_x, p.m_y, 0.0f, 0.0f);
            // The record is no longer this shot, so steering on would move the new effect.
            if (spawner.OwnSlotReused())
                return;
        }
    }
    const CL_Vec2<float> target{p.m_scale, p.m_alpha};
    const CL_Vec2<float> pos{p.m_x, p.m_y};
    const float h = LegacyFullWrap(AngleBetweenPointsDeg(target, pos));
    TurnAngleTowards(&p.m_angle, h, (p.m_type == 84 ? 720.0f : 540.0f) * dt);
    // Speed is the remaining distance over the remaining life, so the shot arrives on time: 100
    // away with 0.5 seconds left gives 200 per second. The test also avoids dividing by zero.
    if (p.m_life > 0.0f)
        LegacyVelocityAlongAngle(p, std::hypot(target.x - pos.x, target.y - pos.y) / p.m_life);
    if (p.m_type == 84) {
        // Stops a tenth of a second early. The speed formula divides by the life and would grow
        // very large close to zero; the shot is put on the target instead.
        if (p.m_life >= 0.1f)
            return;
        LegacyEnds(p);
        p.m_x = target.x;
        p.m_y = target.y;
        manager.PlayEffectSound(p.m_x, p.m_y, "audio/boom.wav");
        for (int32_t i = 0; i < 2; ++i) {
            // Each random value is drawn in its own statement. C++ leaves the evaluation order of
            // function arguments open, so drawing them inside the call would not fix which draw
            // goes to which argument.
            const float jx = LegacyRuleRnd(-6.0f, 6.0f);
            const float jy = LegacyRuleRnd(-6.0f, 6.0f);
            const float angle = LegacyRuleRnd(0.0f, 360.0f);
            spawner.Spawn(86, target.x + jx, target.y + jy, angle, 2.0f);
        }
        return;
    }
    if (p.m_life > 0.0f)
        return;
    if (p.m_type == 166) {
        LegacyEnds(p);
        spawner.Spawn(20, p.m_x, p.m_y, p.m_angle, 0.0f);
    } else if (p.m_type == 339) {
        LegacyEnds(p);
    } else {
        // Type 164 turns into a type 165 in place, so no pool slot is needed. Size and opacity
        // must be written anew because they held the target. Under the rule for 165 alpha then
        // climbs from 0.1 to about 0.7 in 0.2 seconds and falls again.
        p.m_type = 165;
        p.m_x = target.x;
        p.m_y = target.y;
        p.m_life = 0.4f;
        p.m_vx = 0.0f;
        p.m_vy = 0.0f;
        p.m_scale = 0.1f;
        p.m_alpha = 0.1f;
    }
}

// Spawns `type` for every full `step` the timer in `timer` has gathered.
template <typename SpawnOne>
void LegacySpawnPerStep(float& timer, float step, SpawnOne spawnOne)
{
    // Catches up after a long frame: 0.1 seconds gathered at a step of 0.05 gives two spawns, and
    // the rest stays in the timer for the next call.
    while (timer >= step) {
        // Paid before the spawn, because `timer` usually refers to a field of the particle, and
        // that record may belong to a new effect once spawnOne returns false.
        timer -= step;
        if (!spawnOne())
            return;
    }
}

// Types that leave other particles behind them. Most of them use m_alpha as the spawn timer, so it
// is not an opacity here; types 201 and 385 use m_scale.
void LegacyTrail(ParticleManager& manager, Particle& p, float dt)
{
    LegacySpawner spawner(manager, p);
    // Spawns at a random offset around the particle and reports whether the record is still its
    // own, which is the signal LegacySpawnPerStep uses to stop.
    auto jittered = [&](float reach, int32_t type, float angle, float param) {
        const float jx = LegacyRuleRnd(-reach, reach);
        const float jy = LegacyRuleRnd(-reach, reach);
        spawner.Spawn(type, p.m_x + jx, p.m_y + jy, angle, param);
        return !spawner.OwnSlotReused();
    };
    switch (p.m_type) {
    case 50:
        p.m_vy -= 5.0f * dt;
        p.m_scale = std::min(p.m_scale + 2.0f * dt, 1.0f);
        // The trail starts in the last second. Holding the timer at zero until then prevents a
        // burst for the time that went before.
        if (p.m_life >= 1.0f) {
            p.m_alpha = 0.0f;
            return;
        }
        p.m_alpha += dt;
        LegacySpawnPerStep(p.m_alpha, 0.05f, [&] { return jittered(8.0f, 2, 0.0f, 1.0f); });
        return;
    case 182: {
        p.m_alpha += dt;
        // Copied before the loop so that later spawns do not read the angle from the record.
        const float angle = p.m_angle;
        LegacySpawnPerStep(p.m_alpha, 0.01f, [&] { return jittered(10.0f, 183, angle, 0.0f); });
        // The closing burst needs both: the record must still be this particle and its life must
        // be used up.
        if (spawner.OwnSlotReused() || p.m_life > 0.0f)
            return;
        // Reuse is tested before each round, since the position is read from `p` again every time.
        for (int32_t i = 0; i < 16 && !spawner.OwnSlotReused(); ++i) {
            const float jx = LegacyRuleRnd(-10.0f, 10.0f);
            const float jy = LegacyRuleRnd(-10.0f, 10.0f);
            const float burstAngle = LegacyRuleRnd(0.0f, 360.0f);
            spawner.Spawn(183, p.m_x + jx, p.m_y + jy, burstAngle, 1.0f);
        }
        return;
    }
    case 196: {
        p.m_alpha += dt;
        // The spawning lambda reads this copy, so angle, position and size stay those of the
        // emitter throughout the loop.
        const Particle self = p;
        LegacySpawnPerStep(p.m_alpha, 0.02f, [&] {
            const float angle = LegacyRuleRnd(self.m_angle - 10.0f, self.m_angle + 10.0f);
            spawner.Spawn(68, self.m_x, self.m_y, angle, self.m_scale);
            return !spawner.OwnSlotReused();
        });
        return;
    }
    case 201:
    case 385: {
        p.m_scale += dt;
        const bool sparkle = p.m_type == 201;
        if (p.m_scale < (sparkle ? 0.1f : 0.0125f))
            return;
        // Subtracting a random amount makes the gaps uneven: the time to the next spawn equals the
        // amount drawn, 0.01 to 0.1 seconds. At most one is spawned per call.
        p.m_scale -= LegacyRuleRnd(0.01f, 0.1f);
        spawner.Spawn(sparkle ? 2 : 384, p.m_x, p.m_y, 0.0f, 1.0f);
        return;
    }
    default: {
        // Seeds and their kin: a puff every 0.15 s while more than half a second is left.
        p.m_vy += 120.0f * dt;
        p.m_alpha += dt;
        if (p.m_alpha > 0.15f && p.m_life > 0.5f) {
            spawner.Spawn(20, p.m_x, p.m_y, 0.0f, 0.0f);
            if (spawner.OwnSlotReused())
                return;
            p.m_alpha -= 0.15f;
        }
        LegacySpin(p, 360.0f, dt);
        p.m_scale -= dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        return;
    }
    }
}

// Rewrites the running particle as a splat without spawning, so it works even with a full pool.
// Position is kept; the remaining fields set here are those the splat rule and the shared motion
// go on to use.
void LegacyBecomeSplat(ParticleManager& manager, Particle& p, int32_t splatType, float scale, float vy)
{
    p.m_type = splatType;
    p.m_priority = 0;
    manager.PlayEffectSound(p.m_x, p.m_y, "audio/splat.wav");
    // Half a second matches the splat rule, which takes alpha down by 2 per second and thus from 1
    // to 0 in that time.
    p.m_life = 0.5f;
    p.m_scale = scale;
    p.m_alpha = 1.0f;
    p.m_angle = LegacyRuleRnd(0.0f, 360.0f);
    p.m_vx = 0.0f;
    p.m_vy = vy;
}

// Zero means that the type leaves no splat. Types 187 and 188 share a case group with 155 and 156
// and rely on that answer to run out quietly.
int32_t LegacySplatTypeOf(int32_t type)
{
    switch (type) {
    case 155:
    case 156: return 157;
    case 260: return 261;
    case 290: return 291;
    case 299: return 300;
    case 304: return 305;
    default: return 0;
    }
}

bool LegacySpinsBeforeBounce(int32_t type)
{
    return type != 144 && type != 190 && type != 200 && type != 241;
}

// Two phases in m_frame: 0 in flight towards an impact at the end of the first life, 1 for the
// rebound after it. Types 209 and 217 break up at the impact instead.
void LegacyBouncingBit(ParticleManager& manager, Particle& p, float dt)
{
    // Four types keep their angle in flight and begin to spin only after the bounce; the others
    // spin throughout.
    if (p.m_frame != 0 || LegacySpinsBeforeBounce(p.m_type)) {
        LegacySpin(p, p.m_vx >= 0.0f ? 720.0f : -720.0f, dt);
        LegacyWrapBoth(p);
    }
    if (p.m_frame != 0) {
        p.m_vy += 100.0f * dt;
        p.m_scale -= dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        return;
    }
    if (p.m_life > 0.0f)
        return;
    LegacySpawner spawner(manager, p);
    const Particle bit = p;
    if (bit.m_type == 209) {
        // As in the other bursts, the end is marked before the spawns so that it cannot hit a new
        // effect in the same record.
        LegacyEnds(p);
        for (int32_t i = 0; i < 5; ++i) {
            const float angle = LegacyRuleRnd(0.0f, 360.0f);
            const float speed = LegacyRuleRnd(20.0f, 80.0f);
            spawner.Spawn(210, bit.m_x, bit.m_y, angle, speed);
        }
        return;
    }
    if (bit.m_type == 217) {
        LegacyEnds(p);
        spawner.Spawn(108, bit.m_x, bit.m_y, 0.0f, 0.0f);
        return;
    }
    p.m_frame = 1;
    // The rebound needs a life of its own. It equals the time a size of 1 takes to shrink away at
    // 1 per second.
    p.m_life = 1.0f;
    const float speed = LegacyRuleRnd(5.0f, 150.0f);
    // Bounces back against the incoming direction with a random speed, and upwards or level, since
    // negative y is up.
    p.m_vx = bit.m_vx > 0.0f ? -speed : speed;
    p.m_vy = LegacyRuleRnd(-150.0f, 0.0f);
}

void LegacyRule158(Particle& p, float dt)
{
    // Type 218 stops turning once it has landed; the others in this group keep spinning in the
    // second phase.
    const bool stops = p.m_type == 218 && p.m_frame == 1;
    if (!stops) {
        LegacySpin(p, p.m_vx >= 0.0f ? 1280.0f : -1280.0f, dt);
        LegacyWrapBoth(p);
    }
    // Types 344 and 362 only spin; the landing and shrinking below do not apply to them.
    if (p.m_type == 344 || p.m_type == 362)
        return;
    if (p.m_frame == 0) {
        if (p.m_life <= 0.0f) {
            p.m_frame = 1;
            // On landing, types 203 and 218 stop dead and the rest keep a quarter of their speed.
            // The new life of one second leaves room for the shrink, which takes half a second
            // from size 1.
            const float keep = p.m_type == 203 || p.m_type == 218 ? 0.0f : 0.25f;
            p.m_vx *= keep;
            p.m_vy *= keep;
            p.m_life = 1.0f;
        }
        return;
    }
    p.m_scale -= 2.0f * dt;
    if (p.m_scale <= 0.0f)
        LegacyEnds(p);
}

// Same two phases as LegacyRule158, without the spin and with opacity rising by 2 per second
// throughout.
void LegacyRule163(Particle& p, float dt)
{
    p.m_alpha += 2.0f * dt;
    if (p.m_frame == 0) {
        if (p.m_life <= 0.0f) {
            p.m_frame = 1;
            p.m_vx *= 0.25f;
            p.m_vy *= 0.25f;
            p.m_life = 1.0f;
        }
        return;
    }
    p.m_scale -= 2.0f * dt;
    if (p.m_scale <= 0.0f)
        LegacyEnds(p);
}

void LegacyRule177(Particle& p, float dt)
{
    LegacyFadeEnvelope(p, dt);
    // m_scale is the time left until the next frame change here. Type 177 blinks at an even 0.1
    // seconds and type 178 at random gaps.
    p.m_scale -= dt;
    // Each toggle adds at least 0.01 s, so a long frame toggles a bounded number of times.
    while (p.m_scale <= 0.0f) {
        p.m_frame = 1 - p.m_frame;
        p.m_scale += p.m_type == 177 ? 0.1f : LegacyRuleRnd(0.01f, 0.1f);
    }
    if (p.m_type == 178) {
        // Type 178 also rights itself towards angle 0 at 30 degrees per second and gathers elapsed
        // time in m_originX.
        MoveTowards(&p.m_angle, 0.0f, 30.0f * dt);
        p.m_originX += dt;
    }
}

void LegacyRule197(Particle& p, float dt)
{
    // Shrinks with the remaining life over the last half second: a life of 0.25 gives size 0.5.
    if (p.m_life <= 0.5f)
        p.m_scale = 2.0f * p.m_life;
    else
        p.m_scale += dt;
    p.m_scale = std::min(p.m_scale, 1.0f);
    LegacyVelocityAlongAngle(p, 20.0f);
    // Wanders at a constant speed of 20. m_alpha is the turn rate, nudged at random and held
    // within 180 degrees per second either way.
    LegacySpin(p, p.m_alpha, dt);
    LegacyFullWrapBoth(p);
    p.m_alpha += LegacyRuleRnd(-180.0f * dt, 180.0f * dt);
    p.m_alpha = std::clamp(p.m_alpha, -180.0f, 180.0f);
    // Distance is measured as the sum of both axes. Beyond 32 from the origin a strong turn of
    // 1600 degrees per second steers it home, far above the random turn rate, so it stays near its
    // starting point.
    if (std::fabs(p.m_x - p.m_originX) + std::fabs(p.m_y - p.m_originY) > 32.0f) {
        const float home = AngleBetweenPointsDeg({p.m_originX, p.m_originY}, {p.m_x, p.m_y});
        TurnAngleTowards(&p.m_angle, home, 1600.0f * dt);
    }
    p.m_frame = 1 - p.m_frame;
}

void LegacyRule205(ParticleManager& manager, Particle& p, float dt)
{
    // A negative frame means waiting. Subtracting the velocity step offsets the shared motion and
    // holds the particle in place while its velocity is kept for later.
    if (p.m_frame < 0) {
        p.m_x -= dt * p.m_vx;
        p.m_y -= dt * p.m_vy;
        if (p.m_life <= 0.0f) {
            // Flipping the sign ends the wait and leaves the frame number itself. The quarter
            // second that follows shrinks the size by about 0.2.
            p.m_frame = -p.m_frame;
            p.m_life = 0.25f;
            if (p.m_type == 205)
                manager.PlayEffectSound(p.m_x, p.m_y, "audio/slap.wav");
        }
        return;
    }
    p.m_scale = std::max(p.m_scale - 0.8f * dt, 0.0f);
}

void LegacyRule213(Particle& p, float dt)
{
    // m_scale is a start delay in seconds. Life is topped up by dt meanwhile, so the wait does not
    // use it up.
    if (p.m_scale > 0.0f) {
        p.m_scale -= dt;
        p.m_life += dt;
        return;
    }
    // Fades in while more than a second is left and fades out during the last one.
    p.m_alpha += (p.m_life > 1.0f ? 1.0f : -1.0f) * dt;
    p.m_alpha = std::min(p.m_alpha, 1.0f);
    p.m_vy += 150.0f * dt;
    LegacyDamp(p.m_vx, 100.0f, dt);
    // Only while falling does it turn towards straight down, and the faster it falls, the quicker
    // it turns.
    if (p.m_vy > 0.0f)
        TurnAngleTowards(&p.m_angle, 90.0f, 1.5f * dt * p.m_vy);
}

void LegacyRule20(Particle& p, float dt)
{
    // m_frame is a start delay in milliseconds: a dt of 0.016 takes off 16. Adding dt to the life
    // keeps the full lifetime for after the wait.
    if (p.m_frame > 0) {
        p.m_frame -= TruncateToInt(1000.0f * dt);
        p.m_life += dt;
        return;
    }
    LegacyDamp(p.m_vx, 10.0f, dt);
    LegacyDamp(p.m_vy, 10.0f, dt);
    if (p.m_life > 0.5f) {
        p.m_scale = std::min(p.m_scale + dt, 1.0f);
        p.m_alpha += 2.0f * dt;
    } else {
        p.m_scale -= dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        p.m_alpha -= dt;
    }
    LegacySpin(p, 180.0f, dt);
}

void LegacyRule245(ParticleManager& manager, Particle& p, float dt)
{
    if (p.m_life >= 1.5f) {
        p.m_scale += 0.15f * dt;
        return;
    }
    p.m_scale -= 0.15f * dt;
    p.m_vx = 0.1f * p.m_alpha * SinPulse(300, manager.GetClock().GetSystemTick());
    p.m_vy = (p.m_angle < 0.0f || p.m_angle > 180.0f ? -0.1f : 0.1f) * p.m_alpha;
}

void LegacyRule254(Particle& p)
{
    // Distance from mid-life, scaled to 0..1. Life 1 gives size 3 and alpha 0; life 0.5 gives size
    // 0 and alpha 255; life 0 gives size 1 and alpha 51. Opacity is on a 0..255 scale here, unlike
    // in most rules.
    const float t = 2.0f * std::fabs(p.m_life - 0.5f);
    const bool early = p.m_life > 0.5f;
    p.m_scale = early ? 3.0f * t : t;
    p.m_alpha = early ? 255.0f * (1.0f - t) : 255.0f * (0.2f + 0.8f * (1.0f - t));
}

void LegacyRule374(Particle& p)
{
    const float life = p.m_life;
    // Alternates between large and small every 0.1 seconds.
    const bool big = life <= 0.1f || (life > 0.2f && life <= 0.3f) || (life > 0.4f && life <= 0.5f);
    p.m_scale = big ? 0.8f : 0.4f;
    if (life >= 0.4f) {
        p.m_x = p.m_originX;
        p.m_y = p.m_originY;
    } else if (life >= 0.2f) {
        p.m_x = p.m_originX + 8.0f;
        p.m_y = p.m_originY - 8.0f;
    } else {
        p.m_x = p.m_originX;
    }
}

void LegacyRule376(Particle& p)
{
    p.m_x = p.m_originX;
    p.m_y = p.m_originY;
    // Over a life of 0.8 seconds: fades in from 0.2 to 1 while shrinking from 1 to 0.55 until 0.6
    // is left, holds until 0.2, then fades to zero. At a life of 0.7 u is 0.5, alpha 0.6 and scale
    // 0.775.
    if (p.m_life > 0.6f) {
        const float u = 1.0f - (p.m_life - 0.6f) / 0.2f;
        p.m_alpha = 0.2f + 0.8f * u;
        p.m_scale = 1.0f - 0.45f * u;
    } else if (p.m_life > 0.2f) {
        p.m_alpha = 1.0f;
        p.m_scale = 0.55f;
    } else {
        p.m_alpha = 1.0f - (0.2f - p.m_life) / 0.2f;
    }
}

void LegacyRule186(ParticleManager& manager, Particle& p, float dt)
{
    // One sine period per second of life: a life of 0.25 gives the peak size of 64, and 0.5 gives
    // zero. Opacity follows the same wave but is held at 0.01 or more.
    const float wave = std::sin(2.0f * 3.1415927f * p.m_life);
    p.m_scale = 64.0f * wave;
    p.m_alpha = std::max(wave, 0.01f);
    if (p.m_vx > 0.0f) {
        LegacySpin(p, 720.0f, dt);
        LegacyWrapUp(p);
    } else {
        LegacySpin(p, -720.0f, dt);
        LegacyWrapDown(p);
    }
    if (p.m_life <= 0.0f) {
        LegacySpawner spawner(manager, p);
        spawner.Spawn(97, p.m_x, p.m_y, 0.0f, 440.0f);
    }
}

void LegacyRule143(ParticleManager& manager, Particle& p, float dt)
{
    p.m_angle += 720.0f * dt;
    if (p.m_life > 0.0f)
        return;
    // Freed before the spawns, so that one of the three pieces may take this very slot. Doing it
    // afterwards could wipe that piece.
    LegacyFrees(p);
    const Particle bit = p;
    LegacySpawner spawner(manager, p);
    for (int32_t i = 0; i < 3; ++i) {
        float angle = 0.0f;
        // Two pieces go upwards, within 80 degrees of straight up and so between 190 and 350; the
        // third may go in any direction.
        if (i < 2) {
            angle = 270.0f + LegacyRuleRnd(-80.0f, 80.0f);
            if (angle >= 360.0f)
                angle -= 360.0f;
        } else {
            angle = LegacyRuleRnd(0.0f, 360.0f);
        }
        spawner.Spawn(81, bit.m_x, bit.m_y, angle, 1.0f);
    }
}

// Declared ahead because the dispatcher below calls it. The definition sits in a second unnamed
// namespace block, which in one source file is the same namespace, so the two match.
void LegacyRuleMovesSpinsFades(ParticleManager& manager, Particle& p, float dt);

}  // namespace

// Entry point for one particle and one time step. The type selects a single case here, and types
// not listed go to LegacyRuleMovesSpinsFades, where an unknown type does nothing. A type listed in
// this switch never reaches the second one. Rules may end, free, convert or even lose the record
// to a new effect, so callers should not assume that `p` still holds the same type afterwards.
void ApplyLegacyUpdateRule(ParticleManager& manager, Particle& p, float dt)
{
    switch (p.m_type) {
    // Bound to avatars and the world.
    case 13: LegacyRule13(manager, p, dt); break;
    case 14:
    case 17:
    case 220:
    case 271:
    case 390: LegacyRule14(manager, p, dt); break;
    case 33: {
        const ParticleTileView tile = manager.GetWorld().GetTileAtPixel({p.m_x, p.m_y});
        // Ending does not skip the motion: the bubble still takes its normal step in the update in
        // which it leaves the water.
        if (!tile.exists || (tile.flags & kTileFlagBubbleWater) == 0)
            LegacyEnds(p);
        LegacyRule8(p, dt);
        break;
    }
    case 54: LegacyRule54(manager, p, dt); break;
    case 83: LegacyRuleHeadRider(manager, p, dt); break;
    case 91:
    case 324:
    case 361:
    case 365: LegacyRuleSwing(manager, p, dt, false); break;
    case 366: LegacyRuleSwing(manager, p, dt, true); break;
    case 95:
    case 152: LegacyRule95(manager, p, dt); break;
    case 126: LegacyRule126(manager, p, dt); break;
    case 132:
    case 148: LegacyRuleBadge(manager, p, dt); break;
    case 207: LegacyRule207(manager, p); break;
    case 222: LegacyRule222(manager, p); break;
    case 226:
    case 329: LegacyRule226(manager, p); break;
    case 235:
        p.m_vy -= 50.0f * dt;
        p.m_scale += 1.5f * dt;
        p.m_alpha -= dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        LegacySpin(p, 360.0f, dt);
        LegacyTouchAvatarAt(manager, p);
        break;
    case 379:
        // The particle's own rule runs first and the owner's movement is added after it; both
        // apply even in the update that frees the record.
        LegacyRule379(p, dt);
        LegacyFollowOwner(manager, p);
        break;
    case 380:
        // Only the fade waits for the delay. The particle follows its owner from the start.
        if (LegacyStartDelayPassed(manager, p))
            p.m_alpha -= 5.0f * dt;
        LegacyFollowOwner(manager, p);
        break;
    case 381:
        if (LegacyStartDelayPassed(manager, p))
            LegacyRule379(p, dt);
        LegacyFollowOwner(manager, p);
        break;
    case 191:
    case 208:
    case 247: LegacyGlider(manager, p, dt); break;
    // Spawn, sound and transform.
    case 37:
    case 348:
    case 354: LegacyRocket(manager, p, dt); break;
    case 73:
    case 92:
    case 227: LegacyShell(manager, p, dt); break;
    case 72:
    case 86: LegacyChainedSpark(manager, p, dt); break;
    case 84:
    case 164:
    case 166:
    case 339: LegacyHomingShot(manager, p, dt); break;
    case 50:
    case 96:
    case 135:
    case 269:
    case 286:
    case 287:
    case 182:
    case 196:
    case 201:
    case 385: LegacyTrail(manager, p, dt); break;
    case 71:
        // Sets the same record up again as type 35, so no slot is needed. Being a different type
        // from then on, it cannot get here twice.
        if (p.m_life < 0.2f)
            p.Setup(manager, 35, p.m_x, p.m_y, LegacyRuleRnd(0.0f, 360.0f), 0.0f, 0.0f, 0);
        break;
    case 323:
        if (p.m_life < 0.2f)
            p.Setup(manager, 324, p.m_x, p.m_y, 0.0f, 1.5f, 0.0f, 0);
        break;
    case 89:
        p.m_scale += 5.0f * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
        if (p.m_life < 0.2f) {
            // Marked as ended before the spawn, for the same reason as in LegacyRocket: the new
            // effect may land in this record.
            LegacyEnds(p);
            const float angle = LegacyRuleRnd(0.0f, 360.0f);
            LegacySpawner spawner(manager, p);
            spawner.Spawn(87, p.m_x, p.m_y, angle, 30.0f);
        }
        break;
    case 105:
        LegacySpin(p, 720.0f, dt);
        p.m_scale += 2.0f * dt;
        if (p.m_life <= 0.0f) {
            LegacySpawner spawner(manager, p);
            spawner.Spawn(3, p.m_x, p.m_y, 0.0f, 1.0f);
        }
        break;
    case 143: LegacyRule143(manager, p, dt); break;
    case 186: LegacyRule186(manager, p, dt); break;
    case 137:
        if (p.m_life <= 0.0f)
            LegacyBecomeSplat(manager, p, 141, 0.5f, 0.0f);
        break;
    case 155:
    case 156:
    case 187:
    case 188:
        if (p.m_type == 156 || p.m_type == 188)
            p.m_frame = 1;
        // The type is looked up before the conversion, and a zero skips it, so types 187 and 188
        // keep their type and simply run out.
        if (p.m_life <= 0.0f && LegacySplatTypeOf(p.m_type) != 0)
            LegacyBecomeSplat(manager, p, LegacySplatTypeOf(p.m_type), 1.0f, 20.0f);
        break;
    case 260:
    case 290:
    case 299:
    case 304:
        if (p.m_life <= 0.0f)
            LegacyBecomeSplat(manager, p, LegacySplatTypeOf(p.m_type), 1.0f, 20.0f);
        break;
    case 144:
    case 145:
    case 146:
    case 147:
    case 190:
    case 200:
    case 209:
    case 217:
    case 241:
    case 244: LegacyBouncingBit(manager, p, dt); break;
    default: LegacyRuleMovesSpinsFades(manager, p, dt); break;
    }
}

namespace {

// The types that only move, spin and fade.
void LegacyRuleMovesSpinsFades(ParticleManager& manager, Particle& p, float dt)
{
    switch (p.m_type) {
    case 1:
    case 273:
        LegacySpin(p, 360.0f, dt);
        LegacyWrapUp(p);
        // Plays frames 0 to 8 over half a second: life 0.5 gives 0, 0.25 gives 4 and 0 gives 8.
        p.m_frame = 8 - TruncateToInt(16.0f * p.m_life);
        break;
    case 2:
        LegacySpin(p, -720.0f, dt);
        LegacyWrapDown(p);
        p.m_alpha += 2.0f * dt * p.m_scale;
        break;
    case 3:
    case 338:
        p.m_scale -= 0.1f * dt;
        p.m_alpha += dt;
        // m_alpha cycles between 0 and 0.5 twice a second and works as a repeating phase.
        if (p.m_alpha > 0.5f)
            p.m_alpha -= 0.5f;
        break;
    case 4:
        p.m_vy += 50.0f * dt;
        p.m_scale -= dt;
        break;
    case 5:
    case 22:
    case 23:
        p.m_scale -= dt / 3.0f;
        LegacySpin(p, p.m_alpha, dt);
        LegacyWrapBoth(p);
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 6:
        if (p.m_life >= 0.1f)
            p.m_scale = 1.0f;
        else
            p.m_scale -= 5.0f * dt;
        p.m_alpha += 5.0f * dt;
        break;
    case 7:
        // m_scale is the turn rate, and a new velocity is taken from the angle each time, so the
        // path curves at a constant speed of 60.
        LegacySpin(p, p.m_scale, dt);
        LegacyWrapBoth(p);
        LegacyVelocityAlongAngle(p, 60.0f);
        LegacyRule12(p, dt);
        break;
    case 8: LegacyRule8(p, dt); break;
    case 9:
        LegacySpin(p, -720.0f, dt);
        LegacyWrapDown(p);
        p.m_alpha -= dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        // Proportional drag: with a dt of 0.02 each call keeps 98 percent of the speed.
        p.m_vx *= 1.0f - dt;
        p.m_vy *= 1.0f - dt;
        break;
    case 10:
    case 52:
    case 61:
    case 63:
    case 103:
    case 109:
    case 110:
    case 129:
    case 131:
    case 139:
    case 229:
    case 246:
    case 248:
    case 251:
    case 283:
    case 298:
    case 303:
    case 306:
    case 310:
    case 311:
    case 312:
    case 313:
    case 327:
    case 330:
    case 363:
    case 387: p.m_alpha -= 5.0f * dt; break;
    case 11:
    case 140:
    case 249:
    case 252:
    case 284:
    case 307:
    case 328:
    case 331:
    case 364:
        p.m_angle += 360.0f * dt;
        p.m_scale -= 6.0f * dt;
        if (p.m_scale < 0.0f)
            LegacyFrees(p);
        break;
    case 12:
    case 60: LegacyRule12(p, dt); break;
    case 16:
    case 265: p.m_scale -= 10.0f * dt; break;
    case 18:
    case 102:
    case 107:
    case 332: LegacyRule18(p, dt); break;
    case 19:
    case 169:
    case 212:
    case 276:
        p.m_scale -= 2.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 20: LegacyRule20(p, dt); break;
    case 24:
    case 389:
        LegacyDamp(p.m_vx, 10.0f, dt);
        LegacyDamp(p.m_vy, 10.0f, dt);
        p.m_vy += 60.0f * dt;
        p.m_scale += LegacyRuleRnd(-100.0f, 100.0f);
        LegacySpin(p, p.m_scale, dt);
        LegacyFullWrapBoth(p);
        p.m_alpha -= 0.5f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 25:
        p.m_scale -= 2.0f * dt;
        p.m_alpha -= 2.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 26:
        p.m_alpha -= 2.0f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        p.m_vy += 100.0f * dt;
        break;
    case 27:
        p.m_alpha -= 0.25f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        p.m_vy += 200.0f * dt;
        break;
    case 28:
    case 116: {
        p.m_alpha -= 0.5f * dt;
        if (p.m_alpha < 0.2f)
            LegacyEnds(p);
        p.m_y += dt * p.m_vy;
        LegacySpin(p, p.m_scale, dt);
        p.m_scale += 360.0f * dt;
        LegacyFullWrapUp(p);
        // A spiral whose radius follows opacity. Type 28 widens as it fades, from 0 at alpha 1 to
        // 16 at 0.2; type 116 narrows from 16 to 3.2.
        const float radius = p.m_type == 28 ? 20.0f * (1.0f - p.m_alpha) : 16.0f * p.m_alpha;
        // m_vx holds the centre of the spiral and is not a speed for these types, so it must not
        // be damped or accelerated.
        p.m_x = p.m_vx + radius * std::cos(p.m_angle * kRuleDegToRad);
        break;
    }
    case 30:
    case 264:
        // Until the last quarter second nothing changes here. Then the particle stops, changes
        // frame and fades from 1 to 0 while its angle is drawn anew on each call.
        if (p.m_life > 0.25f)
            break;
        p.m_vx = 0.0f;
        p.m_vy = 0.0f;
        p.m_frame = 1;
        p.m_alpha -= 4.0f * dt;
        p.m_angle = LegacyRuleRnd(0.0f, 360.0f);
        break;
    case 31:
    case 318:
    case 319:
    case 320:
    case 321: LegacyRule31(p, dt); break;
    case 32:
    case 98:
        p.m_scale = std::max(p.m_scale - dt, 0.0f);
        p.m_alpha += dt;
        break;
    case 35:
    case 167:
    case 233:
    case 280:
    case 293:
    case 295:
        p.m_vy += 120.0f * dt;
        LegacyHeading(p);
        break;
    case 41:
    case 352:
        // The heading is taken before gravity and braking, so it shows the velocity the particle
        // had on entering this step.
        LegacyHeading(p);
        p.m_vy += 80.0f * dt;
        LegacyDamp(p.m_vx, 50.0f, dt);
        LegacyDamp(p.m_vy, 50.0f, dt);
        p.m_alpha -= 0.5f * dt;
        p.m_scale = std::max(p.m_scale - 0.5f * dt, 0.0f);
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 42:
    case 45:
    case 195:
    case 225:
    case 288:
        if (p.m_life >= (p.m_type == 288 ? 0.1f : 5.0f))
            break;
        p.m_alpha -= dt / 5.0f;
        p.m_scale -= dt / 10.0f;
        if (p.m_scale <= 0.0f || p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 43:
    case 55:
    case 94:
    case 237:
    case 242:
    case 243:
    case 259:
    case 275:
    case 334:
    case 335:
    case 336:
    case 337:
    case 386: LegacyRule43(p, dt); break;
    case 47:
        // m_alpha is the direction of travel and m_scale the speed. The frame decides which way
        // the path curves, and the drawn angle rolls with the sideways speed.
        p.m_alpha += (p.m_frame == 1 ? 100.0f : -100.0f) * dt;
        p.m_alpha = LegacyFullWrap(p.m_alpha);
        p.m_vx = p.m_scale * std::cos(p.m_alpha * kRuleDegToRad);
        p.m_vy = p.m_scale * std::sin(p.m_alpha * kRuleDegToRad);
        p.m_angle += 8.0f * dt * p.m_vx;
        break;
    case 49:
    case 262:
        p.m_scale += 8.0f * dt;
        // A negative m_scale acts as a start delay: -8 means one second in which opacity is left
        // alone. From 0 to 5 it fades in, and from 5 on it fades out.
        if (p.m_scale > 0.0f && p.m_scale < 5.0f) {
            p.m_alpha = std::min(p.m_alpha + 2.0f * dt, 1.0f);
        } else if (p.m_scale >= 5.0f) {
            p.m_alpha -= 2.0f * dt;
            if (p.m_alpha < 0.0f)
                LegacyEnds(p);
        }
        break;
    case 51:
        LegacyDamp(p.m_vx, 50.0f, dt);
        p.m_vy -= 100.0f * dt;
        TurnAngleTowards(&p.m_angle, 0.0f, 50.0f * dt);
        p.m_scale += 2.0f * dt;
        // Keeps the fraction only, for either sign: 1.3 becomes 0.3 and -0.2 becomes 0.8. The
        // value is a cycling phase, so it does not end the particle.
        if (p.m_scale < 0.0f || p.m_scale >= 1.0f)
            p.m_scale -= std::floor(p.m_scale);
        p.m_alpha -= 0.2f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 53:
    case 62:
        LegacySpin(p, 720.0f, dt);
        p.m_scale -= 2.0f * dt;
        p.m_alpha -= dt;
        p.m_vy += 60.0f * dt;
        if (p.m_scale < 0.0f || p.m_alpha < 0.0f)
            LegacyFrees(p);
        break;
    case 56:
        LegacySpin(p, p.m_alpha, dt);
        p.m_alpha += dt * LegacyRuleRnd(-100.0f, 100.0f);
        p.m_alpha = std::clamp(p.m_alpha, -360.0f, 360.0f);
        p.m_scale += (p.m_life > 1.0f ? 3.0f : -3.0f) * dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        break;
    case 57:
    case 142:
    case 301:
    case 367:
        LegacySpin(p, 720.0f, dt);
        LegacyRule43(p, dt);
        break;
    case 58:
        p.m_scale -= 3.0f * dt;
        p.m_alpha -= 1.5f * dt;
        if (p.m_alpha < 0.0f || p.m_scale < 0.0f)
            LegacyEnds(p);
        break;
    case 59: {
        p.m_scale -= 0.25f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        p.m_alpha = std::min(p.m_alpha + dt, 1.0f);
        LegacySpin(p, 180.0f, dt);
        const float dvx = LegacyRuleRnd(-20.0f * dt, 20.0f * dt);
        p.m_vx += dvx;
        const float dvy = LegacyRuleRnd(-6.0f * dt, 12.0f * dt);
        p.m_vy += dvy;
        break;
    }
    case 64:
        if (p.m_vx > 0.0f) {
            LegacySpin(p, 720.0f, dt);
            LegacyWrapUp(p);
        } else {
            LegacySpin(p, -720.0f, dt);
            LegacyWrapDown(p);
        }
        break;
    case 65:
        LegacySpin(p, p.m_alpha, dt);
        p.m_scale -= dt;
        p.m_vy += 60.0f * dt;
        break;
    case 68:
        LegacySpin(p, 720.0f, dt);
        LegacyRule347(p, dt);
        break;
    case 69: p.m_alpha += 4.0f * dt; break;
    case 70:
        p.m_alpha -= dt;
        LegacyDamp(p.m_vx, 1.0f, dt);
        LegacyDamp(p.m_vy, 1.0f, dt);
        break;
    case 74:
    case 75:
    case 76:
    case 224:
    case 263:
    case 370:
    case 371:
    case 388:
        p.m_scale -= dt;
        LegacySpin(p, 0.5f * p.m_alpha, dt);
        LegacyWrapBoth(p);
        break;
    case 77:
        if (p.m_life >= 0.5f)
            break;
        p.m_alpha -= 2.0f * dt;
        if (p.m_scale <= 0.0f || p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 78:
        LegacySpin(p, p.m_alpha, dt);
        LegacyWrapBoth(p);
        p.m_scale -= dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        LegacyDamp(p.m_vx, 20.0f, dt);
        LegacyDamp(p.m_vy, 20.0f, dt);
        break;
    case 79:
        p.m_scale -= 0.5f * dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        break;
    case 80:
        LegacySpin(p, 360.0f, dt);
        p.m_scale -= 2.0f * dt;
        p.m_alpha -= 0.5f * dt;
        if (p.m_scale <= 0.0f || p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 81:
        LegacySpin(p, 720.0f, dt);
        p.m_vy += 160.0f * dt;
        break;
    case 82:
    case 268:
    case 369: LegacyRule82(p, dt, 100.0f); break;
    case 238:
    case 253: LegacyRule82(p, dt, 100.0f * p.m_alpha); break;
    case 85:
        LegacySpin(p, 360.0f, dt);
        LegacyWrapUp(p);
        p.m_frame = 8 - TruncateToInt(8.0f * p.m_life);
        p.m_alpha -= 0.5f * dt;
        p.m_scale += 0.5f * dt;
        break;
    case 87:
        p.m_scale -= 2.0f * dt;
        p.m_alpha -= 2.5f * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
        break;
    case 88:
        p.m_scale -= dt;
        p.m_alpha += 2.0f * dt;
        break;
    case 93:
    case 256:
        p.m_scale -= dt;
        p.m_alpha -= 1.5f * dt;
        if (p.m_alpha < 0.0f || p.m_scale < 0.0f)
            LegacyEnds(p);
        break;
    case 99:
    case 309:
        // Frame 0 brakes until less than a second is left; frame 1 then rises and shrinks away.
        if (p.m_frame == 0) {
            LegacyDamp(p.m_vx, 150.0f, dt);
            LegacyDamp(p.m_vy, 150.0f, dt);
            if (p.m_life < 1.0f)
                p.m_frame = 1;
            p.m_alpha -= dt;
        } else {
            p.m_vy -= 150.0f * dt;
            p.m_scale -= dt;
            p.m_alpha -= 0.5f * dt;
        }
        break;
    case 100:
        p.m_frame = RandomInt(2);
        p.m_scale -= dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 101:
        p.m_scale -= dt;
        p.m_alpha -= 2.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 104:
    case 236:
    case 257: p.m_scale -= 2.0f * dt; break;
    case 106:
        p.m_vy -= 40.0f * dt;
        p.m_scale = std::min(p.m_life, 0.7f);
        break;
    case 108:
        // Frame 0 grows at 10 per second up to exactly 2, then frame 1 shrinks at 1 per second,
        // which takes two seconds.
        if (p.m_frame == 0) {
            p.m_scale += 10.0f * dt;
            if (p.m_scale >= 2.0f) {
                p.m_scale = 2.0f;
                p.m_frame = 1;
            }
        } else {
            p.m_scale -= dt;
            if (p.m_scale <= 0.0f)
                LegacyEnds(p);
        }
        LegacySpin(p, 720.0f, dt);
        break;
    case 111:
    case 302: {
        if (p.m_life > 0.5f) {
            if (p.m_scale < 1.0f)
                p.m_scale = std::min(p.m_scale + 2.0f * dt, 1.0f);
        } else {
            p.m_scale -= 2.0f * dt;
        }
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        const float dvx = LegacyRuleRnd(-10.0f, 10.0f);
        p.m_vx += dt * dvx;
        const float dvy = LegacyRuleRnd(-10.0f, 10.0f);
        p.m_vy += dt * dvy;
        break;
    }
    case 112:
    case 113:
    case 202: LegacyRule112(p, dt, 2.0f); break;
    case 391:
    case 392:
    case 393: LegacyRule112(p, dt, 1.5f); break;
    case 114:
        p.m_scale += 2.0f * dt;
        p.m_alpha -= 0.5f * dt;
        break;
    case 115:
    case 128:
        p.m_scale -= 5.0f * dt;
        if (p.m_life < 0.5f) {
            // Size now equals the remaining life, overriding the shrink above.
            p.m_scale = p.m_life;
            // The frame works as a once-only mark: the random direction is chosen on the first
            // call in this phase and kept after that.
            if (p.m_frame == 0) {
                p.m_frame = 1;
                p.m_angle = LegacyRuleRnd(0.0f, 360.0f);
                LegacyVelocityAlongAngle(p, 60.0f);
            }
        }
        break;
    case 117:
    case 118: {
        const bool quick = p.m_param == 1;
        // m_alpha is the target size. At 2 or 0.5 per second, shrinking from size 1 takes 0.5 or 2
        // seconds, which are the two life limits tested below.
        MoveTowards(&p.m_scale, p.m_alpha, (quick ? 2.0f : 0.5f) * dt);
        const float spin = quick ? 720.0f : 360.0f;
        if (p.m_life > (quick ? 0.5f : 2.0f)) {
            if (p.m_alpha > p.m_scale) {
                LegacySpin(p, spin, dt);
            } else {
                LegacyDamp(p.m_vx, 200.0f, dt);
                LegacyDamp(p.m_vy, 200.0f, dt);
            }
        } else {
            LegacySpin(p, -spin, dt);
            // The new target takes effect on the next call, since the size has already been moved
            // in this one. From then on it shrinks while spinning backwards.
            p.m_alpha = 0.0f;
            if (p.m_scale <= 0.0f)
                LegacyEnds(p);
        }
        LegacyWrapBoth(p);
        break;
    }
    case 120:
        p.m_scale -= 2.0f * dt;
        LegacySpin(p, 360.0f, dt);
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 121:
    case 123:
    case 266: LegacyRule121(p, dt); break;
    case 122:
        p.m_scale = std::min(p.m_scale + 2.0f * dt, 1.0f);
        LegacyRule121(p, dt);
        break;
    case 124:
        p.m_vy += 120.0f * dt;
        LegacySpin(p, p.m_alpha, dt);
        p.m_scale -= dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        break;
    case 127: LegacyRule127(p, dt); break;
    case 130:
        p.m_alpha -= 0.25f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        p.m_vy += 200.0f * dt;
        LegacySpin(p, p.m_scale, dt);
        LegacyWrapBoth(p);
        break;
    case 134:
        p.m_scale += 16.0f * dt;
        p.m_alpha -= 4.0f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 138:
        p.m_scale -= 3.0f * dt;
        LegacySpin(p, 720.0f, dt);
        if (p.m_scale < 0.0f)
            LegacyFrees(p);
        break;
    case 141:
    case 157:
    case 261:
    case 291:
    case 300:
    case 305:
        p.m_scale -= dt;
        p.m_alpha -= 2.0f * dt;
        if (p.m_scale <= 0.0f || p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 153: p.m_alpha -= dt; break;
    case 154:
    case 255:
        p.m_scale += 2.0f * dt;
        p.m_alpha -= 2.0f * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        break;
    case 158:
    case 203:
    case 218:
    case 344:
    case 362:
    case 373: LegacyRule158(p, dt); break;
    case 159:
        LegacySpin(p, p.m_vx >= 0.0f ? 720.0f : -720.0f, dt);
        LegacyWrapDown(p);
        LegacyWrapUp(p);
        break;
    case 163: LegacyRule163(p, dt); break;
    case 165:
        p.m_scale = std::min(p.m_scale + 2.0f * dt, 0.5f);
        // Fades in while more than 0.2 seconds are left and out after that. The zero test precedes
        // the upper limit, and both apply to the new value.
        p.m_alpha += (p.m_life <= 0.2f ? -3.0f : 3.0f) * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
        p.m_alpha = std::min(p.m_alpha, 1.0f);
        break;
    case 171:
    case 172:
    case 173:
        if (p.m_life < 1.0f)
            p.m_alpha -= dt;
        p.m_vy += 50.0f * dt;
        break;
    case 175:
    case 234:
        p.m_scale -= dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 176:
        p.m_scale += 720.0f * dt;
        if (p.m_scale >= 360.0f)
            p.m_scale -= 360.0f;
        break;
    case 177:
    case 178: LegacyRule177(p, dt); break;
    case 179:
        // Slides to the stored height at 100 per second and fades at both ends of its life. Unlike
        // LegacyFadeEnvelope it leaves opacity alone in between.
        MoveTowards(&p.m_y, p.m_originY, 100.0f * dt);
        if (p.m_life > 0.75f) {
            p.m_alpha = std::min(p.m_alpha + 4.0f * dt, 1.0f);
        } else if (p.m_life < 0.25f) {
            p.m_alpha -= 4.0f * dt;
            if (p.m_alpha < 0.0f)
                LegacyEnds(p);
        }
        break;
    case 180:
    case 230: LegacyFadeEnvelope(p, dt); break;
    case 181:
        p.m_alpha = std::min(p.m_alpha + 2.0f * dt, 1.0f);
        LegacyRule127(p, dt);
        break;
    case 183:
        p.m_scale -= 3.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 184: LegacySpin(p, 720.0f, dt); break;
    case 185:
        p.m_scale += dt;
        // A long frame may change the frame several times: 0.25 gathered gives two changes and
        // leaves 0.05.
        while (p.m_scale >= 0.1f) {
            p.m_frame = 1 - p.m_frame;
            p.m_scale -= 0.1f;
        }
        p.m_alpha += (p.m_life <= 0.25f ? -4.0f : 4.0f) * dt;
        if (p.m_alpha <= 0.0f)
            LegacyEnds(p);
        p.m_alpha = std::min(p.m_alpha, 1.0f);
        break;
    case 189:
    case 211:
        LegacySpin(p, 180.0f, dt);
        p.m_frame = RandomInt(2);
        break;
    case 192:
        p.m_alpha -= 2.0f * dt;
        if (p.m_alpha < 0.0f)
            LegacyEnds(p);
        break;
    case 193:
    case 239: p.m_alpha = std::min(p.m_alpha + 2.0f * dt, 1.0f); break;
    case 194: LegacyRule194(p, dt, 5.0f); break;
    case 240: LegacyRule194(p, dt, 23.4f); break;
    case 197: LegacyRule197(p, dt); break;
    case 198:
        p.m_scale += 10.0f * dt;
        p.m_alpha -= 0.5f * dt;
        if (p.m_alpha < 0.01f)
            LegacyEnds(p);
        break;
    case 199:
        p.m_scale += (p.m_life <= 0.5f ? -1.0f : 1.0f) * dt;
        if (p.m_scale < 0.0f)
            LegacyEnds(p);
        p.m_scale = std::min(p.m_scale, 1.0f);
        break;
    case 205:
    case 340:
    case 342: LegacyRule205(manager, p, dt); break;
    case 206:
        // Rolls with its sideways speed: moving right at 36 turns it 360 degrees per second.
        p.m_angle += 10.0f * dt * p.m_vx;
        LegacyWrapBoth(p);
        p.m_scale -= 0.5f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        p.m_vy += 100.0f * dt;
        break;
    case 210:
        p.m_vy += 150.0f * dt;
        LegacySpin(p, p.m_alpha, dt);
        p.m_scale -= 2.0f * dt;
        break;
    case 213: LegacyRule213(p, dt); break;
    case 216: {
        p.m_scale -= 2.0f * dt;
        const float dvx = LegacyRuleRnd(-30.0f * dt, 30.0f * dt);
        p.m_vx += dvx;
        break;
    }
    case 219:
        p.m_vy += 300.0f * dt;
        LegacyDamp(p.m_vx, 30.0f, dt);
        LegacyHeading(p);
        break;
    case 223:
        LegacySpin(p, -720.0f, dt);
        p.m_scale += (p.m_life <= 0.25f ? -3.0f : 3.0f) * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        LegacyWrapDown(p);
        break;
    case 231:
    case 258:
    case 272:
    case 274:
    case 325:
        p.m_scale = std::max(p.m_scale - dt / 0.75f, 0.0f);
        p.m_alpha += dt / 0.75f;
        break;
    case 245:
    case 394: LegacyRule245(manager, p, dt); break;
    case 254: LegacyRule254(p); break;
    case 267:
        if (p.m_life <= 0.1f)
            p.m_scale -= 2.0f * dt;
        if (p.m_scale <= 0.0f)
            LegacyEnds(p);
        break;
    case 282:
        LegacySpin(p, -720.0f, dt);
        LegacyWrapDown(p);
        break;
    case 314:
    case 315:
    case 316:
    case 317:
        p.m_scale -= 2.5f * dt;
        if (p.m_scale < 0.0f)
            LegacyFrees(p);
        p.m_alpha = std::min(p.m_alpha + 6.0f * dt, 1.0f);
        // Life is set back on each call, so ageing does not decide the end; the size does, after
        // 0.4 seconds when it starts at 1.
        p.m_life = 0.3f;
        break;
    case 333: p.m_alpha -= 2.0f * dt; break;
    case 345:
    case 346: p.m_scale += 1.5f * dt; break;
    case 347: LegacyRule347(p, dt); break;
    case 353:
        p.m_scale += 0.5f * dt;
        p.m_alpha -= 0.5f * dt;
        break;
    case 360:
        if (p.m_life >= 0.2f)
            break;
        p.m_scale -= 3.0f * dt;
        p.m_alpha -= 1.5f * dt;
        // Ends in the first update with less than 0.2 seconds left, so the shrink and fade above
        // are applied once.
        LegacyEnds(p);
        break;
    case 374: LegacyRule374(p); break;
    case 375:
    case 377:
    case 378:
        // Puts the particle back on its origin on each call, so velocity has no lasting effect.
        p.m_x = p.m_originX;
        p.m_y = p.m_originY;
        break;
    case 376: LegacyRule376(p); break;
    case 382:
        // A new variant is drawn on each update, which makes the particle flicker between looks
        // while LegacyRule18 moves it.
        p.m_variant = static_cast<float>(RandomRangeInt(0, 2));
        LegacyRule18(p, dt);
        break;
    case 383:
        p.m_variant = static_cast<float>(RandomRangeInt(0, 2));
        LegacyRule31(p, dt);
        break;
    case 384:
        LegacySpin(p, -360.0f, dt);
        LegacyWrapDown(p);
        // Opacity follows life directly: 1 with half a second left, 0.5 with a quarter second
        // left.
        p.m_alpha = 2.0f * p.m_life;
        p.m_x += p.m_vx;
        p.m_y += p.m_vy;
        break;
    default: break;
    }
}

}  // namespace
