// Bursts of effect types 474 to 534 (and 1027, which shares the burst of 490): shots over fixed or
// remaining times, a shot that lays ten delayed emitters along its path, shards at the target,
// specks circling the emitter, a fading copy of an avatar, pieces laid out by index and the burst
// that starts itself again with a doubled direction.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

#include <cmath>

namespace burst {

namespace {

// Components are written as byte values over 255.0f, which makes the division a float one and
// brings each into the range 0 to 1: 117 becomes about 0.459, where an integer division would give
// 0. Rows 515 and 516 pick from this table with RI(0, 4), so the 4 there belongs to the number of
// entries here, and the two have to change together.
constexpr Colour kPastel4[] = {
    {255 / 255.0f, 117 / 255.0f, 109 / 255.0f}, {255 / 255.0f, 244 / 255.0f, 156 / 255.0f},
    {249 / 255.0f, 255 / 255.0f, 203 / 255.0f}, {133 / 255.0f, 222 / 255.0f, 119 / 255.0f},
};

// The effect starts itself again with its direction doubled until the direction reaches 2 or -2.
// Only a direction that gets there in a few doublings restarts it: 0, a tiny, a non-finite or a large
// direction would otherwise restart it for as long as the world is shown.
void RestartDoubled(BurstContext& context)
{
    // The lower bound limits the length of the chain. Starting at 1/1024, eleven doublings reach
    // 2, because 1024 * 2 is 2 to the power of 11, so no accepted direction leads to more than
    // eleven further starts. The value is a power of two and is held exactly in a float, so a
    // direction of exactly 1/1024 passes the test below.
    constexpr float kSmallestRestartingDirection = 1.0f / 1024.0f;
    // This is a reference into the running emitter, not a copy. The target is read through it
    // after StartEmitter has returned, so the running emitter has to stay in place during that
    // call. Row 522 reads the same state as EDir and ETarget.
    const ParticleEmitterVars& e = context.emitter.m_vars;
    // Only the size decides whether the chain goes on, so both signs share one pair of bounds. The
    // sign itself stays in m_value and survives the doubling: -0.5 leads to -1 and then -2, and
    // each of those steps takes the cell that row 522 keeps for negative directions.
    const float magnitude = std::fabs(e.m_value);
    // The condition is written as a negated "in range" test on purpose of its result for NaN: both
    // comparisons with NaN are false, so the negation is true and the function returns. Testing
    // for "too small or too large" instead would let NaN through. Infinity fails the upper bound
    // and 0 the lower one. The upper bound also stops directions that step over 2: 1.5 starts 3,
    // row 522 does not see 3 as its last step and calls here again, and this test ends the chain.
    if (!(magnitude >= kSmallestRestartingDirection && magnitude < 2.0f))
        return;
    // There is no loop: each emitter starts the next one when its own row runs. A direction of 0.5
    // starts 1, which starts 2, and for 2 row 522 sets Lm to 1 and skips the native call. The
    // position is handed on unchanged, but row 522 places its particle at the target, so the
    // target has to be copied as well or the following steps would not appear in the same place.
    // If no emitter comes back, the chain simply ends here.
    if (ParticleEmitter* started = context.StartEmitter(522, e.m_pos, e.m_value * 2.0f, true))
        started->m_vars.m_targetPos = e.m_targetPos;
}

constexpr Op kRows0474[] = {
    Row("474"), Sheet(S::kParticles2), Cell(15, RI(9, 11)), Life(1), If(I == 1), PosAdd(R(-20, -12), R(-16, 0)),
    Elif(I == 0), PosAdd(R(12, 20), R(-16, 0)), Fg(), Vel(0, 30), Rot(R(0, 360)), Scale(R(0.5f, 1)), Alpha(0),
    AlphaInOut(0.7f, PLife * 0.5f, PLife * 0.5f), Blend(1), End(),
    Row("475"), Sheet(S::kParticles2), Cell(15, RI(9, 11)), Life(1.2f), Let(La, R(-180, 180)), Polar(Vv, La, RI(20, 35)),
    Vel(Vv.x, Vv.y), Scale(0.5f), ScaleEnd(R(0.8f, 1.1f)), Alpha(0.8f), AlphaEnd(0), Blend(1),
    Row("476"), Sheet(S::kParticles3, 64), Cell(EParam.x, EParam.y), Life(1.5f), Fg(), Scale(0.5f), ScaleEnd(1.2f),
    AlphaEnd(0.2f), Blend(1), Start(475, EPos.x, EPos.y),
    // Drawn as a copy of the avatar that owns the emitter.
    Row("477"), Life(0.25f), Fg(), Alpha(0.5f), AlphaEnd(0), NetId(E(EField::kOwnerNetId)),
    Row("478"), Sheet(S::kParticles5), Cell(7, 14), Call(Recipe::kShot, 0.25f), Face(), Call(Recipe::kDelayedAlongPath, 479, 0),
    Row("479"), Sheet(S::kParticles5), Cell(RI(8, 11), 14), Life(0.5f), Owner(), Sel(Lx, ETarget.x > EPos.x, -1, 1),
    Let(La, R(0.5f, 1)), Let(La, La * Lx), Let(Lb, R(0.5f, 1)), Let(Lc, R(0, 1) < 0.5f), Sel(Lc, Lc, -1, 1),
    Let(Lb, Lb * Lc), Vel(La * 30, Lb * 30), Rot(R(0, 360)), RotEnd(R(0, 360)), Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("480"), Sheet(S::kParticles5), Cell(11, 14), Call(Recipe::kShot, ETimeLeft), Let(Ls, R(0.4f, 0.6f)),
    Scale(EScale.x * Ls, EScale.y * Ls), Let(La, R(0, 360)), Sel(Lb, EPos.x > ETarget.x, -90, 90), Rot(La),
    RotEnd(La + Lb), Alpha(0), AlphaInOut(1, PLife * 0.15f, PLife * 0.85f),
    Row("481"), Sheet(S::kParticles5), Cell(RI(10, 12), 13), Call(Recipe::kShot, ETimeLeft),
    Sel(Ls, EPos.x > ETarget.x, 1, -1), Scale(EScale.x * Ls, EScale.y), Alpha(0),
    AlphaInOut(0.7f, PLife * 0.15f, PLife * 0.85f),
    // Never seen: it only starts three emitters.
    Row("482"), Sheet(S::kParticles4), Cell(3, 12), Life(0.25f), Follow(0, -30), ScaleEnd(1, 5), Alpha(0), Align(5),
    Start(483, EPos.x, EPos.y), Start(484, EPos.x, EPos.y), Start(485, EPos.x, EPos.y),
    Row("483"), Sheet(S::kParticles5), Life(0.5f), Alpha(0.7f), AlphaEnd(0), If(I == 1), Cell(13, 8), Vel(-120, -10),
    VelEnd(0, 0), Elif(I == 0), Cell(13, 8), Vel(120, -10), VelEnd(0, 0), FlipX(), End(),
    Row("484"), Sheet(S::kParticles5), Life(0.5f), PosAdd(0, 10), Alpha(0.7f), AlphaEnd(0), If(I == 1), Cell(14, 8),
    Vel(0, -100), VelEnd(0, 0), Scale(0.2f), ScaleEnd(1, 2), Elif(I == 0), Cell(14, 8), Vel(0, -100), VelEnd(0, 0),
    Scale(0.2f), ScaleEnd(1, 2), FlipX(), End(),
    Row("485"), Sheet(S::kParticles5), Cell(12, 9), Use(Recipe::kShatter),
    Row("486"), Sheet(S::kParticles5), Cell(RI(0, 2), 14), Call(Recipe::kShot, 0.35f), Spin(R(-720, 720)),
    SpinEnd(R(-720, 720)), Scale(0.75f), Start(487, EPos.x, EPos.y, EDir).WithSound(),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), StartedSet(EField::kScaleX, EScale.x, EScale.y),
    Start(488, EPos.x, EPos.y, EDir).WithSound(), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
    StartedSet(EField::kScaleX, EScale.x, EScale.y), Start(489, EPos.x, EPos.y, EDir).WithSound(),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), StartedSet(EField::kScaleX, EScale.x, EScale.y),
    Row("487"), Sheet(S::kParticles5), Cell(6, 14), Life(0.5f), PosSet(ETarget.x, ETarget.y), Vel(0, 20),
    Rot(R(-720, 720)), Scale(R(0.8f, 1.2f)), ScaleEnd(0.65f), AlphaEnd(0),
    Row("488"), Sheet(S::kParticles5), Cell(RI(2, 5), 14), Use(Recipe::kShards),
    Row("489"), Sheet(S::kParticles5), Cell(5, 14), Use(Recipe::kShards),
    // Specks that circle the emitter, the lower the wider.
    Row("490, 1027"), Use(Recipe::kItemCell), Life(10), Follow(), Let(La, R(24, 32)), Follow(0, -La), Let(Lk, La / 32),
    Let(Lk, 1 - Lk), Let(Lk, Lk * 10), Orbit(Lk + 14, Lk - 14, PLife, 0), OrbitPhase(R(0, 1)), Spin(180), Alpha(0.5f),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.8f),
    Row("491"), Use(Recipe::kItemCell), Life(1), Owner(), PosAdd(0, -R(10, 32)), Let(La, R(20, 25)),
    Sel(Lb, EDir > 0, -1, 1), Vel(La * Lb, 0), Spin(120), Alpha(0.5f), AlphaInOut(1, PLife * 0.2f, PLife * 0.8f),
    Row("492"), Sheet(S::kParticles5), Cell(RI(12, 16), RI(13, 15)), Life(2), Follow(), Let(La, R(24, 32)),
    Let(Lk, La / 32), Let(Lk, 1 - Lk), Let(Lk, Lk * 5), Orbit(Lk + 12, Lk - 12, R(0.5f, 0.8f), 0), OrbitPhase(R(0, 1)),
    Let(Lv, R(10, 15)), Sel(Lb, EDir > 0, -1, 1), Vel(Lv * Lb, 0), Spin(120), Alpha(0.5f),
    AlphaInOut(1, 0.1f, PLife * 0.8f),
    Row("493"), Sheet(S::kParticles2), Cell(RN(3), 7), Life(0.5f), Spin(R(-360, 360)), Scale(R(0.25f, 0.75f)),
    AlphaEnd(0), FlipX(EDir != 0),
    Row("494"), Sheet(S::kParticles5), Cell(RI(7, 10), 15), Life(1), Sel(Ls, EDir > 0, -1, 1), Sel(Lq, IOdd == 0, -1, 1),
    Let(La, I * -10), Let(Lb, Lq * 16), Let(La, La - Lb), Let(La, Ls * La), Let(La, Trunc(La)),
    PosAdd(La, RI(-16, 16) - 16), Fg(), Sel(Lr, EDir > 0, 30, 330), Rot(Lr), Scale(R(0.2f, 0.4f)), AlphaEnd(0),
    Row("495"), Sheet(S::kParticles), Cell(1, 1), Life(0.9f), Sel(Ls, EDir > 0, -1, 1), Let(Lx, RI(-32, -48)),
    PosAdd(Lx * Ls, RI(-16, 16) - 20), Fg(), Scale(R(0.4f, 0.5f)), AlphaEnd(0),
    Row("496"), Sheet(S::kParticles), Cell(1, 1), Life(2), If(IOdd == 0), Follow(R(-26, -12), R(-8, 0)), Else(),
    Follow(R(12, 26), R(-8, 0)), End(), Let(Vv, R(-10, 10), R(-10, 10)), Vel(Vv.x, Vv.y), Let(La, PLife * 5),
    VelEnd(0, Vv.y - La), Rot(R(0, 360)), Spin(720), Scale(1), ScaleEnd(0), PulseScale(0.01f, 0.01f, 1000),
    Row("497"), Sheet(S::kParticles), Cell(7, 2), Use(Recipe::kShards),
    Row("498"), Cell(7, 2), Life(0.3f), PosAdd(R(-10, 10), R(-4, 4)), Vel(R(-8, 8), 150), Face(), Scale(0.75f),
    AlphaEnd(0),
    Row("499"), Sheet(S::kParticles6), Cell(RI(10, 12), 1), Life(0.6f), Owner(), Let(Lm, Trunc(EDir)),
    Let(Lx, R(-3, -5)), PosAdd(Lx * Lm, R(-14, -18)), Vel(Lm * -30, R(-2, 2)), Let(Ls, R(0.8f, 1.2f)),
    Let(Ly, R(0.5f, 0.75f)), Scale(Ls, Ly), ScaleEnd(Ls * 3.5f, Ly), PulseAlpha(0.2f, 600), Blend(1), FlipX(EDir < 0),
    Row("500"), Sheet(S::kParticles5), Cell(RI(2, 4), 15), Life(0.75f), Follow(), Let(Lq, EOffset.x), Let(La, -Lq),
    Let(Lx, R(-9, 9)), Let(Lb, RF(La, Lq)), Let(Lx, Lx + Lb), Let(Lx, Lx - Lq), Follow(Lx, RI(-2, 2)).TimesScale(),
    Vel(0, -20), Rot(EDir), Let(Vs, R(0.6f, 1), R(0.8f, 1.4f)), Scale(Vs.x, Vs.y), ScaleEnd(Vs.x * 1.2f, Vs.y * 1.2f),
    Alpha(0), AlphaInOut(R(0.15f, 0.45f), PLife * 0.5f, PLife), Blend(1), Align(2), FlipX(EDir < 0),
    Row("501"), Sheet(S::kParticles5), Life(0.75f), FramesOverLife<4, 15, 5, 15, 6, 15>(),
    Let(La, EOffset.x * EScale.x), Let(Lb, Sign(R(-1, 1))), Let(La, La * Lb), Let(La, La - EOffset.x),
    Follow(La, R(-14, -18)), Let(Lb, Sign(EDir)), Let(Lx, R(-8, 8)), Vel(Lx * Lb, R(-8, -10)), Rot(EDir),
    Let(Vs, R(0.3f, 0.6f), R(0.5f, 0.75f)), Scale(Vs.x, Vs.y), ScaleEnd(Vs.x * 1.3f, Vs.y * 1.3f),
    Alpha(R(0.3f, 0.6f)), AlphaEnd(0), FlipX(EDir < 0),
    Row("502"), Cell(RI(14, 16), 12), Life(4), PosAdd(R(-24, 24), R(-3, 0)), Let(Vv, R(-10, 10), R(-1, 1)),
    Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), Alpha(0), AlphaInOut(0.4f, PLife * 0.15f, PLife * 0.85f),
    Col(0.21f, 0.94f, 0.57f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("503"), Sheet(S::kParticles6), Cell(RI(0, 2), 0), Life(1.2f), Follow(), Let(Ls, Sign(R(-1, 1))),
    Follow(Ls * 26, R(-4, -20)).TimesScale(), Fg(), Let(Lv, R(10, 20)), Vel(Lv * Ls, 0), Let(Lc, R(0.25f, 0.5f)),
    Scale(Lc * EScale.x, Lc * EScale.y), AlphaEnd(0), FlipX(),
    Row("504"), Sheet(S::kParticles6), Cell(RI(2, 4), 0), Life(2), Follow(), Let(Ls, Sign(R(-1, 1))),
    Let(Lx, R(12, 20)), Follow(Lx * Ls, R(-2, -18)).TimesScale(), Let(Lc, R(0.5f, 0.7f)),
    Scale(Lc * EScale.x, Lc * EScale.y), Let(Lb, R(1.2f, 2)), Let(Lb, Lc * Lb), ScaleEnd(Lb * EScale.x, Lb * EScale.y),
    AlphaEnd(0),
    Row("505"), Sheet(S::kParticles6), Cell(RI(0, 2), 0), Life(1), Sel(Lq, IOdd == 0, -1, 1), Let(Lx, R(20, 25)),
    PosAdd(Lx * Lq, -2), Vel(R(-10, 10), R(-10, 10)), Acc(0, 10), Face(), Scale(EScale.x * 0.5f, EScale.y * 0.5f),
    ScaleEnd(EScale.x, EScale.y), AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("506"), Sheet(S::kParticles3, 64), Frames<0, 3, 1, 3, 2, 3, 3, 3>(0.1f), Once(), Life(1.5f), Fg(),
    Scale(EScale.x * 0.5f, EScale.y * 0.5f), ScaleEnd(EScale.x * 1.2f, EScale.y * 1.2f), AlphaEnd(0.2f),
    Start(507, EPos.x, EPos.y),
    Row("507"), Sheet(S::kParticles6), Cell(RI(0, 2), 0), Life(1.2f), Let(La, R(-180, 180)), Polar(Vv, La, RI(20, 35)),
    Vel(Vv.x, Vv.y), Scale(EScale.x * 0.5f, EScale.y * 0.5f), Let(Lb, R(0.8f, 1.1f)),
    ScaleEnd(Lb * EScale.x, Lb * EScale.y), Alpha(0.8f), AlphaEnd(0),
    // Covering the emitter-to-target vector once a second for the emitter's remaining time.
    Row("508"), Sheet(S::kParticles), Cell(4, 1), Life(ETimeLeft), Vel(ETarget.x - EPos.x, ETarget.y - EPos.y),
    Scale(-1, 0.5f), ScaleInOut(1, 2, PLife * 0.5f, PLife * 0.5f), AlphaEnd(0),
    Row("509"), Sheet(S::kParticles5), Cell(RI(14, 16), 15), Life(ETimeLeft), Fg(),
    Vel(ETarget.x - EPos.x, ETarget.y - EPos.y), Scale(0.85f),
    Row("510"), Sheet(S::kParticles6), Cell(RI(4, 6), 0), Life(1), PosAdd(0, -R(-15, 15)), Fg(), Let(La, R(170, 180)),
    Polar(Vu, La, 1), Let(Lw, La - 180), Let(Lw, Abs(Lw)), Let(Lw, Lw * 1.5f), Let(Lb, Lw + 50), Let(Lc, Lw + 150),
    Let(Ls, RF(Lb, Lc)), Let(Vv, Vu.x * Ls, Vu.y * Ls), Let(Vw, Vu.x * 0.5f, Vu.y * 0.5f), If(EDir == 0),
    Let(Vv, -Vv.x, Vv.y), Let(Vw, -Vw.x, Vw.y), End(), Vel(Vv.x, Vv.y), VelEnd(Vw.x, Vw.y), Face(), Spin(250),
    Let(Lc, R(0.4f, 0.8f)), Scale(Lc * EScale.x, Lc * EScale.y), AlphaEnd(0.5f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("511"), Sheet(S::kParticles6), Cell(RI(4, 6), 0), Life(1), Sel(Lq, IOdd == 0, -EOffset.x, EOffset.x),
    Let(Lx, Lq + R(-16, 16)), PosSet(EPos.x - Lx, EPos.y), Fg(), Vel(R(-5, 5), R(20, 30)), Acc(0, 30), Face(),
    Scale(R(0.4f, 0.8f)), AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("512"), Sheet(S::kParticles6), Cell(11, 0), Life(1), Follow(0, -8), Vel(0, 60), Scale(1, 1.6f),
    ScaleEnd(1, 2.2f), AlphaEnd(0), Align(5), Start(513, EPos.x, EPos.y),
    Row("513"), Sheet(S::kParticles6), Life(1), AlphaEnd(0), If(I == 2), Cell(8, 0), Vel(-40, 0), VelEnd(0, 0),
    ScaleEnd(2), Elif(I == 1), Cell(8, 0), Vel(40, 0), VelEnd(0, 0), ScaleEnd(2), FlipX(), Elif(I == 3), Cell(9, 0),
    PosAdd(0, -10), Vel(0, 40), VelEnd(0, 0), ScaleEnd(2), Elif(I == 0), Cell(10, 0), PosAdd(0, -10), ScaleEnd(1.5f),
    Alpha(0), AlphaInOut(0.5f, 0, PLife * 0.1f), End(),
    Row("514"), Sheet(S::kParticles6), Let(Lc, RI(0, 3)), Cell(Lc + 12, 0), Life(0.5f), Owner(),
    PosAdd(R(-15, 15), R(-10, 10)), Vel(0, 300), Scale(R(0.4f, 0.6f)), AlphaEnd(0),
    Row("515"), Sheet(S::kParticles), Cell(RN(2) + 10, 1), Life(2), Sel(Lq, IOdd == 0, -1, 1), Let(Lx, RI(10, 16)),
    PosAdd(Lx * Lq, -RI(16, 24)), Fg(), Vel(R(-16, 16), R(-25, -15)), Rot(R(-10, 10)), Spin(RI(-60, 60)), Scale(0.7f),
    ScaleEnd(0), ColPick(kPastel4, RI(0, 4)),
    Row("516"), Sheet(S::kParticles), Cell(RN(2) + 10, 1), Life(1), PosAdd(0, -52), Let(La, R(170, 180)),
    Polar(Vu, La, 1), Let(Lw, La - 180), Let(Lw, Abs(Lw)), Let(Lw, Lw * 1.5f), Let(Lb, Lw + 50), Let(Lc, Lw + 150),
    Let(Ls, RF(Lb, Lc)), Let(Vv, Vu.x * Ls, Vu.y * Ls), Let(Vw, Vu.x * 0.5f, Vu.y * 0.5f), Sel(Lq, IOdd == 0, -1, 1),
    Let(Vv, Vv.x * Lq, Vv.y), Let(Vw, Vw.x * Lq, Vw.y), Vel(Vv.x, Vv.y), VelEnd(Vw.x, Vw.y), Face(), Spin(250),
    Let(Lc, R(0.4f, 0.8f)), Scale(Lc * EScale.x, Lc * EScale.y), AlphaEnd(0.5f), ColPick(kPastel4, RI(0, 4)),
    FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("517"), Sheet(S::kParticles6), Cell(6, 0), Life(1), If(I == 1), Vel(-40, 0), VelEnd(0, 0), Elif(I == 0),
    Vel(40, 0), VelEnd(0, 0), FlipX(), ScaleEnd(2), Alpha(0.7f), AlphaEnd(0), End(),
    Row("518"), Sheet(S::kParticles6), Cell(7, 0), Life(0.25f), Follow(0, -30), ScaleEnd(1, 5), AlphaEnd(0), Align(5),
    Start(517, EPos.x, EPos.y),
    Row("519"), Sheet(S::kParticles4), Cell(RI(14, 16), 5), Life(2), Let(Lx, ETarget.x - EPos.x),
    Let(Ly, ETarget.y - EPos.y), Vel(Lx / PLife, Ly / PLife), Let(La, R(0, 360)), Rot(La), RotEnd(La - 1440), ScaleEnd(0),
    Row("520"), Sheet(S::kParticles6), Cell(7, 1), Life(0.4f), PosSet(ETarget.x, ETarget.y), Let(La, R(0, 359) + 90),
    Polar(Vv, La, R(60, 85)), Vel(Vv.x, Vv.y), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.5f),
    Row("521"), Sheet(S::kParticles6), If(EDir < 0), Cell(4, 1), Else(), Cell(6, 1), End(), Life(0.4f),
    PosSet(ETarget.x, ETarget.y), ScaleEnd(1.2f),
    Row("522"), Sheet(S::kParticles6), Let(La, EDir == -2), Let(Lb, EDir == 2), Sel(Lm, La || Lb, 1, -1), If(EDir < 0),
    Cell(3, 1), Else(), Cell(5, 1), End(), Life(0.4f), PosSet(ETarget.x, ETarget.y), Vel(Lm * 30, 0), Scale(0.8f),
    ScaleEnd(1.3f), AlphaEnd(0.3f), FlipX(Lm == 1), If(Lm == -1), Native(RestartDoubled), End(),
    Row("523"), Cell(RI(14, 16), 12), Life(4), PosAdd(R(-16, 16), R(-6, 6)), Let(Vv, R(-16, 16), R(-1, 1)),
    Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), PulseAlpha(0, 4000), Col(0.75f, 0.75f, 0.75f),
    FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("524"), Sheet(S::kParticles4), Cell(11, 14), Call(Recipe::kDart, 40, 0), AtEnd(525).AimedBack(),
    Row("525"), Sheet(S::kParticles4), Cell(11, 14), Life(0.5f), Let(Vu, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Normalize(Vu, Vu), Let(Vu, Vu.x * 20, Vu.y * 20), Target(PPos.x + Vu.x, PPos.y + Vu.y), Let(Lx, PTarget.x - EPos.x),
    Let(Ly, PTarget.y - EPos.y), Let(Lx, Lx / PLife), Let(Ly, Ly / PLife), Let(Lr, RI(5, 70)), Vel(Lx, Ly - Lr),
    Acc(0, 50), Sel(La, Vu.x > 0, 100, 80), Rot(La), Sel(Lw, Vu.x > 0, 1000, -1000), Spin(Lw), AlphaEnd(0),
    Row("526"), Sheet(S::kParticles5), Life(0.75f), FramesOverLife<4, 15, 5, 15, 6, 15>(), Let(La, Sign(R(-1, 1))),
    Let(Lb, Sign(R(-1, 1))), Let(La, La * 8.5f), Let(Lb, Lb * 2), Let(La, La + Lb), Follow(La, -14).TimesScale(),
    Let(Lb, Sign(EDir)), Let(Lx, R(-8, 8)), Vel(Lx * Lb, R(-8, -10)), Rot(EDir), Let(Vs, R(0.8f, 1), R(0.5f, 0.75f)),
    Scale(Vs.x, Vs.y), ScaleEnd(Vs.x * 1.3f, Vs.y * 1.3f), Alpha(R(0.5f, 0.75f)), AlphaEnd(0), Blend(1),
    FlipX(EDir < 0),
    Row("527"), Sheet(S::kParticles6), Cell(1, 1), Life(1.8f), Follow(R(-18, 18), -R(18, 21)), Fg(), Vel(0, 20),
    Spin(R(-20, 20)), Scale(0.7f), Alpha(0.7f), AlphaEnd(0),
    Row("528"), Sheet(S::kParticles2), Cell(14, 11), Life(1), Follow(R(-2, 2), R(-5, 5)).TimesScale(),
    Sel(Lw, RN(2) != 0, -180, 180), Spin(Lw), Scale(0), ScaleInOut(1, PLife * 0.3f, PLife * 0.5f), Alpha(0),
    AlphaInOut(1, PLife * 0.3f, PLife * 0.7f),
    Row("529"), Sheet(S::kParticles6), Cell(15, 1), Call(Recipe::kShot, 0.2f), Face(),
    Row("530"), Sheet(S::kParticles6), Cell(14, 1), Life(0.4f), Follow(R(-2, 2), R(-4, 4)), Rot(EDir), AlphaEnd(0),
    Row("531"), Sheet(S::kParticles6), Cell(EParam.x + RN(2), EParam.y), Life(1), Call(Recipe::kBoxSpark, 24),
    Row("532"), Sheet(S::kParticles6), Cell(EParam.x, EParam.y), Use(Recipe::kShatter),
    Row("533"), Sheet(S::kParticles6), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 0.25f), Face(),
    Row("534"), Sheet(S::kParticles4), Cell(RI(0, 2), 15), Life(0.8f), Call(Recipe::kFling, 0.75f),
};

}  // namespace

// Rows 510 and 516 share one throw: the angle lies between 170 and 180 degrees, and the distance
// from 180 times 1.5 is added to both speed limits. At 180 the speed is drawn from 50 to 150, at
// 170 from 65 to 165. The end velocity keeps the direction at length 0.5, and x is mirrored in
// both vectors together, by EDir in row 510 and by odd or even index in 516. Row 519 divides the
// way to the target by PLife, so 100 pixels over its 2 seconds make 50 a second; Life must come
// first there.
std::span<const Op> BurstRows0474()
{
    // The span refers to a constant with static storage and stays valid after the return. Several
    // rows work as a pair or a group and have to be changed together: 476 starts 475, 482 starts
    // 483 to 485, 486 starts 487 to 489, 506 starts 507, 512 starts 513, 518 starts 517, and 524
    // names 525 for its end. In row 486 each Start is followed by its own two StartedSet ops,
    // which pass on target and scale; row 487 places its particle at that target, so a StartedSet
    // must stay behind the Start it belongs to.
    return kRows0474;
}

}  // namespace burst
