// The recipes of the burst rows: settings that many rows share, each written once.
#include "engine/core/FloatToInt.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstOps.h"
#include "source/particles/bursts/BurstTable.h"

#include <array>
#include <iterator>

namespace burst {

namespace {

constexpr Op kDefaultBurst[] = {
    Use(Recipe::kCurveShatter), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Blend(1), Sheet(S::kParticles7),
    If(EType == 773), Cell(RI(11, 13), 12),
    Elif(EType == 824), Cell(RI(8, 10), 14),
    Elif(EType == 807), Cell(RI(10, 12), 14),
    Elif(EType == 1010), Cell(RI(10, 12), 14),
    Elif(EType == 808), Cell(RI(0, 2), 0), Sheet(S::kParticles8),
    Elif(EType == 800), Cell(RI(12, 14), 14),
    Elif(EType == 801), Cell(RI(2, 4), 0), Sheet(S::kParticles8),
    Elif(EType == 813), Cell(RI(14, 16), 14),
    Elif(EType == 1008), Cell(RI(14, 16), 14),
    Elif(EType == 814), Cell(RI(9, 11), 0), Sheet(S::kParticles8),
    Elif(EType == 819), Cell(RI(11, 13), 12),
    Elif(EType == 1009), Cell(RI(11, 13), 12),
    Elif(EType == 820), Cell(RI(10, 12), 15),
    Elif(EType == 1002), Cell(RI(14, 16), 15),
    End(),
};

constexpr Op kSpray[] = {Call(Recipe::kSprayAngle, EDir + R(-180, 180))};

constexpr Op kSprayAngle[] = {
    Let(Rg, P0), Life(1), Polar(RVa, Rg, R(8, 16)), PosAdd(RVa.x, RVa.y).TimesScale(),
    Polar(RVb, Rg, R(25, 50)), Vel(RVb.x, RVb.y), Acc(0, 30), Face(),
    Scale(EScale.x, EScale.y), ScaleEnd(EScale.x * 0.25f, EScale.y * 0.25f), Alpha(1), AlphaEnd(0),
};

constexpr Op kBob[] = {
    Let(Rg, P0), Let(Ra, Pulse(500)), Sel(Rb, Ra > 0, R(-8, -16), R(8, 16)), Sel(Rc, Ra > 0, 14, 12),
    Let(Rd, Ra * -1.5f - 1.5f), Let(Rd, Rd + Rc), Let(Rd, Rd + Rg), PosAdd(Rb, Rd),
};

constexpr Op kFlicker[] = {
    Cell(13, 12), Life(0.75f), Call(Recipe::kBob, 0), VelEnd(0, -25), Scale(0.5f, 0.1f), ScaleEnd(0, 0.6f),
    PulseAlpha(0.5f, 1000), Blend(1),
};

constexpr Op kEmber[] = {
    Life(2), Call(Recipe::kBob, -8), Vel(R(-15, 15), -30), VelEnd(R(-15, 15), 0), Acc(0, 10),
    Spin(R(-720, 720)), SpinEnd(R(-720, 720)), Alpha(1), AlphaEnd(0),
};

constexpr Op kShot[] = {
    Let(Rg, P0), Life(Rg), Target(ETarget.x, ETarget.y), Let(Ra, ETarget.x - EPos.x), Let(Rb, ETarget.y - EPos.y),
    Vel(Ra / Rg, Rb / Rg),
};

constexpr Op kShotAt[] = {
    Let(Rg, P0), Let(Re, P1), Let(Rf, P2), Life(Rg), Target(Re, Rf), Let(Ra, Re - EPos.x), Let(Rb, Rf - EPos.y),
    Vel(Ra / Rg, Rb / Rg),
};

// The emitter's counter drives its timing: 25 particles on consecutive updates, then a pause drawn
// from its random interval.
constexpr Op kVolley[] = {
    If(EBurstCount == 0), SetE(EField::kInterval, 0), SetE(EField::kRandomInterval, 0), End(),
    SetE(EField::kBurstCount, EBurstCount + 1),
    If(EBurstCount > 24), SetE(EField::kRandomInterval, 1), SetE(EField::kBurstCount, 0), End(),
};

constexpr Op kShatter[] = {Call(Recipe::kShatterFrom, 30, 330)};

// Thrown at P0 to P1 degrees turned from straight down: 30 to 330 spares the 60 degrees about it.
constexpr Op kShatterFrom[] = {
    Life(1), Let(Rg, RF(P0, P1)), Let(Rg, Rg + 90), Polar(RVa, Rg, R(80, 200)), Vel(RVa.x, RVa.y), Acc(0, 100),
    Rot(R(0, 360)), RotEnd(R(0, 360)), Spin(15), SpinEnd(5), Scale(1), ScaleEnd(R(0.1f, 0.4f)),
};

// Puffs that rise and drift to the left, mirrored to the right when the emitter's direction is 180;
// even particles start above the spawn point in the foreground pass, odd ones on a ring of 10 to k
// pixels around a point 24 above it.
constexpr Op kWaft[] = {
    Let(Re, P0), Let(Rf, P1), Let(Rg, P2), Let(Rh, P3), Sel(Ra, EDir == 180, -1, 1), Let(Rb, R(-75, -35)),
    Let(Rc, R(-50, -25)), Rot(Ra * Rb), Vel(Ra * Rc, -50), Let(Rd, Rc + 37.5f), Let(Rd, Ra * Rd), Acc(-Rd, -10),
    If(IOdd == 0),
    If(Rh != 0), PosAdd(R(-12, 12), RF(Re, Rf)).TimesScale(), Else(), PosAdd(R(-12, 12), Re).TimesScale(), End(),
    Fg(),
    Else(), Let(Rd, R(-90, 30)), Let(Rd, Ra * Rd), Polar(RVa, Rd - 90, RF(10, Rg)),
    PosAdd(RVa.x, RVa.y - 24).TimesScale(),
    End(),
};

// A shot thrown up that comes down on the target at the end of its life.
constexpr Op kLob[] = {
    Let(Rh, P0), Call(Recipe::kShot, Rh), Vel(PVel.x, PVel.y - 300), Acc(0, 600 / Rh),
};

// From a point D ahead along the emitter's direction to the target at 400 pixels per second.
constexpr Op kDart[] = {
    Let(Rg, P0), Let(Rh, P1), Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(RVb, RVa),
    Let(RVb, RVb.x * 400, RVb.y * 400), Polar(RVc, EDir, Rg), PosAdd(RVc.x, RVc.y), Let(Ra, Len(RVa)),
    Let(Rb, Len(RVb)), If(Rh != 0), Sel(Rb, Rb == 0, 1, Rb), End(), Let(Ra, Ra - Rg), Life(Ra / Rb),
    Target(ETarget.x, ETarget.y), Vel(RVb.x, RVb.y), Face(),
};

// At a fixed speed to the target; a target on the emitter gives lifetime 0.
constexpr Op kFly[] = {Call(Recipe::kFlyAt, P0, ETarget.x, ETarget.y)};

constexpr Op kFlyAt[] = {
    Let(Rg, P0), Let(Re, P1), Let(Rf, P2), Let(RVa, Re - EPos.x, Rf - EPos.y), Normalize(RVb, RVa),
    Let(RVb, RVb.x * Rg, RVb.y * Rg), Let(Ra, Len(RVa)), Let(Rb, Len(RVb)), Sel(Rb, Rb == 0, 1, Rb), Life(Ra / Rb),
    Target(Re, Rf), Vel(RVb.x, RVb.y),
};

// A short spinning hop from the spawn point onward along the emitter-to-target direction.
constexpr Op kHopBack[] = {
    Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(RVa, RVa), Let(RVa, RVa.x * 20, RVa.y * 20),
    Life(0.5f), Let(Ra, Spawn.x + RVa.x), Let(Rb, Spawn.y + RVa.y), Target(Ra, Rb), Let(Rc, Ra - EPos.x),
    Let(Rd, Rb - EPos.y), Let(Rc, Rc / 0.5f), Let(Rd, Rd / 0.5f), Vel(Rc, Rd - 50), Acc(0, 50),
    Sel(Re, RVa.x > 0, 1000, -1000), Spin(Re), Sel(Rf, RVa.x > 0, 100, 80), Rot(Rf), Alpha(1), AlphaEnd(0),
};

constexpr Op kRadial[] = {
    Let(Rg, R(0, 360)), Polar(RVa, Rg, 40), Vel(RVa.x, RVa.y), Polar(RVb, Rg, 8), PosAdd(RVb.x, RVb.y), Rot(Rg),
};

constexpr Op kSlashA[] = {
    Life(0.3f), Rot(EDir), Scale(0.1f, 0.7f), ScaleEnd(1.5f), Alpha(1), AlphaEnd(0.1f), Align(8),
};

constexpr Op kSlashB[] = {Life(0.3f), Rot(EDir), Scale(1), ScaleEnd(1.5f), Alpha(0.7f), AlphaEnd(0)};

// From the spawn point (not the emitter) to the target in P0 seconds.
constexpr Op kAim[] = {
    Let(Rg, P0), Life(Rg), Target(ETarget.x, ETarget.y), Let(Ra, ETarget.x - Spawn.x), Let(Rb, ETarget.y - Spawn.y),
    Vel(Ra / Rg, Rb / Rg),
};

constexpr Op kChips[] = {
    Vel(R(-10, 10), R(-10, 0)), Acc(0, 100), Spin(R(-360, 360)), PosAdd(R(-8, 8) * EScale.y, R(-8, 0) * EScale.y),
};

// Thrown out sideways by the facing: left unless the direction is exactly 0. dx is drawn before dy.
constexpr Op kJab[] = {
    Let(Rg, P0), Let(Rh, P1), Let(Re, P2), Let(Rf, P3), Let(Ra, -Rg), Sel(Rb, EDir != 0, RF(Ra, 0), RF(0, Rg)),
    Let(Rc, RF(Re, Rf)), PosAdd(Rb, Rc), Vel(Rb, Rc * 3), Scale(Rh), FlipX(EDir == 0),
};

constexpr Op kJab3[] = {
    Let(Rd, RN(3) == 0), Sel(Ra, Rd, 10, 8), Sel(Rb, Rd, 0.5f, 1), Let(Rc, -Ra), Sel(Re, Rd, 0, Ra),
    Call(Recipe::kJab, Ra, Rb, Rc, Re),
};

constexpr Op kBlink[] = {
    Scale(0), ScaleInOut(1, PLife * 0.3f, PLife * 0.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f),
};

// A speed of the emitter's x scale (damped below 170 either way), a spawn shift on its side.
constexpr Op kFling[] = {
    Let(Rh, P0), Call(Recipe::kFlingBy, EScale.x), Scale(Rh), ScaleEnd(1), Alpha(1), AlphaEnd(0),
};

// Thrown sideways at a speed of P0 (damped below 170 either way) from a spawn shift on its side.
constexpr Op kFlingBy[] = {
    Let(Rg, P0), Let(Ra, Abs(Rg)), Let(Rb, Ra < 170), Let(Rc, Rg != 0), If(Rb && Rc), Let(Rg, Rg * 0.3f), End(),
    Let(Rd, Rg * 1.3f), Sel(Re, Rg > 0, RF(Rg, Rd), RF(Rd, Rg)), Vel(Re, -70), VelEnd(0, 0), Let(Ra, Min(Re, 16)),
    Let(Rb, Max(Re, -16)), Sel(Rf, Re > 0, RF(-16, Ra), RF(Rb, 16)), PosAdd(Rf, 0), Acc(0, 140), Rot(R(0, 360)),
    Sel(Rd, RN(2) != 0, -120, 120), Spin(Rd),
};

constexpr Op kTwinkle[] = {
    Let(Rg, P0), Scale(0), ScaleInOut(Rg, PLife * 0.3f, PLife * 0.5f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f),
    Sel(Ra, RN(2) != 0, -180, 180), Spin(Ra),
};

constexpr Op kGlow[] = {Life(0.8f), Alpha(0.2f), AlphaInOut(1, 0.35f, 0.45f)};

constexpr Op kCarryAimed[] = {
    Start(P0, EPos.x, EPos.y), CarryStarted(), Let(Ra, Atan2D(PVel.y, PVel.x)), StartedSet(EField::kDir, Ra),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), StartedSet(EField::kOffsetX, EOffset.x, EOffset.y),
};

// Five particles on an arch over the emitter, in index order, the middle one 56 pixels above it;
// a particle past the fifth has no point of the arch and stays where it was spawned.
void PlaceOnCrown(BurstContext& context)
{
    constexpr CL_Vec2<float> kCrownPoints[] = {{30, 12}, {30, 36}, {0, 56}, {-30, 36}, {-30, 12}};
    if (context.index < 0 || context.index >= static_cast<int32_t>(std::size(kCrownPoints)))
        return;
    const float* params = &context.locals[kFirstParam];
    const float jx = RandomRangeFloat(params[0], params[1]);
    const float jy = RandomRangeFloat(params[2], params[3]);
    const CL_Vec2<float> point = kCrownPoints[context.index] + CL_Vec2<float>{jx, jy};
    const CL_Vec2<float>& scale = context.emitter.m_vars.m_scale;
    ParticleV2& p = context.particle;
    p.LinkEmitter(&context.emitter);
    p.m_bFollowEmitter = true;
    p.m_emitterOffset = {-point.x * scale.x, -point.y * scale.y};
}

constexpr Op kCrown[] = {Native(PlaceOnCrown)};

constexpr Op kShards[] = {
    Life(0.5f), PosSet(ETarget.x, ETarget.y), Let(Rg, R(0, 359) + 90), Polar(RVa, Rg, R(80, 150)), Vel(RVa.x, RVa.y),
    Acc(0, 100), Face(), Scale(1), ScaleEnd(R(0.1f, 0.4f)),
};

// The sheet and cell by the emitter's item: one item has its own, every other the common ones.
constexpr Op kItemCell[] = {
    If(EItem == 10148), Sheet(S::kParticles5), Cell(RI(12, 16), RI(13, 15)), Else(), Sheet(S::kParticles9),
    Cell(RI(10, 18), 4), End(),
};

int32_t TypeParameter(const BurstContext& context)
{
    return TruncateToInt(context.locals[kFirstParam]);
}

// Ten emitters evenly along the line from the emitter to its target.
void StartLineOfTen(BurstContext& context)
{
    const int32_t type = TypeParameter(context);
    const CL_Vec2<float> pos = context.emitter.m_vars.m_pos;
    const CL_Vec2<float> d = context.emitter.m_vars.m_targetPos - pos;
    const CL_Vec2<float> u = SafeNormal(d);
    const float step = d.Length() / 10.0f;
    for (int32_t k = 0; k < 10; ++k)
        context.StartEmitter(type, pos + u * (static_cast<float>(k) * step), 0.0f, false);
}

// Three shots across the whole line along the particle's flight, each shifted to a random side of it.
void StartSideShots(BurstContext& context)
{
    const int32_t type = TypeParameter(context);
    const ParticleEmitterVars& e = context.emitter.m_vars;
    const CL_Vec2<float> u = SafeNormal(context.particle.m_startVelocity);
    const CL_Vec2<float> n{-u.y, u.x};
    const float half = (context.particle.m_target - e.m_pos).Length() / 2.0f;
    for (int32_t k = 0; k < 3; ++k) {
        const float side = RandomRangeFloat(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;
        const CL_Vec2<float> o = n * (side * RandomRangeFloat(0.0f, 1.0f) * 12.0f);
        if (ParticleEmitter* started = context.StartEmitter(type, e.m_pos - u * half + o, 0.0f, false))
            started->m_vars.m_targetPos = e.m_targetPos + u * half + o;
    }
}

// Ten emitters along the shot's path, each a tenth of the shot's life later than the one before.
void StartDelayedAlongPath(BurstContext& context)
{
    const int32_t type = TypeParameter(context);
    const bool jitter = context.locals[kFirstParam + 1] != 0.0f;
    const ParticleEmitterVars& e = context.emitter.m_vars;
    const CL_Vec2<float> d = e.m_targetPos - e.m_pos;
    const CL_Vec2<float> u = SafeNormal(d);
    const float step = d.Length() / 10.0f;
    const float life = context.particle.m_lifetime;
    for (int32_t k = 0; k < 10; ++k) {
        ParticleEmitter* started = context.StartEmitter(type, e.m_pos + u * (static_cast<float>(k) * step), 0.0f, false);
        if (!started)
            continue;
        started->m_vars.m_startDelay = life * static_cast<float>(k) / 10.0f;
        started->m_vars.m_targetPos = e.m_targetPos;
        if (jitter)
            started->m_vars.m_targetPos.y += RandomRangeFloat(-5.0f, 5.0f);
    }
}

constexpr Op kLineOfTen[] = {Native(StartLineOfTen)};
constexpr Op kSideShots[] = {Native(StartSideShots)};
constexpr Op kDelayedAlongPath[] = {Native(StartDelayedAlongPath)};

// Each particle moves its emitter i / n of the remaining way to the target, after its own spawn
// point was taken, and flies off in a random diagonal.
constexpr Op kWalkSpark[] = {
    Life(0.2f), Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(Ra, Len(RVa)), Normalize(RVb, RVa),
    Let(Ra, Ra / N), Let(Ra, Ra * I), Let(Rb, RVb.x * Ra), Let(Rc, RVb.y * Ra), SetE(EField::kPosX, EPos.x + Rb),
    SetE(EField::kPosY, EPos.y + Rc), Sel(Rb, RN(2) != 0, 1, -1), Sel(Rc, RN(2) != 0, 1, -1), Let(Rd, R(0.5f, 1)),
    Let(Rd, Rb * Rd), Let(Re, R(0.5f, 1)), Let(Re, Rc * Re), Vel(Rd * 45, Re * 45), Rot(R(0, 360)), Scale(R(0.5f, 1)),
    Alpha(1), AlphaEnd(0),
};

// Sparks in a box beside the emitter (the side by the direction), drifting up and away.
constexpr Op kBoxSpark[] = {
    Let(Rg, P0), Let(Ra, EDir * -2 + 1), Let(Ra, Ra * Rg), Let(Rb, EPos.x - Ra), Let(Rc, EPos.y - 24), Let(Ra, Rb - 16),
    Let(Ra, Trunc(Ra)), Let(Rd, Rb + 16), Let(Rd, Trunc(Rd)), Let(Re, Rc - 24), Let(Re, Trunc(Re)), Let(Rf, Rc + 24),
    Let(Rf, Trunc(Rf)), PosSet(RF(Ra, Rd), RF(Re, Rf)), Sel(Ra, EDir > 0, 45, 135), Polar(RVa, Ra, R(20, 10)),
    Vel(RVa.x, RVa.y), Alpha(0), AlphaInOut(1, 0.1f, 0.15f), Blend(1), FlipX(EDir > 0),
};

// Thrown to the side the direction faces; the further the direction from 90, the larger.
constexpr Op kSplash[] = {
    Let(Rg, P0), Let(Rh, P1), Let(Ra, EDir > 90), Let(Rb, -Rg), Sel(Rb, Ra, Rg, Rb), PosAdd(Rb, Rh), Life(0.2f),
    Sel(Rc, Ra, R(20, 100), -R(20, 100)), Vel(Rc, R(-10, -50)), Let(Rd, EDir - 90), Let(Rd, Abs(Rd)),
    Let(Rd, Rd * 1.2f), Scale(Rd / 10), Alpha(1), AlphaEnd(0), FlipX(Ra), Align(2),
};

// From the emitter to its target, both shifted by one drawn height.
constexpr Op kStreak[] = {
    Let(Rg, P0), Life(Rg), Let(Ra, R(-12, 12)), Let(Ra, Ra * EScale.y), PosSet(EPos.x, EPos.y + Ra),
    Target(ETarget.x, ETarget.y + Ra), Let(Rb, PTarget.x - PPos.x), Let(Rc, PTarget.y - PPos.y), Vel(Rb / Rg, Rc / Rg),
    Face(),
};

constexpr Op kGlint[] = {
    Life(0.75f), Sheet(S::kParticles6), Let(Ra, RI(0, 2)), If(Ra == 1), Cell(RI(2, 4), 7), Else(), Cell(RI(14, 16), 6),
    End(), Scale(0.5f), ScaleInOut(1, PLife * 0.5f, PLife * 0.5f), Alpha(0), AlphaInOut(1, PLife * 0.5f, PLife * 0.5f),
    Blend(1),
};

// Pushed along the direction as a side, or rising when it is 0.
constexpr Op kDrift[] = {
    Let(Rg, P0), Let(Rh, P1), If(EDir != 0), Vel(EDir * 50, 0), PosAdd(R(-30, 0) * EDir, R(0, 48)), Else(), Vel(0, Rg),
    PosAdd(R(-30, 30), RF(0, Rh)), End(),
};

constexpr Op kFlare[] = {
    Life(0.2f), If(P0 != 0), Rot(-90), Vel(-100, 0), Else(), Rot(90), Vel(100, 0), End(), Let(Ra, R(0.5f, 0.75f)),
    Scale(Ra, 0.2f), ScaleEnd(Ra, 1.5f), Sheet(S::kParticles6), Cell(11, 14),
};

// The row sets its lifetime first: the fade is timed by it.
constexpr Op kSmoke[] = {
    Let(Re, P0), Let(Rf, P1), Let(Rg, P2), Sheet(S::kParticles7), Cell(Re, Rf), Let(Ra, -Rg), Follow(RF(Ra, Rg), 0),
    Alpha(0.2f), AlphaInOut(1, PLife * 0.5f, PLife * 0.6f),
};

// The shatter with its turn, spin and shrink driven by curves.
constexpr Op kCurveShatter[] = {
    Life(1), Let(Rg, R(30, 330) + 90), Polar(RVa, Rg, R(80, 200)), Vel(RVa.x, RVa.y), Acc(0, 100),
    Use(Recipe::kCurveTumble),
};

constexpr Op kCurveTumble[] = {
    Curve(CurveField::kSpin), Key(0, 15), Key(1, 5), Curve(CurveField::kRotation), Key(0, R(0, 360)), Key(1, R(0, 360)),
    Let(Rh, R(0.1f, 0.4f)), Curve(CurveField::kScale), Key(0, 1, 1), Key(1, Rh, Rh),
};

// A shot whose four cells share its life; rows that carry an emitter add it after.
constexpr Op kBolt[] = {
    Sheet(S::kParticles7), Call(Recipe::kShot, 0.41f), FramesOverLife<8, 1, 9, 1, 10, 1, 11, 1>(), Timer(0.1f),
    PosAdd(0, R(-10, 10)), Scale(R(0.5f, 0.6f)), Alpha(0.2f), AlphaEnd(1),
};

// Specks circling the emitter on ellipses that flatten with their height.
constexpr Op kSwirl[] = {
    Let(Rg, P0), Cell(RI(0, 2) + Rg, 4), Life(5), Follow(), Let(Ra, R(0, 32)), Follow(0, -Ra), Let(Rb, Ra / 32),
    Let(Rb, 1 - Rb), Let(Rb, Rb * -10), Orbit(-28, Rb, 4, 0.3f), OrbitPhase(R(0, 1)), Scale(0.35f), Alpha(0),
    Let(Rc, PLife * 0.1f), Let(Rc, R(1, 2) + Rc), AlphaInOut(1, Rc, PLife * 0.9f),
};

constexpr Op kSidePuff[] = {
    Let(Rg, P0), Cell(RN(2) + Rg, 4), Life(1), Let(Ra, EDir), PosAdd(Ra * 24, R(-20, 0)), Vel(Ra * 100, R(-10, 10)),
    Spin(R(100, 120)), Scale(R(0.7f, 0.8f)), Alpha(0), AlphaInOut(1, PLife * 0.5f, PLife * 0.5f), FlipX(Ra > 0),
};

constexpr Op kStarPuff[] = {
    Let(Rg, P0), Cell(RI(0, 2) + Rg, 4), Life(0.5f), Owner(), Let(Ra, R(-180, 180)), Polar(RVa, Ra, R(30, 35)),
    Vel(RVa.x, RVa.y), Face(), Spin(RI(100, 120)), Scale(R(0.5f, 0.75f)), Alpha(0.1f),
    AlphaInOut(1, PLife * 0.5f, PLife * 0.5f),
};

constexpr Op kDriftPuff[] = {
    Let(Rg, P0), Sel(Ra, EDir == 1, 1, -1), Let(Rb, RIF(10, Rg)), Let(Rc, R(6, 20)), Let(Rd, R(2, 4)),
    PosAdd(Ra * Rd, -Rc), Vel(Ra * Rb, 0), Fg(), Scale(R(0.4f, 0.75f)), ScaleEnd(R(0.9f, 1.2f)), Alpha(0.2f),
    Curve(CurveField::kAlpha), Key(0, 0.2f), Key(0.5f, 1), Key(1, 0),
};

// Mirrored when the target lies to the left, so the cell always grows away from the emitter.
constexpr Op kStretchBeam[] = {
    Life(0.1f), Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(Ra, Len(RVa)), Let(Ra, Ra - 32), Let(Ra, Ra / 32),
    Let(Rb, EPos.x > ETarget.x), FlipX(Rb), Normalize(RVb, RVa), If(Rb), Let(RVb, -RVb.x, -RVb.y), End(),
    Rot(Angle(RVb)), Scale(Ra + 1.5f, 1), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Blend(1), Sel(Rc, Rb, 8, 6),
    Align(Rc),
};

// Falls by 0.25 over each fifth of the life and jumps back, four times, then stays low.
constexpr Op kSawKeys[] = {
    Let(Rg, P0), Let(Rh, Rg - 0.25f), Key(0, Rg, Rg), Key(0.2f, Rh, Rh), Key(0.2f, Rg, Rg), Key(0.4f, Rh, Rh),
    Key(0.4f, Rg, Rg), Key(0.6f, Rh, Rh), Key(0.6f, Rg, Rg), Key(0.8f, Rh, Rh),
};

constexpr Op kLobHigh[] = {
    Let(Rg, P0), Let(Rh, P1), Call(Recipe::kShot, Rg), Vel(PVel.x, PVel.y - Rh), Let(Ra, Rh * 2), Acc(0, Ra / Rg),
};

// Thrown away from the target's side, up or down at random.
constexpr Op kKick[] = {
    Sel(Ra, ETarget.x > EPos.x, -1, 1), Let(Rb, R(0.5f, 1)), Let(Rc, R(0.5f, 1)), Let(Rd, R(0, 1) < 0.5f),
    Sel(Rd, Rd, -1, 1), Let(Rb, Rb * Ra), Let(Rc, Rc * Rd), Vel(Rb * 30, Rc * 30),
};

constexpr Op kRoll[] = {
    Let(Rg, P0), Let(Ra, ETarget.x - EPos.x), Sel(Rb, Ra > 0, 1, -1), Spin(Rb * Rg), FlipY(Rb < 0),
};

constexpr Op kTumble[] = {
    Rot(R(0, 360)), RotEnd(R(0, 360)), Spin(15), SpinEnd(5), Scale(1), ScaleEnd(R(0.1f, 0.4f)),
};

constexpr Op kPop[] = {
    Let(Rg, P0), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, 1, 1), Key(1, Rg, Rg),
};

// Drifts away and comes back to its spawn point.
constexpr Op kWobble[] = {
    Let(RVa, R(-10, 10), R(-1, 1)), Curve(CurveField::kVelocity), Key(0, RVa.x, RVa.y), Key(1, -RVa.x, -RVa.y),
};

constexpr Op kCellsA[] = {
    Let(Ra, RN(4)), If(Ra == 0), Cell(7, 1), Elif(Ra == 1), Cell(9, 1), Elif(Ra == 2), Cell(0, 12), Else(), Cell(4, 12),
    End(), If(Ra < 2), Sheet(S::kParticles8), Else(), Sheet(S::kParticles7), End(),
};

constexpr Op kCarryWithTarget[] = {
    Start(P0, EPos.x, EPos.y), CarryStarted(), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
};

// A spark thrown away from the target's side.
constexpr Op kSpark[] = {
    Life(0.5f), PosAdd(R(-4, 4), R(-8, 8)), Sel(Ra, ETarget.x > EPos.x, -1, 1), Let(Rb, R(0.5f, 1)), Let(Rb, Rb * Ra),
    Let(Rc, R(-0.5f, 0.5f)), Vel(Rb * 20, Rc * 20), Rot(R(0, 360)), RotEnd(R(0, 360)), Let(Rd, R(0.5f, 1)), Scale(Rd),
    Alpha(1), AlphaEnd(0),
};

// From half the distance to the target to all of it (less 16 pixels) over the life.
constexpr Op kStretch[] = {
    Life(0.5f), Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(RVb, RVa), Let(Ra, Len(RVa)), Let(Ra, Ra - 16),
    Rot(Angle(RVb)), Scale(Ra / 64, 1), ScaleEnd(Ra / 32, 1), Align(6), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
};

// A shot that starts one emitter at the emitter and carries another to the target.
constexpr Op kZap[] = {
    Let(Re, P0), Let(Rf, P1), Let(Rg, P2), Let(Rh, P3), Life(0.4f), Target(ETarget.x, ETarget.y),
    Let(Ra, ETarget.x - EPos.x), Let(Rb, ETarget.y - EPos.y), Vel(Ra / 0.4f, Rb / 0.4f), Curve(CurveField::kAlpha),
    Key(0, 1), Key(0.7f, 1), Key(1, 0.2f), Start(Re, EPos.x, EPos.y), StartedSet(EField::kOffsetX, EOffset.x, EOffset.y),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), If(Rh != 0), StartedSet(EField::kDir, Rg), End(),
    Call(Recipe::kCarryWithTarget, Rf),
};

