// The shared rules of the punch effects; see PunchContext.h.
#include "avatar/PunchContext.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

// Does the aiming, posing, firing and sound work the punch rows share. A row usually calls AimFrom
// first, which fills origin, angle and reach from the current target; the arm rules, the muzzle
// moves and Scatter then read those values. A Jitter therefore has to come before AimFrom if the
// aim is to follow the moved target. Arm angles and animation timers go straight into the avatar's
// data and outlast the context, while effects and emitters are skipped when there is no particle
// manager.
CL_Vec2<float> MoveAlongAngle(CL_Vec2<float> p, float degrees, float distance)
{
    const float radians = degrees * kAvatarDegreesToRadians;
    return {p.x + std::cos(radians) * distance, p.y + std::sin(radians) * distance};
}

float PunchRandom(float a, float b) { return RandomRangeFloat(a, b); }

bool PunchContext::FacingLeft() const { return d.m_facingLeft != 0; }

uint16_t PunchContext::Item(int32_t slot) const { return d.m_clothes[static_cast<size_t>(slot)]; }

bool PunchContext::Disguised() const { return d.m_disguiseActive != 0; }

CL_Vec2<float> PunchContext::HandPoint() const { return {CentreX() - 7 + 14 * Left(), rect.bottom - 14}; }

float PunchContext::AimAngle(CL_Vec2<float> from) const { return AngleBetweenPointsDeg(target, from); }

float PunchContext::Reach(CL_Vec2<float> from) const { return (from - target).Length(); }

void PunchContext::AimFrom(CL_Vec2<float> from)
{
    origin = from;
    angle = AimAngle(from);
    reach = Reach(from);
}

namespace {

// An aim of 90 points down the screen and gives arm angle 0. Aim 0 gives -90, wrapped to 270; aim
// 180 facing left gives 90, returned as -90 because the left-facing pose is mirrored.
float PunchArmAngle(float aim, bool facingLeft)
{
    float value = aim - 90;
    if (value < 0)
        value += 360;
    return facingLeft ? -value : value;
}

}  // namespace

void PunchContext::ArmRule()
{
    d.m_backArmAngle = PunchArmAngle(angle, FacingLeft());
    d.m_frontArmAngle = d.m_backArmAngle;
}

void PunchContext::FrontArmRule() { d.m_frontArmAngle = PunchArmAngle(angle, FacingLeft()); }

void PunchContext::MuzzleStep(float along, float across)
{
    FrontArmRule();
    MuzzleMove(along, across);
}

void PunchContext::MuzzleMove(float along, float across)
{
    origin = MoveAlongAngle(origin, angle, along);
    // Both facings end up moving up the screen for a level aim: 0 - 90 = -90 facing right, 180 +
    // 90 = 270 facing left. Reach keeps its old value.
    origin = MoveAlongAngle(origin, FacingLeft() ? angle + 90 : angle - 90, across);
}

void PunchContext::Jitter(float k) { target = Jittered(k); }

CL_Vec2<float> PunchContext::Jittered(float k) const
{
    // Named locals fix the order of the two draws, x before y; as call arguments their order would
    // be unspecified.
    const float dx = PunchRandom(-k, k);
    const float dy = PunchRandom(-k, k);
    return target + CL_Vec2<float>(dx, dy);
}

CL_Vec2<float> PunchContext::SeatBase() const
{
    return d.m_isSeated && d.GetTileAtCenter() ? d.GetSeatPosition() : d.m_pos;
}

CL_Vec2<float> PunchContext::OwnerCentre() const
{
    return owner.GetRect().GetCenter();
}

bool PunchContext::FireGate(bool shootingFace)
{
    if (shootingFace)
        d.m_faceFrame = 4;
    // The countdown runs for a disguised avatar too; only the answer is withheld.
    d.m_animTime -= d.m_frameDelta;
    return !Disguised() && d.m_animTime <= 0 && d.m_animAuxTime < 0.2f;
}

// Adding instead of assigning carries the overshoot: a timer at -0.01 becomes 0.03, so the firing
// rate holds across uneven frames.
void PunchContext::FiredThroughGate() { d.m_animTime += 0.04f; }

void PunchContext::StopRule()
{
    if (d.m_animAuxTime > 0.25f)
        d.m_animState = kAnimStand;
}

void PunchContext::Scatter(int32_t count, int32_t effectId)
{
    for (int32_t i = 0; i < count; ++i) {
        const float r = PunchRandom(reach / 4, reach);
        // Near effects fan out widely and far ones stay close to the aim: r = 50 gives 55 degrees
        // either way, and from about r = 115 the floor of 10 applies.
        const float spread = std::max(10.0f, 90 - r * 70 / 100);
        float a = PunchRandom(angle - spread, angle + spread);
        a = std::fmod(a, 360.0f);
        if (a < 0)
            a += 360;
        const float radians = a * kPunchScatterDegreesToRadians;
        Legacy(effectId, origin + CL_Vec2<float>(std::cos(radians), std::sin(radians)) * r, 0, 1.0f);
    }
}

void PunchContext::BurstAtTarget()
{
    for (int32_t i = 0; i < 5; ++i) {
        const float dx = PunchRandom(-4, 4);
        const float dy = PunchRandom(-4, 4);
        Legacy(53, target + CL_Vec2<float>(dx, dy), PunchRandom(0, 360), 0);
    }
}

void PunchContext::Legacy(int32_t effectId, CL_Vec2<float> at, float a, float b, int32_t param)
{
    if (particles)
        particles->SpawnEffect(effectId, at.x, at.y, a, b, 0.0f, param);
}

ParticleEmitter* PunchContext::Emitter(int32_t type, CL_Vec2<float> at, float dir, bool toTarget)
{
    if (!particles)
        return nullptr;
    ParticleEmitter* emitter =
        particles->GetEmitter(particles->StartOwnedEmitter(type, at, dir, false, d.GetOwnEmitterOwner()));
    if (emitter && toTarget)
        emitter->m_vars.m_targetPos = target;
    return emitter;
}

bool PunchContext::HasCustomSound() const { return !owner.m_weaponSounds[0].empty(); }

// A custom sound also plays when `file` is empty.
void PunchContext::Sound(const std::string& file) { SoundAlways(HasCustomSound() ? owner.m_weaponSounds[0] : file); }

void PunchContext::SoundAlways(const std::string& file)
{
    if (!file.empty())
        GetAvatarHost().PlayPositionedSound(d.m_pos, file);
}

std::string PunchContext::ItemSound(int32_t itemId) { return GetAvatarHost().GetItemSound(itemId); }
