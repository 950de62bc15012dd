// The movement kinds of pets: how each kind moves around its owner in one movement tick. The
// trail point is the oldest trail entry, which lags the owner by 19 ticks; see PetRenderData.h.
#include "avatar/PetRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarGeometry.h"
#include "avatar/NetAvatar.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPetPi = 3.14159265f;

// Which step a movement kind runs in its tick.
enum class PetStep : uint8_t {
    None,
    FollowTrail,
    FreeFlight,
    RollAlongTrail,
    HoverBehind,
    SitOnHead,
    SitAtHand,
    BuzzAround,
    PerchOnHead,
    Orbit,
    OrbitTwice,
    FollowWithSparkles,
    FlyWhileAirborne,
    KickBall,
    HopAlongTrail,
    HeldInHand,
    HoverBeside,
    TrailWithDust,
    FlutterPerch,
};

// One row per movement kind 0..37.
constexpr PetStep kPetSteps[38] = {
    PetStep::FollowTrail,        // 0
    PetStep::FreeFlight,         // 1
    PetStep::RollAlongTrail,     // 2
    PetStep::FreeFlight,         // 3
    PetStep::HoverBehind,        // 4
    PetStep::SitOnHead,          // 5
    PetStep::BuzzAround,         // 6
    PetStep::FollowTrail,        // 7
    PetStep::FollowTrail,        // 8
    PetStep::FreeFlight,         // 9
    PetStep::PerchOnHead,        // 10
    PetStep::Orbit,              // 11
    PetStep::FollowTrail,        // 12
    PetStep::RollAlongTrail,     // 13
    PetStep::FollowTrail,        // 14
    PetStep::FollowWithSparkles, // 15
    PetStep::FollowTrail,        // 16
    PetStep::FlyWhileAirborne,   // 17
    PetStep::KickBall,           // 18
    PetStep::FollowTrail,        // 19
    PetStep::FollowTrail,        // 20
    PetStep::FollowTrail,        // 21
    PetStep::FollowTrail,        // 22
    PetStep::FreeFlight,         // 23
    PetStep::FollowTrail,        // 24
    PetStep::FreeFlight,         // 25
    PetStep::FollowTrail,        // 26
    PetStep::FreeFlight,         // 27
    PetStep::HopAlongTrail,      // 28
    PetStep::HopAlongTrail,      // 29
    PetStep::HoverBehind,        // 30
    PetStep::Orbit,              // 31
    PetStep::OrbitTwice,         // 32
    PetStep::HeldInHand,         // 33
    PetStep::HoverBeside,        // 34
    PetStep::SitAtHand,          // 35
    PetStep::TrailWithDust,      // 36
    PetStep::FlutterPerch,       // 37
};

float OwnerSpeed(const AvatarRenderData* owner) { return owner->m_velocity.Length(); }

CL_Vec2<float> TrailPoint(const PetTrailPoint& entry) { return {entry.x, entry.y}; }

void SpawnPetEffect(int32_t id, float x, float y, float angle, float value, float secondValue = 0, int32_t param = 0)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(id, x, y, angle, value, secondValue, param);
}

}  // namespace