// Laid from the emitter toward its target, mirrored when the target lies to the left.
constexpr Op kSlash[] = {
    Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(Rb, EPos.x > ETarget.x), FlipX(Rb), Normalize(RVb, RVa),
    If(Rb), Let(RVb, -RVb.x, -RVb.y), End(), Rot(Angle(RVb)), Let(Ra, Len(RVa)), Let(Ra, Ra - 32), Let(Ra, Ra / 32),
    Scale(Ra + 1.5f, 1), Sel(Rc, Rb, 8, 6), Align(Rc),
};

// From the emitter toward the target, doubling its length over its life.
constexpr Op kCurveStreak[] = {
    Life(0.5f), Let(RVa, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(RVb, RVa), Let(Ra, Len(RVa)),
    Let(Ra, Ra - 16), Rot(Angle(RVb)), FlipY(RVb.x > 0), Align(6), Curve(CurveField::kScale), Key(0, Ra / 64, 1),
    Key(1, Ra / 32, 1), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
};

constexpr Op kBubble[] = {
    Use(Recipe::kWobble), Rot(R(0, 360)), FlipX(RN(2) == 0), FlipY(RN(2) == 0), Blend(1), Curve(CurveField::kScale),
    Key(0, 1, 1), Key(1, 0.95f, 0.95f),
};

constexpr Op kSpinEither[] = {Let(Ra, R(75, 150)), If(RN(2) == 1), Let(Ra, -Ra), End(), Spin(Ra)};

// Beside the emitter on the side the clock picks, the clock read once.
constexpr Op kClockPop[] = {
    Let(Rg, P0), Let(Rh, P1), Sel(Ra, TickOdd, 1, -1), Let(Rb, RI(8, 32)), Let(Rb, Rb * Ra), Let(Rc, RIF(Rg, 0)),
    PosAdd(Rb, Rc - 8), If(Rh != 0), Owner(), Let(Rd, R(20, 30)), Let(Rd, Rd * EDir), Vel(-Rd, 0), End(),
};

// n particles leave in n evenly spaced directions; the negative speed reverses each one.
constexpr Op kRing[] = {
    Let(Ra, 6.2831855f / N), Let(Ra, Ra * I), Let(Rb, RI(50, 250)), Let(Rb, -Rb), Let(RVa, CosR(Ra), SinR(Ra)),
    Vel(RVa.x * Rb, RVa.y * Rb),
};

// Rising behind the facing and swelling, faded in and out.
constexpr Op kRiseBehind[] = {
    Life(1), Let(Rg, Trunc(EDir)), Let(Ra, R(0, 4)), Let(Ra, Ra * Rg), PosAdd(-Ra, R(-20, 8)).TimesScale(), Owner(),
    Let(Rb, R(24, 32)), Let(Rb, Rb * Rg), Vel(-Rb, R(-20, -24)), Let(Rc, R(0.75f, 1)), Scale(Rc), Let(Rd, R(1.3f, 1.5f)),
    ScaleEnd(Rc * Rd), Alpha(0.2f), AlphaInOut(1, PLife * 0.2f, PLife * 0.4f), FlipX(EDir < 0), Align(2),
};

constexpr Op kDriftBehind[] = {
    Life(1), Let(Rg, Trunc(EDir)), Let(Ra, R(0, 4)), Let(Ra, Ra * Rg), PosAdd(-Ra, R(-20, 8)), Owner(),
    Let(Rb, R(24, 32)), Let(Rb, Rb * Rg), Vel(-Rb, R(-16, -24)), Let(RVa, R(0.6f, 0.8f), R(0.8f, 1.2f)),
    Scale(RVa.x, RVa.y), ScaleEnd(RVa.x * 1.3f, RVa.y * 1.3f), Alpha(0), AlphaInOut(R(0.15f, 0.45f), PLife * 0.2f, PLife * 0.4f),
    FlipX(EDir < 0), Align(2),
};

// Thrown against the facing, turning and shrinking under curves as it fades.
constexpr Op kTumbleAway[] = {
    Life(0.75f), PosAdd(0, R(-6, 6)), Let(Rg, Trunc(EDir)), Vel(Rg * -50, 0), Use(Recipe::kCurveTumble),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
};

template <size_t count>
constexpr RowSpan SpanOf(const Op (&ops)[count])
{
    return {ops, ops + count};
}

constexpr std::array<RowSpan, static_cast<size_t>(Recipe::kCount)> kRecipes = {
    SpanOf(kDefaultBurst), SpanOf(kSpray),  SpanOf(kSprayAngle), SpanOf(kBob),    SpanOf(kFlicker),
    SpanOf(kEmber),        SpanOf(kShot),   SpanOf(kShotAt),     SpanOf(kVolley),  SpanOf(kShatter),
    SpanOf(kWaft),         SpanOf(kLob),    SpanOf(kDart),       SpanOf(kFly),    SpanOf(kFlyAt),
    SpanOf(kHopBack),      SpanOf(kRadial), SpanOf(kSlashA),     SpanOf(kSlashB),  SpanOf(kAim),
    SpanOf(kChips),        SpanOf(kJab),    SpanOf(kJab3),       SpanOf(kBlink),   SpanOf(kFling),
    SpanOf(kTwinkle),      SpanOf(kGlow),   SpanOf(kCarryAimed), SpanOf(kCrown),   SpanOf(kShards),
    SpanOf(kItemCell),     SpanOf(kLineOfTen), SpanOf(kSideShots), SpanOf(kDelayedAlongPath), SpanOf(kWalkSpark),
    SpanOf(kBoxSpark),     SpanOf(kSplash), SpanOf(kStreak),     SpanOf(kGlint),   SpanOf(kDrift),
    SpanOf(kFlare),        SpanOf(kSmoke),  SpanOf(kCurveShatter), SpanOf(kBolt),  SpanOf(kSwirl),
    SpanOf(kSidePuff),     SpanOf(kStarPuff), SpanOf(kDriftPuff), SpanOf(kStretchBeam), SpanOf(kSawKeys),
    SpanOf(kLobHigh),      SpanOf(kKick),   SpanOf(kRoll),       SpanOf(kTumble),  SpanOf(kPop),
    SpanOf(kWobble),       SpanOf(kCellsA), SpanOf(kCarryWithTarget), SpanOf(kSpark), SpanOf(kStretch),
    SpanOf(kZap),          SpanOf(kCurveTumble), SpanOf(kShatterFrom), SpanOf(kFlingBy), SpanOf(kSlash),
    SpanOf(kCurveStreak),  SpanOf(kBubble), SpanOf(kSpinEither),  SpanOf(kClockPop), SpanOf(kRing),
    SpanOf(kRiseBehind),   SpanOf(kDriftBehind), SpanOf(kTumbleAway),
};

}  // namespace

RowSpan GetRecipe(Recipe recipe)
{
    const auto at = static_cast<size_t>(recipe);
    return at < kRecipes.size() ? kRecipes[at] : RowSpan{};
}

}  // namespace burst