// The FreeFlight and orbit cases clear recordsMove, and Update then leaves m_lastMove at zero for
// the tick. Several steps keep state of their own in m_effectTimer or m_turnTimer, so what a timer
// means depends on m_petType.
void PetRenderData::RunMovementTick(AvatarRenderData* owner, float dt, bool& recordsMove)
{
    // The 38-row table is indexed without a check here, so the caller must keep m_petType at 37 or
    // below, as Update does.
    switch (kPetSteps[m_petType]) {
    case PetStep::None: break;
    case PetStep::FollowTrail: MoveFollowTrail(owner, dt); break;
    case PetStep::FreeFlight:
        MoveFreeFlight(owner, dt);
        recordsMove = false;
        break;
    case PetStep::RollAlongTrail: MoveRollAlongTrail(owner, dt); break;
    case PetStep::HoverBehind: MoveHoverBehind(owner, dt); break;
    case PetStep::SitOnHead: MoveSitOnOwner(owner, dt, false); break;
    case PetStep::SitAtHand: MoveSitOnOwner(owner, dt, true); break;
    case PetStep::BuzzAround: MoveBuzzAround(owner, dt); break;
    case PetStep::PerchOnHead: MovePerchOnHead(owner, dt); break;
    case PetStep::Orbit:
        MoveOrbit(owner, dt, 90);
        recordsMove = false;
        break;
    // Two full orbit steps run with the same dt, so the position advances twice in the tick, with
    // a faster and then a slower turn.
    case PetStep::OrbitTwice:
        MoveOrbit(owner, dt, 180);
        MoveOrbit(owner, dt, 90);
        recordsMove = false;
        break;
    case PetStep::FollowWithSparkles:
        MoveFollowTrail(owner, dt);
        m_effectTimer += dt;
        if (m_effectTimer > 0.2f) {
            if (owner->m_pNetAvatar && !IsPetOwnerHidden(owner))
                SpawnPetEffect(127, 0, 0, 0, 0, 0, owner->m_pNetAvatar->m_netID);
            // Taking off a random part instead of clearing the timer spaces the effects 0.1 to 0.2
            // s apart: 0.21 minus 0.15 leaves 0.06, and 0.2 is passed again 0.14 s later. The cut
            // is made for a hidden owner too, so no backlog builds up.
            m_effectTimer -= RandomRangeFloat(0.1f, 0.2f);
        }
        break;
    // m_effectTimer is the flight time left. A tick with the owner off the ground sets it back to
    // 2, so the pet flies on for about 2 s after a landing and then returns to the trail.
    case PetStep::FlyWhileAirborne: {
        if (m_effectTimer > 0) {
            m_effectTimer -= dt;
            MoveFreeFlight(owner, dt);
        } else {
            const CL_Vec2<float> trail = TrailPoint(m_trail[0]);
            MoveTowards(&m_pos.x, trail.x, 350 * dt);
            MoveTowards(&m_pos.y, trail.y, 350 * dt);
            m_velocity = {};
            // Free flight can leave the pet far from the trail, so it glides back from up to 250
            // px instead of jumping at 60 as in MoveFollowTrail.
            if (m_pos.Distance(trail) > 250)
                m_pos = trail;
        }
        if (owner->m_pNetAvatar && !owner->m_pNetAvatar->IsOnGround())
            m_effectTimer = 2;
        // Spawns in the odd tenths of a second of m_animTime: 0.35 gives 3 and spawns, 0.42 gives
        // 4 and does not.
        if (owner->m_animState == 6 && static_cast<int32_t>(m_animTime / 0.1f) % 2 == 1)
            SpawnPetEffect(43, m_pos.x, m_pos.y, RandomRangeFloat(0, 360), 20);
        break;
    }
    case PetStep::KickBall: MoveKickBall(owner, dt); break;
    case PetStep::HopAlongTrail: MoveHopAlongTrail(owner, dt); break;
    case PetStep::HeldInHand:
        // HoldInHand settled m_altPose earlier in the same tick. m_effectTimer holds a host clock
        // value here, not a countdown: the tick that must pass before the next effect.
        if (m_altPose && m_idleTime > 7 && !IsPetOwnerHidden(owner)) {
            const auto now = static_cast<float>(GetAvatarHost().GetNowTick());
            if (now > m_effectTimer) {
                m_effectTimer = now + 2000;
                SpawnPetEffect(5, m_pos.x, m_pos.y - 16, m_facingLeft, 0);
            }
        }
        // The pet isn't placed in the hand directly. Update writes the hand point into the newest
        // trail entry, and the pet heads there once that entry has become the oldest.
        MoveFollowTrail(owner, dt);
        break;
    case PetStep::HoverBeside: MoveHoverBeside(owner, dt); break;
    case PetStep::TrailWithDust: MoveTrailWithDust(owner, dt); break;
    case PetStep::FlutterPerch: MoveFlutterPerch(owner, dt); break;
    }
}

// A running hold in m_turnTimer blocks the turn. Speeds from -5 to 5 keep the present facing, so a
// wobble around zero doesn't flip the pet.
void PetRenderData::TurnWithVelocity()
{
    if (m_turnTimer > 0)
        return;
    if (m_velocity.x > 5)
        m_facingLeft = 0;
    else if (m_velocity.x < -5)
        m_facingLeft = 1;
}

void PetRenderData::SteerToward(CL_Vec2<float> target, float rate) { SteerTowardBeyond(target, rate, 0); }

// Treats the axes separately and pushes only outside the slack: with target.x 100 and slack 32, x
// from 68 to 132 gets no push. The velocity isn't limited here; the callers clamp it afterwards.
void PetRenderData::SteerTowardBeyond(CL_Vec2<float> target, float rate, float slack)
{
    const CL_Vec2<float> p = m_pos;
    if (p.x < target.x - slack)
        m_velocity.x += rate;
    if (p.y < target.y - slack)
        m_velocity.y += rate;
    if (p.x > target.x + slack)
        m_velocity.x -= rate;
    if (p.y > target.y + slack)
        m_velocity.y -= rate;
}

// The last stretch to a seat or perch. The callers end it by snapping the pet to the point within
// 4 px; otherwise the pushes would keep it swinging around the target.
void PetRenderData::ApproachFinely(CL_Vec2<float> target, float dt, bool levelRotation)
{
    SteerToward(target, 300 * dt);
    // The limit grows with the target's distance from the world origin, as the pets always had it.
    const float limit = std::min(50.0f, 10 * target.Length());
    ClampInPlace(&m_velocity.x, -limit, limit);
    ClampInPlace(&m_velocity.y, -limit, limit);
    m_pos += m_velocity * dt;
    TurnWithVelocity();
    if (levelRotation)
        MoveTowards(&m_rotation, 0, 2 * dt);
    // This creep acts on the position, so the gap can close by up to 5 px/s on each axis whatever
    // the velocity is doing.
    MoveTowards(&m_pos.x, target.x, 5 * dt);
    MoveTowards(&m_pos.y, target.y, 5 * dt);
}

void PetRenderData::Leash(CL_Vec2<float> target, float radius, float dt)
{
    const float r = target.Distance(m_pos);
    if (r > radius) {
        m_pos = target;
        return;
    }
    // Also keeps a zero distance out of the division below.
    if (r <= 100)
        return;
    const CL_Vec2<float> away = (m_pos - target) / r;
    m_pos.x += away.x * 20 * dt;
    m_pos.y += away.y * (m_petType == 37 ? 5.0f : 20.0f) * dt;
}

// Keeps a hovering pet in gentle motion while the owner stands: speeds above 40 are braked and
// small random pushes added. It runs after the position step, so its changes show in the next
// tick.
void PetRenderData::DriftWhileOwnerRests(const AvatarRenderData* owner, float dt)
{
    if (OwnerSpeed(owner) >= 1)
        return;
    if (std::fabs(m_velocity.x) > 40)
        MoveTowards(&m_velocity.x, 0, 100 * dt);
    if (std::fabs(m_velocity.y) > 40)
        MoveTowards(&m_velocity.y, 0, 100 * dt);
    const float yNoise = m_petType == 37 ? 5.0f : 60.0f;
    m_velocity.x += RandomRangeFloat(-60, 60) * dt;
    m_velocity.y += RandomRangeFloat(-yNoise, yNoise) * dt;
}

// Negative offsets are up. Starting at -60 against a pull of 400, the pet rises 60 * 60 / 800 =
// 4.5 px and lands after 0.3 s. d is the gap still to cover: a new bounce starts on landing only
// while it isn't zero, so a pet that has arrived stays down.
void PetRenderData::BobAlong(float d, float dt)
{
    m_yOffset += m_bobVelocity * dt;
    m_bobVelocity += 400 * dt;
    if (m_yOffset >= 0) {
        m_yOffset = 0;
        if (d != 0)
            m_bobVelocity = -60;
    }
}

// Each axis moves by up to 350 px/s, about 5.8 px in 1/60 s. Beyond 60 px the pet jumps to the
// point. The velocity is cleared because the position is set without it.
void PetRenderData::MoveFollowTrail(AvatarRenderData* /*owner*/, float dt)
{
    const CL_Vec2<float> trail = TrailPoint(m_trail[0]);
    MoveTowards(&m_pos.x, trail.x, 350 * dt);
    MoveTowards(&m_pos.y, trail.y, 350 * dt);
    m_velocity = {};
    if (m_pos.Distance(trail) > 60)
        m_pos = trail;
}

// Outside the 32 px band around the owner each side pushes back at 800 and adds a tenth of that
// crosswise: down on the right, left below, up on the left, right above. The pet therefore tends
// to circle clockwise instead of swinging along a line. The perching and sitting steps use it as
// their flying phase.
void PetRenderData::MoveFreeFlight(AvatarRenderData* owner, float dt)
{
    const CL_Vec2<float> t = owner->m_pos;
    const CL_Vec2<float> p = m_pos;
    if (p.x > t.x + 32) {
        m_velocity.x -= 800 * dt;
        m_velocity.y += 80 * dt;
    }
    if (p.x < t.x - 32) {
        m_velocity.x += 800 * dt;
        m_velocity.y -= 80 * dt;
    }
    if (p.y < t.y - 32) {
        m_velocity.y += 800 * dt;
        m_velocity.x += 80 * dt;
    }
    if (p.y > t.y + 32) {
        m_velocity.y -= 800 * dt;
        m_velocity.x -= 80 * dt;
    }
    m_velocity.x += RandomRangeFloat(-30, 30) * dt;
    m_velocity.y += RandomRangeFloat(-30, 30) * dt;
    ClampInPlace(&m_velocity.x, -250, 250);
    ClampInPlace(&m_velocity.y, -250, 250);
    m_pos += m_velocity * dt;
    TurnWithVelocity();
    Leash(t, 350, dt);
    DriftWhileOwnerRests(owner, dt);
}

void PetRenderData::MoveRollAlongTrail(AvatarRenderData* owner, float dt)
{
    // Taken before MoveFollowTrail closes the gap, since it sets the roll: 10 px at 1/60 s turns
    // the pet 50 degrees, and a negative gap turns it the other way.
    const float d = m_trail[0].x - m_pos.x;
    m_rotation = WrapIntoFullTurn(m_rotation + 300 * d * dt);
    BobAlong(d, dt);
    MoveFollowTrail(owner, dt);
}

void PetRenderData::MoveHoverBehind(AvatarRenderData* owner, float dt)
{
    const float dx = m_petType == 30 ? 32.0f : 96.0f;
    const float dy = m_petType == 30 ? 64.0f : 96.0f;
    const CL_Vec2<float> t{owner->m_facingLeft ? owner->m_pos.x + dx : owner->m_pos.x - dx, owner->m_pos.y - dy};
    SteerTowardBeyond(t, 200 * dt, 32);
    m_velocity.x += RandomRangeFloat(-90, 90) * dt;
    m_velocity.y += RandomRangeFloat(-90, 90) * dt;
    ClampInPlace(&m_velocity.x, -250, 250);
    ClampInPlace(&m_velocity.y, -250, 250);
    m_pos += m_velocity * dt;
    // Facing depends on the pet's side of the owner, not on its velocity; within 32 px to either
    // side it stays as it was.
    if (m_turnTimer <= 0) {
        if (m_pos.x > owner->m_pos.x + 32)
            m_facingLeft = 0;
        else if (m_pos.x < owner->m_pos.x - 32)
            m_facingLeft = 1;
    }
    Leash(t, 700, dt);
    DriftWhileOwnerRests(owner, dt);
}

void PetRenderData::MoveHoverBeside(AvatarRenderData* owner, float dt)
{
    const CL_Vec2<float> t{owner->m_facingLeft ? owner->m_pos.x + 48 : owner->m_pos.x - 48, owner->m_pos.y - 48};
    SteerTowardBeyond(t, 200 * dt, 32);
    m_velocity.x += RandomRangeFloat(-90, 90) * dt;
    m_velocity.y += RandomRangeFloat(-90, 90) * dt;
    ClampInPlace(&m_velocity.x, -250, 250);
    ClampInPlace(&m_velocity.y, -250, 250);
    m_pos += m_velocity * dt;
    if (m_velocity.x >= 6)
        m_facingLeft = 0;
    else if (m_velocity.x <= -6)
        m_facingLeft = 1;
    // Placed after the velocity test so that it wins: in animation state 4 the pet looks toward
    // the owner's target point.
    if (owner->m_animState == 4)
        m_facingLeft = m_pos.x > owner->m_targetPos.x ? 1 : 0;
    Leash(t, 700, dt);
    DriftWhileOwnerRests(owner, dt);
}

// The velocity is turned toward the target gradually, by at most turnRate per second on each axis,
// so the pet overshoots and keeps circling.
void PetRenderData::MoveOrbit(AvatarRenderData* owner, float dt, float turnRate)
{
    const CL_Vec2<float> t{owner->m_facingLeft ? owner->m_pos.x + 16 : owner->m_pos.x - 16, owner->m_pos.y - 8};
    const float e = t.Distance(m_pos);
    if (e > 800)
        m_pos = t;
    MoveTowards(&m_velocity.x, 0, 40 * dt);
    MoveTowards(&m_velocity.y, 0, 40 * dt);
    // g is both the wanted speed and the clamp: the distance, but at least 90. At 200 px the pet
    // aims for 200 px/s, at 50 px for 90. Within 16 px it wobbles at random, capped at 32.
    float g = std::max(e, 90.0f);
    if (e > 16) {
        const float theta = std::atan2(t.y - m_pos.y, t.x - m_pos.x);
        MoveTowards(&m_velocity.x, g * std::cos(theta), turnRate * dt);
        MoveTowards(&m_velocity.y, g * std::sin(theta), turnRate * dt);
    } else {
        m_velocity.x += RandomRangeFloat(-120, 120) * dt;
        m_velocity.y += RandomRangeFloat(-120, 120) * dt;
        g = 32;
    }
    ClampInPlace(&m_velocity.x, -g, g);
    ClampInPlace(&m_velocity.y, -g, g);
    if (m_turnTimer <= 0) {
        if (m_pos.Length() < 5)
            m_facingLeft = owner->m_facingLeft;
        else
            m_facingLeft = m_pos.x > (owner->m_rect.left + owner->m_rect.right) / 2 ? 1 : 0;
        // Without this pause a pet passing over the owner's middle could flip on successive ticks.
        m_turnTimer = 0.5f;
    }
    m_pos += m_velocity * dt;
}

// m_effectTimer is the time left in a hop of half a second. When it runs out the pet lands, turns
// toward the trail point and picks the next hop, or waits if the point is within 5 px.
void PetRenderData::MoveHopAlongTrail(AvatarRenderData* /*owner*/, float dt)
{
    const PetTrailPoint& trail = m_trail[0];
    const CL_Vec2<float> point = TrailPoint(trail);
    m_effectTimer -= dt;
    if (m_effectTimer <= 0) {
        if (m_actionTimer <= 0) {
            if (m_pos.x > point.x + 1)
                m_facingLeft = 1;
            else if (m_pos.x < point.x - 1)
                m_facingLeft = 0;
        }
        m_yOffset = 0;
        m_bobVelocity = 0;
        // Never hop toward a point the owner passed in the air.
        if (m_pos.Distance(point) < 5 || !trail.onGround)
            return;
        m_effectTimer = 0.5f;
        // The target is frozen for the whole hop, so the moving trail doesn't bend it. Twice the
        // distance per second covers it in the 0.5 s available.
        m_hopTarget = point;
        m_hopSpeed = 2 * m_pos.Distance(point);
        return;
    }
    // As the timer falls from 0.5 to 0, the sine climbs to 1 at 0.25 and returns to 0. For a hop
    // of 30 px, m_hopSpeed is 60 and the top is 12 px up.
    m_yOffset = -(std::sin(2 * kPetPi * m_effectTimer) * 0.2f * m_hopSpeed);
    m_bobVelocity = 0;
    MoveTowards(&m_pos.x, m_hopTarget.x, m_hopSpeed * dt);
    MoveTowards(&m_pos.y, m_hopTarget.y, m_hopSpeed * dt);
    m_velocity = {};
}

// m_velocity is no speed here but the offset from the middle of the owner's rectangle. It is added
// anew in each tick, so the pet stays with the owner and jumps to another random spot when
// m_effectTimer runs out.
void PetRenderData::MoveBuzzAround(AvatarRenderData* owner, float dt)
{
    const CL_Rect<float>& r = owner->m_rect;
    m_effectTimer -= dt;
    m_pos = CL_Vec2<float>{(r.left + r.right) / 2, (r.top + r.bottom) / 2} + m_velocity;
    if (m_effectTimer > 0)
        return;
    const float w = r.right - r.left;
    const float h = r.bottom - r.top;
    m_velocity.x = RandomRangeFloat(-w / 2, w / 2);
    m_velocity.y = RandomRangeFloat(-h / 2, 0.3f * h);
    m_rotation = RandomRangeFloat(0, 90) + (m_velocity.x > 0 ? 90.0f : 0.0f);
    if (m_velocity.y > 0)
        m_rotation = 360 - m_rotation;
    if (RandomInt(2) != 0) {
        m_facingLeft = 0;
    } else {
        m_rotation = -m_rotation;
        m_facingLeft = 1;
    }
    m_effectTimer = RandomRangeFloat(0.1f, 1);
}

// m_subState runs from 0, flying, through 3 and 4, settling for a second each, to 5 and 6 in turn
// while seated. A moving owner resets m_idleTime, so the pet takes off at once and the sequence
// starts over.
void PetRenderData::MovePerchOnHead(AvatarRenderData* owner, float dt)
{
    const CL_Vec2<float> perch = GetPerchPoint(owner);
    if (m_idleTime < 2 || owner->IsBodyHiddenByFeetItem(true)) {
        m_subState = 0;
        MoveFreeFlight(owner, dt);
        return;
    }
    if (m_subState == 5 || m_subState == 6) {
        m_effectTimer += dt;
        m_pos = {perch.x, perch.y + 2};
        m_facingLeft = owner->m_facingLeft;
        if (m_subState == 6) {
            // State 6 lasts about 0.2 s. The random cut then decides how long state 5 lasts: 2.21
            // minus 1.2 leaves 1.01, so state 6 returns after about 1 s, while a cut of 0.1 brings
            // it back in the next tick.
            if (m_effectTimer > 2.2f) {
                m_subState = 5;
                m_effectTimer -= RandomRangeFloat(0.1f, 4);
            }
        } else if (m_effectTimer >= 2) {
            m_subState = 6;
        }
        return;
    }
    if (m_subState >= 1 && m_subState <= 4) {
        m_pos.x = perch.x;
        m_effectTimer += dt;
        // Sinks a pixel per state: state 3 sits at the perch point, 4 one pixel lower, and the
        // seated states two lower.
        m_pos.y = perch.y + static_cast<float>(m_subState - 3);
        if (m_effectTimer > 1) {
            ++m_subState;
            m_effectTimer -= 1;
        }
        return;
    }
    if (m_pos.Distance(perch) < 4) {
        m_subState = 3;
        m_effectTimer = 0;
        m_pos = perch;
        m_facingLeft = owner->m_facingLeft;
        return;
    }
    ApproachFinely(perch, dt, false);
}

// The owner's idle time picks the phase: free flight below 2 s, approach up to 10 s, then resting.
// From 10 s on the pet is set on the point even if the approach hadn't finished.
void PetRenderData::MoveSitOnOwner(AvatarRenderData* owner, float dt, bool atHand)
{
    CL_Vec2<float> t;
    if (atHand) {
        const CL_Vec2<float> p = GetFollowPoint(owner, true);
        const float side = 6 * owner->m_bodyScale.x;
        t = {owner->m_facingLeft ? p.x - side : p.x + side, p.y - 8 * owner->m_bodyScale.y};
    } else {
        t = {owner->m_pos.x, owner->m_rect.top + 5};
    }
    // Replaces either point for this item. The small shifts below are added on top, so they have
    // to come after it.
    if (m_itemId == 7648)
        t = ComputeRotatedArmOffsetDefault(owner->m_pos, {-15, -10}, owner->m_facingLeft, owner->m_frontArmAngle,
                                           owner->m_scale);
    if (owner->m_animState == 9)
        t.y += 2;
    if (owner->GetClothes(true)[0] == 0)
        t.y += 2;
    if (m_itemId == 2484)
        t.y -= 4;

    if (m_idleTime < 2) {
        m_subState = 0;
        MoveFreeFlight(owner, dt);
        return;
    }
    if (m_idleTime < 10) {
        if (m_pos.Distance(t) < 4) {
            if (m_itemId == 2484)
                m_facingLeft = owner->m_facingLeft;
            m_subState = 1;
            m_pos = t;
        } else {
            ApproachFinely(t, dt, false);
        }
        return;
    }
    // Resting: one effect 5 in every odd second of the pet's running time.
    m_subState = 2;
    m_pos = t;
    const auto second = static_cast<int64_t>(m_animTime);
    if (second % 2 == 0) {
        m_effectTimer = 0;
        return;
    }
    // m_effectTimer is a latch: even seconds clear it and the first tick of an odd second sets it.
    // At 13.0 the effect is due, at 13.5 the latch holds it back, and at 14 it opens again.
    if (m_effectTimer != 0)
        return;
    m_effectTimer = 1;
    if (!IsPetOwnerHidden(owner) && m_itemId != 7648)
        SpawnPetEffect(5, m_pos.x, m_pos.y - 16, m_facingLeft, 0);
}

// The value of m_effectTimer selects the phase: below -1 the ball is carried, above 0 it flies for
// that many seconds, and otherwise it rolls to the owner.
void PetRenderData::MoveKickBall(AvatarRenderData* owner, float dt)
{
    // The ground height can live in m_turnTimer because Update doesn't count that timer down for
    // kind 18 and SetFacing leaves it alone.
    float& ground = m_turnTimer;
    float& state = m_effectTimer;
    const bool punching = owner->m_animState == 4;
    if (punching)
        state = -10;
    const CL_Vec2<float> ownerPos = owner->m_pos;
    if (state < -1) {
        // Carried along the punch; thrown once the punch ends.
        if (!punching) {
            state = 1;
            return;
        }
        // The ball reaches the target once m_animAuxTime is 0.25; at 0.1 it is 40 percent of the
        // way from the owner.
        const float d = std::clamp(4 * owner->m_animAuxTime, 0.0f, 1.0f);
        const CL_Vec2<float> target = owner->m_targetPos;
        m_pos = {d * target.x + (1 - d) * ownerPos.x, (1 - d) * ownerPos.y + d * target.y};
        const float throwSpeed = RandomRangeFloat(40, 300);
        m_velocity.x = owner->m_facingLeft ? throwSpeed : -throwSpeed;
        m_velocity.y = RandomRangeFloat(-400, -20);
        ground = target.y;
        return;
    }
    if (state > 0) {
        state = std::max(0.0f, state - dt);
        m_pos.x += m_velocity.x * dt;
        m_pos.y += m_velocity.y * dt;
        m_velocity.y += 400 * dt;
        MoveTowards(&m_velocity.x, 0, 100 * dt);
        m_rotation = WrapIntoFullTurn(m_rotation + 3 * m_velocity.x * dt);
        // y grows downward, so the larger value is the lower floor: an owner who drops takes the
        // floor along, one who jumps doesn't lift it.
        ground = std::max(ground, ownerPos.y);
        // Testing for downward speed keeps a ball that is still below the floor from being turned
        // down again in the next tick.
        if (m_pos.y > ground && m_velocity.y > 0)
            m_velocity.y = -m_velocity.y;
        // A kick starts at 1.5, so passing close to the owner can't end its flight in the first
        // 0.25 s.
        if (state < 1.25f && std::fabs(m_pos.x - ownerPos.x) <= 10 && m_pos.y > ownerPos.y - 30 && m_pos.y < ownerPos.y)
            state = 0;
        return;
    }
    const float d = ownerPos.x - m_pos.x;
    m_rotation = WrapIntoFullTurn(m_rotation + 300 * d * dt);
    BobAlong(d, dt);
    MoveTowards(&m_pos.x, ownerPos.x, 700 * dt);
    MoveTowards(&m_pos.y, ownerPos.y, 700 * dt);
    m_velocity = {};
    if (m_pos.Distance(ownerPos) > 200)
        m_pos = ownerPos;
    // A ball that has reached a moving owner is kicked ahead. With no vertical owner speed it
    // starts at -100 and rises 12.5 px against the pull of 400.
    if (m_pos.Distance(ownerPos) < 4 && OwnerSpeed(owner) > 50) {
        state = 1.5f;
        const float kick = RandomRangeFloat(160, 240);
        m_velocity.x = owner->m_facingLeft ? -kick : kick;
        m_velocity.y = 0.25f * owner->m_velocity.y - 100;
        ground = ownerPos.y + 2;
    }
}

void PetRenderData::MoveTrailWithDust(AvatarRenderData* owner, float dt)
{
    // Tests the speed stored with the trail point, so the dust matches the stretch the pet is
    // crossing, not what the owner does now.
    if (std::fabs(m_trail[0].velocityX) > 0.1f)
        SpawnPetEffect(70, m_pos.x, m_pos.y + static_cast<float>(RandomRangeInt(-10, 2)), 0, 0, 0.5f);
    MoveFollowTrail(owner, dt);
    const uint8_t state = owner->m_animState;
    const bool dancing = state == 8 || state == 10 || state == 12 || state == 17 || state == 26 || state == 28;
    if (!owner->m_pNetAvatar || IsPetOwnerHidden(owner) || !dancing)
        return;
    // A negative timer is the wait for the next burst: a cut of 8 takes about 8 s to climb back to
    // 0. It climbs only in the listed animation states, so the wait pauses outside them.
    if (m_effectTimer >= 0) {
        const int32_t count = RandomRangeInt(12, 15);
        for (int32_t i = 0; i < count; ++i)
            SpawnPetEffect(213, m_pos.x, m_pos.y, static_cast<float>(RandomRangeInt(-120, -60)), 0);
        m_effectTimer -= RandomRangeFloat(7, 11);
    }
    m_effectTimer += dt;
}

// Flies loosely behind and above the owner until the owner has been still for 2 s, then settles
// over the head. The seat is handled last because it replaces the point worked out before it.
void PetRenderData::MoveFlutterPerch(AvatarRenderData* owner, float dt)
{
    const bool left = owner->m_facingLeft != 0;
    CL_Vec2<float> t{left ? owner->m_pos.x + 16 : owner->m_pos.x - 16, owner->m_pos.y - 48};
    if (m_idleTime < 2) {
        SteerTowardBeyond(t, 800 * dt, 32);
        ClampInPlace(&m_velocity.x, -250, 250);
        ClampInPlace(&m_velocity.y, -250, 250);
        m_velocity.x += RandomRangeFloat(-30, 30) * dt;
        m_pos += m_velocity * dt;
        float tilt = 0;
        if (m_velocity.x >= 6) {
            m_facingLeft = 0;
            tilt = 10;
        } else if (m_velocity.x <= -6) {
            m_facingLeft = 1;
            tilt = -10;
        }
        MoveTowards(&m_rotation, tilt, 180 * dt);
        Leash(t, 700, dt);
        DriftWhileOwnerRests(owner, dt);
        return;
    }
    t.y = owner->m_rect.top - 10;
    // At scale 1 this cancels the 16 px side step, so the pet settles right over the owner's x.
    t.x += (left ? -16.0f : 16.0f) * owner->m_scale.x;
    MoveTowards(&m_rotation, m_facingLeft ? -10.0f : 10.0f, 180 * dt);
    if (owner->m_animState == 9) {
        if (const Tile* under = owner->m_pNetAvatar ? GetTileUnderAvatar(*owner->m_pNetAvatar) : nullptr)
            t.x = under->GetCenterPos().x;
        t.y -= 6;
    }
    if (owner->m_isSeated) {
        const CL_Vec2<float> seat = owner->GetSeatPosition();
        t = {left ? seat.x - 2 : seat.x - 10, seat.y - 40};
    }
    if (m_pos.Distance(t) < 4) {
        m_pos = t;
        // Cleared so that the next flight doesn't start with leftover approach speed.
        m_velocity = {};
        m_rotation = 0;
        return;
    }
    ApproachFinely(t, dt, true);
}
