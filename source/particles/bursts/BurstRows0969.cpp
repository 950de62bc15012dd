// Bursts of effect types 969 to 1026 and the types that take the default burst: glows, rings and
// puffs under keyframe curves, shots and darts with the emitters they start or carry, the chain of
// links toward a target, rings thrown evenly around the spawn point, fans and steps along a bending
// path, and motes. One item (11442) shifts the cell row of 1011 to 1019.
#include "engine/core/FloatToInt.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

#include <algorithm>
#include <cmath>

namespace burst {

namespace {

// Lz holds the result of comparing EItem with this, 0 or 1. In 1011 to 1014 it turns cell row 5
// into 6; 1016 does the same, while 1017 and 1018 go from row 7 to 8. 1019 adds it to the column
// instead, 14 becoming 15 with the row fixed at 2, and 1015 does not look at it. 1011 passes EItem
// on to the 1012 emitter it starts, so that the trail is drawn from the same row as its dart.
constexpr Val kMarkedItem = 11442;

// Up to four links toward the target, each held back a little longer than the one before: the
// shorter the distance, the fewer links.
void LayLinksToTarget(BurstContext& context)
{
    const ParticleEmitterVars& e = context.emitter.m_vars;
    // The chain is measured from the emitter's position, not the particle's, so moving the
    // particle earlier in the row does not shift the links.
    const CL_Vec2<float> start = e.m_pos;
    const CL_Vec2<float> d = e.m_targetPos - start;
    const CL_Vec2<float> u = SafeNormal(d);
    // The length is kept apart from the direction u because both the number of links and their
    // spacing depend on it.
    const float distance = d.Length();
    // Grows from one link at distance 0 to four at 128 and stays there, as the ratio is capped at
    // 1. At 64 the sum is 1 + 3 * 0.5 = 2.5, which floors to 2; the third link appears at about
    // 86.
    const int32_t links = TruncateToInt(std::floor(1.0f + 3.0f * std::min(distance / 128.0f, 1.0f)));
    // Keeps a zero count away from the two divisions by links further down.
    if (links < 1)
        return;
    // The links share the distance less one unit, so the last one stops just short of the target:
    // 64 gives 63 / 2 = 31.5 per link. The lower bound of 0.5 keeps the step positive when emitter
    // and target are less than 1.5 apart.
    const float step = std::max(distance - 1.0f, 0.5f) / static_cast<float>(links);
    for (int32_t j = 0; j < links; ++j) {
        // Link j sits j + 1 steps out, so none lies on the emitter itself. With a distance of 64
        // and two links they stand at 31.5 and 63.
        const CL_Vec2<float> at = start + u * step + u * (static_cast<float>(j) * step);
        // Each link is an emitter of its own, of type 999, whose row in the table below draws it
        // beside the line. The loop only places, aims and delays it.
        ParticleEmitter* link = context.StartEmitter(999, at, 0.0f, false);
        // A link that could not be started is left out and the loop goes on. Place and delay are
        // both worked out from j, so the links after the gap still appear where and when they
        // would have.
        if (!link)
            continue;
        // Aims one step past the real target. Row 999 takes its direction from its own position to
        // its target, and the last link stands only one unit short of the real one; in the example
        // of 64 it looks from 63 to 95.5 and so has a clear direction along the same line.
        link->m_vars.m_targetPos = e.m_targetPos + u * step;
        // Read from the started link, not from the parent emitter, so the delays below follow the
        // lifetime that the link really has.
        const float timeLeft = link->m_vars.m_lifetime;
        // Spreads the starts over the link's lifetime plus 0.2, after a first wait of 0.1. With
        // four links and a lifetime of 0.4 the delays are 0.1, 0.25, 0.4 and 0.55. Both casts
        // matter: dividing j by links as integers would give 0 each time and start the whole chain
        // at once.
        link->m_vars.m_startDelay = static_cast<float>(j) / static_cast<float>(links) * (timeLeft + 0.2f) + 0.1f;
    }
}

// Particle i lies i steps along a path that starts 45 degrees to the facing's side of the target
// and bends back toward it, each step jittered.
void PlaceAlongBend(BurstContext& context)
{
    const ParticleEmitterVars& e = context.emitter.m_vars;
    ParticleV2& p = context.particle;
    // Only the whole part counts, and its sign picks the side: 1 and -1 give mirrored paths, while
    // 0 makes both angles below zero and the path a straight line. A value such as 0.6 also counts
    // as 0.
    const float facing = static_cast<float>(TruncateToInt(e.m_value));
    // Measured from the spawn point, which is the same start for the whole burst, so its particles
    // agree on step length and first heading.
    const CL_Vec2<float> d = e.m_targetPos - context.spawn;
    // The straight distance is split by the size of the burst: 200 units and 10 particles give
    // steps of 20. The path is bent, so its steps add up to that distance along the curve and not
    // along the line to the target.
    const float stepLength = SafeDivide(d.Length(), static_cast<float>(e.m_particlesPerBurst));
    // The turn per step has the opposite sign to the starting angle, which brings the path back
    // toward the line. With facing 1 and 10 particles it is -11.6 degrees, so the headings run 45,
    // 33.4, 21.8 and so on; the ninth step, the last that the particle with index 9 takes, heads
    // at 45 - 8 * 11.6 = -47.8, nearly the mirror of the first. Dividing by the burst size keeps
    // the overall shape the same for few or many particles.
    const float bend = SafeDivide(-facing * 116.0f, static_cast<float>(e.m_particlesPerBurst));
    // The start heading is the unit direction to the target turned 45 degrees to the facing's
    // side; the loop then unwinds that angle bit by bit.
    CL_Vec2<float> v = TurnedBy(SafeNormal(d), 45.0f * facing);
    // Each particle walks the path again from the start, as nothing is kept between calls. Index 0
    // takes no step and stays where it is, index 3 takes three. The work grows with the square of
    // the burst: 10 particles make 0 + 1 + ... + 9 = 45 steps and twice as many random draws.
    for (int32_t k = 0; k < context.index; ++k) {
        // The heading is brought back to unit length before each use, so rounding from repeated
        // turns cannot stretch or shrink the steps.
        p.m_pos += SafeNormal(v) * stepLength;
        // The two draws are separate statements, x before y, which fixes the order in which random
        // numbers are used up.
        const float jx = RandomRangeFloat(-2.0f, 2.0f);
        const float jy = RandomRangeFloat(-2.0f, 2.0f);
        // The jitter adds up along the walk, so particles further out stray more: after i steps by
        // at most 2 * i on each axis. It moves the position but not v, so the bend itself stays
        // smooth.
        p.m_pos += CL_Vec2<float>{jx, jy};
        // Turning comes after the step, so the first step still leaves at the full 45 degrees.
        v = TurnedBy(v, bend);
    }
}

// Several rows feed others: 973 starts 974, 984 starts 985, 991 starts 994, and 997 starts 998,
// carries 1000 and lays the 999 links. Some numbers are tied together. In 996 the distance is
// divided by 0.3 because the velocity holds for 0.6 of a 0.5 life; change one and the particle
// misses the target. In 1011 a distance of 120 gives the middle dart 120 / 0.4 = 300 and the outer
// ones 160 / 0.4 = 400. For 970 with scale 1, direction 1 and five particles the offsets are -18,
// -10, -2, 6 and 14.
constexpr Op kRows0969[] = {
    Row("969"), Sheet(S::kParticles9), Cell(28, 2), Life(0.5f), If(IOdd == 0),
    PosSet(ETarget.x + R(0, 16), ETarget.y + R(0, 16)), End(), Let(La, R(0, 360)), Curve(CurveField::kRotation),
    Key(0, La), Key(1, La + R(30, 60)), Curve(CurveField::kScale), Key(0, 0.5f, 0.5f), Key(1, 1, 1),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    // Spread evenly over a width of 32 x the scale, in index order.
    Row("970"), Sheet(S::kParticles9), Sel(Lc, TickOdd, 21, 20), Cell(Lc, 2), Life(1.5f), Let(Lw, EScale.x * 32),
    Let(La, EScale.x * -2), Let(Lb, Lw * -0.5f), Let(La, La + Lb), Let(Lb, I * Lw), Let(Ln, N - 1), Let(Lb, Lb / Ln),
    Let(La, La + Lb), Follow(La * EDir, 0), Curve(CurveField::kAlpha), Key(0, 0), Key(0.25f, 1), Key(0.75f, 1), Key(1, 0),
    Let(Lu, R(0.25f, 1)), Curve(CurveField::kScale), Key(0, Lu, Lu), Key(1, Lu + 0.5f, Lu),
    Row("971"), Sheet(S::kParticles9), Sel(Lc, TickOdd, 21, 20), Cell(Lc, 2), Life(1.5f), Vel(R(-10, 10), 0),
    Scale(R(0.25f, 1.25f)), Curve(CurveField::kAlpha), Key(0, 0), Key(0.25f, 1), Key(0.75f, 1), Key(1, 0),
    Row("972"), Sheet(S::kParticles9), Frames<22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2>(0.1f), Life(1.5f),
    Let(Lt, TickOdd), Let(Lx, EScale.x * 16), Sel(Lx, Lt, -Lx, Lx), PosAdd(Lx, 0), Vel(0, -R(10, 20)), Scale(0.5f),
    FlipX(Lt == 0), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("973"), Sheet(S::kParticles9), Cell(30, 2), Call(Recipe::kShot, 0.4f), Face(), Let(Lx, ETarget.x - EPos.x),
    FlipY(Lx < 0),
    Scale(0.7f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.7f, 1), Key(1, 0.2f), Start(974, EPos.x, EPos.y),
    StartedSet(EField::kOffsetX, EOffset.x, EOffset.y), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
    Row("974"), Sheet(S::kParticles9), Cell(31, 2), Call(Recipe::kShot, 0.5f),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(Vu, Vd), PosAdd(Vu.x * -32, Vu.y * -32), Face(),
    FlipY(Vu.x > 0), Align(6), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("976"), Sheet(S::kParticles9), Cell(31, 3), Scale(1), ScaleEnd(1.5f), Alpha(1), AlphaEnd(0),
    // An emitter with an item draws taller, fainter puffs than one without.
    Row("977"), Sheet(S::kParticles9), Cell(6, 3), Life(0.85f), Follow(R(-17, 17), 5).TimesScale(), Let(Lh, EItem != 0),
    Sel(Ly, Lh, 1.5f, 1), Let(Vs, EScale.x, EScale.y * Ly), Vel(0, Vs.y * -20), Rot(EDir), Fg(), FlipX(EDir < 0),
    Align(2), Let(Vw, R(0.6f, 1), R(0.8f, 1.4f)), Let(Vw, Vw.x * Vs.x, Vw.y * Vs.y), Curve(CurveField::kScale),
    Key(0, Vw.x, Vw.y), Key(1, Vw.x * 1.2f, Vw.y * 1.2f), Sel(La, Lh, 0.9f, 0.6f), Curve(CurveField::kAlpha), Key(0, La),
    Key(0.8f, La), Key(1, 0),
    Row("979"), Sheet(S::kLarge3, 64), Cell(7, 4), Life(0.7f), Follow(0, -32), Avatar(), Let(Lm, Trunc(EDir)),
    FlipX(Lm == -1), Blend(1), Curve(CurveField::kScale), Key(0, EScale.x * 0.6f, EScale.y * 0.6f),
    Key(0.7f, EScale.x * 2, EScale.y * 1.75f), Key(1, EScale.x * 2, EScale.y * 1.75f), Curve(CurveField::kAlpha),
    Key(0, 0.45f), Key(0.7f, 0.45f), Key(1, 0),
    Row("980"), Sheet(S::kParticles7), Cell(RN(5), 13), Life(1.3f), Follow(R(-16, 16), R(-8, -16)).TimesScale(),
    Vel(R(-4, 4), R(-32, -48)), Scale(R(0.5f, 0.7f)), Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 0.6f),
    Key(0.7f, 0.6f), Key(1, 0),
    Row("981"), Sheet(S::kParticles9), Cell(6, 3), Life(0.3f), Fg(), Align(2), Curve(CurveField::kScale),
    Key(0, 0.5f, 0.5f), Key(1, 0.7f, 0.7f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("982"), Sheet(S::kLarge4, 64), Cell(9, 6), Follow(0, -24), Fg(), Scale(EScale.x, EScale.y),
    ScaleEnd(EScale.x * 2.5f, EScale.y * 2.5f), Alpha(1), AlphaEnd(0),
    Row("983"), Sheet(S::kParticles9), Cell(RI(21, 23), 3), Use(Recipe::kTumbleAway),
    Row("984"), Sheet(S::kParticles9), Cell(20, 3), Life(1), Follow(0, -8), Avatar(), Vel(0, 60), Scale(1, 1.6f),
    ScaleEnd(1, 2.2f), Alpha(1), AlphaEnd(0), Align(5), Start(985, EPos.x, EPos.y),
    // A cross: the centre and three arms that slow to a stop; an index past the fourth keeps its cell.
    Row("985"), Sheet(S::kParticles9), Life(1), Alpha(1), AlphaEnd(0), If(I == 2), Cell(18, 3), Vel(-40, 0),
    VelEnd(0, 0), Scale(1), ScaleEnd(2), Elif(I == 1), Cell(18, 3), Vel(40, 0), VelEnd(0, 0), Scale(1), ScaleEnd(2),
    FlipX(), Elif(I == 3), Cell(19, 3), PosAdd(0, -10), Vel(0, 40), VelEnd(0, 0), Scale(1), ScaleEnd(2), Elif(I == 0),
    Cell(22, 4), PosAdd(0, -10), Scale(1), ScaleEnd(1.5f), Alpha(0), AlphaInOut(0.5f, 0, PLife * 0.1f), End(),
    Row("986"), Sheet(S::kParticles9), Cell(RI(29, 31), 1), Life(2), If(IOdd == 0), PosAdd(-RI(10, 16), -RI(16, 24)),
    Else(), PosAdd(RI(10, 16), -RI(16, 24)), End(), Vel(R(-16, 16), R(-25, -15)), Rot(R(-10, 10)), Spin(RI(-60, 60)),
    Fg(), Curve(CurveField::kAlpha), Key(0, 1), Key(0.9f, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, 0.7f, 0.7f),
    Key(1, 0.05f, 0.05f),
    Row("987"), Sheet(S::kParticles6), Let(Lc, IMod(I, 3)), Cell(Lc + 3, 3), Life(0.75f),
    PosAdd(0, RI(-16, 16) * EScale.y), Let(Ls, R(20, 30)), Let(Lx, Ls * EDir), Let(Ly, R(-2, 2)), Let(Ly, Ls * Ly),
    Vel(-Lx, -Ly), Curve(CurveField::kScale), Key(0, 0.25f, 0.25f), Key(1, 0.75f, 0.75f), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0), Curve(CurveField::kRotation), Key(0, R(-90, 90)), Key(1, R(-90, 90)),
    Row("988"), Sheet(S::kParticles6), Cell(RI(3, 6), 3), Life(0.75f), Use(Recipe::kRing), Scale(R(0.5f, 1)),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("989"), Sheet(S::kParticles7), Sel(Lc, EToggle, 10, 9), Cell(Lc, 4), Life(0.5f), Let(Lu, R(0.3f, 0.5f)),
    Let(Ly, 0.5f - Lu), Follow(0, Ly * 16).TimesScale(), Avatar(), Scale(EScale.x * Lu, EScale.y * Lu), FlipY(),
    Align(5), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("990"), Sheet(S::kParticles2), Cell(15, 10), Life(0.5f), PosAdd(R(-2, 2), R(-2, 2) + 4),
    Let(Vv, R(-1, 1), R(0.5f, 1)), Normalize(Vv, Vv), Vel(Vv.x * 20, Vv.y * 20), Scale(0.5f), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0),
    Row("991"), Sheet(S::kParticles9), Cell(24, 4), Life(0.35f), Curve(CurveField::kPosition), Key(0, EPos.x, EPos.y),
    Key(1, ETarget.x, ETarget.y), Start(994, EPos.x, EPos.y), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
    Row("992"), Sheet(S::kParticles6), Cell(14, 1), Life(0.25f), Follow(), FlipX(EDir < 0), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0),
    // The emitter's offset carries the push of the swing.
    Row("993"), Sheet(S::kParticles9), Cell(31, 5), Life(0.35f), Follow(), Vel(EOffset.x * 30, EOffset.y * -7.5f),
    Let(Lf, EDir < 0), FlipX(Lf), Sel(La, Lf, 7, 4), Align(La), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("994"), Sheet(S::kParticles9), Cell(30, 5), Life(0.35f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Rot(Angle(Vd)), Align(8), Curve(CurveField::kPosition), Key(0, EPos.x, EPos.y), Key(1, ETarget.x, ETarget.y),
    Curve(CurveField::kScale), Key(0, 0.25f, 1), Key(1, 0.75f, 1),
    Row("995"), Sheet(S::kParticles9), Let(Lc, IMod(I, 3)), Cell(Lc + 25, 4), Life(0.25f), Use(Recipe::kRing),
    Scale(R(0.5f, 1)), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    // On the target by six tenths of the life, stopped there, then swelling and spinning up as it fades.
    Row("996"), Sheet(S::kParticles9), Cell(RI(29, 32), 4), Life(0.5f), Rot(R(0, 360)),
    Let(Vv, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(Vv, Vv.x / 0.3f, Vv.y / 0.3f), Let(Lw, R(30, 60)),
    If(RN(2) != 0), Let(Lw, -Lw), End(), Curve(CurveField::kVelocity), Key(0, Vv.x, Vv.y), Key(0.6f, Vv.x, Vv.y),
    Key(0.61f, 0, 0), Key(1, 0, 0), Curve(CurveField::kAlpha), Key(0, 1), Key(0.65000004f, 1), Key(1, 0),
    Curve(CurveField::kScale), Key(0, 0.1f, 0.1f), Key(0.6f, 1, 1), Key(1, 2, 2), Curve(CurveField::kSpin), Key(0, Lw),
    Key(0.6f, Lw), Key(1, Lw * 6),
    Row("997"), Sheet(S::kParticles9), Cell(2, 4), Call(Recipe::kShot, 0.5f), Face(), Start(998, EPos.x, EPos.y),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), Call(Recipe::kCarryWithTarget, 1000), Native(LayLinksToTarget),
    Row("998"), Sheet(S::kParticles9), Cell(0, 4), Life(0.5f), Owner(), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Normalize(Vu, Vd), Rot(Angle(Vu)), Let(Lw, Len(Vd)), Scale(Lw / 64, 2), ScaleEnd(Lw / 32, 2), Alpha(0),
    AlphaInOut(1, PLife * 0.5f, PLife * 0.5f), FlipY(Vu.x >= 0), Align(6),
    // Beside the line, on its left as seen along it; a target to the left turns it the other way.
    Row("999"), Sheet(S::kParticles9), Cell(1, 4), Life(ETimeLeft), Owner(),
    Let(Vu, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(Vu, Vu), Let(Lf, Vu.x < 0), If(Lf), Let(Vm, Vu.y, -Vu.x),
    Else(), Let(Vm, -Vu.y, Vu.x), End(), PosAdd(Vm.x * 8, Vm.y * 8), Let(La, Angle(Vu)), If(Lf), Let(La, La - 90),
    Rot(La), RotEnd(La - 90), Else(), Rot(La), RotEnd(La + 90), End(), Alpha(1), AlphaEnd(0),
    Row("1000"), Sheet(S::kParticles9), Cell(RI(3, 7), 4), Life(0.3f), Owner(), PosAdd(R(-16, 16), R(-16, 16)),
    Sel(Ls, ETarget.x > EPos.x, -1, 1), Let(Lx, R(0.5f, 1)), Let(Lx, Lx * Ls), Let(Ly, R(-0.3f, 1)),
    Vel(Lx * 60, Ly * 60), Rot(R(0, 360)), RotEnd(R(0, 360)), Scale(R(0.5f, 1)), Alpha(1), AlphaEnd(0),
    Row("1006"), Sheet(S::kParticles9), Cell(10, 5), Use(Recipe::kCurveStreak),
    Row("1007"), Sheet(S::kParticles9), Cell(11, 5), Call(Recipe::kShot, 0.5f), Face(),
    Call(Recipe::kCarryWithTarget, 1006),
    // Three darts: the middle one straight along the line, the outer ones 45 degrees to either side and
    // a third faster, their velocity turning toward a point past the target.
    Row("1011"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), Cell(9, Lz + 5), Life(0.4f), Face(),
    Let(Lk, I - 1), Let(Vd, ETarget.x - Spawn.x, ETarget.y - Spawn.y), Let(Lh, Len(Vd)), Normalize(Vu, Vd),
    Let(Lq, Abs(Lk)), Let(La, Lq * Lh), Let(La, La / 3), Let(La, Lh + La), Let(Ls, La / 0.4f), Let(Lb, Lk * 45),
    Turn(Vw, Vu, Lb), Let(Lc, Ls / 2), Let(Le, Lq * 0.5f), Let(Lc, Lc + Le), Let(Vm, Vw.x * Lc, Vw.y * Lc),
    Let(Vm, Spawn.x + Vm.x, Spawn.y + Vm.y), Let(Ve, Vd.x * 2, Vd.y * 2), Let(Ve, ETarget.x + Ve.x, ETarget.y + Ve.y),
    Let(Ve, Ve.x - Vm.x, Ve.y - Vm.y), Normalize(Ve, Ve), Curve(CurveField::kVelocity), Key(0, Vw.x * Ls, Vw.y * Ls),
    Key(1, Ve.x * Ls, Ve.y * Ls), Start(1012, EPos.x, EPos.y), CarryStarted(),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), StartedSet(EField::kItemId, EItem), StartedSet(EField::kDir, Lk),
    Row("1012"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), Frame(6, Lz + 5), Frame(7, Lz + 5),
    Frame(8, Lz + 5), FrameTime(0), Life(0.8f), Vel(0, -32), Scale(R(0.3f, 0.8f)), Alpha(1), AlphaEnd(0),
    Native(PlaceAlongBend),
    Row("1013"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), Frame(3, Lz + 5), Frame(4, Lz + 5),
    Frame(5, Lz + 5), FrameTime(0), Use(Recipe::kRiseBehind),
    Row("1014"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), Cell(RI(0, 3), Lz + 5),
    Use(Recipe::kDriftBehind),
    Row("1015"), Sheet(S::kLarge4, 64), Cell(4, 2), Life(1.5f), Follow(), Rot(R(30, 360)), Avatar(),
    Curve(CurveField::kScale), Key(0, EScale.x, EScale.y), Key(0.7f, EScale.x * 1.75f, EScale.y * 1.75f),
    Key(1, EScale.x * 1.75f, EScale.y * 1.75f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.7f, 1), Key(1, 0),
    Row("1016, 1017"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), If(EType == 1017),
    Cell(RI(3, 6), Lz + 7), Else(), Cell(RI(6, 9), Lz + 5), End(), Life(1), Let(La, R(30, 330)), Let(La, La + 90),
    Polar(Vv, La, R(60, 80)), Vel(Vv.x, Vv.y), Acc(0, 80), Let(Ls, R(0.1f, 0.4f)), Curve(CurveField::kScale),
    Key(0, 1, 1), Key(1, Ls, Ls), Curve(CurveField::kSpin), Key(0, 15), Key(1, 5), Curve(CurveField::kAlpha), Key(0, 1),
    Key(1, 0),
    Row("1018"), Sheet(S::kParticles9), Let(Lz, EItem == kMarkedItem), Cell(2, Lz + 7), Life(0.25f), Follow(),
    Rot(R(0, 360)), Curve(CurveField::kScale), Key(0, 0.7f, 0.7f), Key(1, 1.2f, 1.2f), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0),
    Row("1019"), Sheet(S::kLarge4, 64), Let(Lz, EItem == kMarkedItem), Cell(Lz + 14, 2), Life(EInterval),
    Follow(EOffset.x, EOffset.y), Rot(R(0, 360)), Avatar(), Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 1), Key(1, 0),
    Curve(CurveField::kScale), Key(0, EScale.x * 1.3f, EScale.y * 1.3f), Key(1, EScale.x * 1.75f, EScale.y * 1.75f),
    Row("1020"), Sheet(S::kLarge4, 64), Cell(12, 8), Life(0.35f), Follow(), Avatar(), Curve(CurveField::kAlpha),
    Key(0, 0), Key(0.2f, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, 0.8f, 0.8f), Key(1, 2, 2),
    Row("1021"), Sheet(S::kParticles9), Frames<23, 6, 24, 6, 25, 6, 26, 6, 27, 6, 28, 6>(0.1f), Life(1),
    Follow(R(-28, 28), R(0, -4)), Avatar(), Vel(0, -60), Scale(R(0.5f, 0.7f)), Curve(CurveField::kAlpha), Key(0, 1),
    Key(0.5f, 1), Key(1, 0),
    Row("1022"), Sheet(S::kParticles), Cell(2, 1), Life(0.1f), Follow(), Use(Recipe::kSlash), Blend(1),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("1023"), Sheet(S::kParticles9), Cell(10, 6), Life(0.35f), Follow(), Rot(RI(0, 360)), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0.5f), Curve(CurveField::kScale), Key(0, 0.25f, 0.25f), Key(1, 0.75f, 0.75f),
    Row("1024"), Sheet(S::kParticles9), Sel(Lc, TickOdd, 12, 11), Cell(Lc, 6), Life(0.35f),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(La, Angle(Vd)), If(La < 0), Let(La, La + 360), End(), Rot(La),
    Let(Lf, Vd.x < 0), FlipX(Lf), FlipY(Lf), Curve(CurveField::kPosition), Key(0, EPos.x, EPos.y),
    Key(1, ETarget.x, ETarget.y),
    Row("1025"), Sheet(S::kParticles9), Cell(RI(13, 19), 6), Life(0.5f), Use(Recipe::kRing), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0),
    Row("1026"), Sheet(S::kParticles9), Cell(22, 6), Life(1), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Curve(CurveField::kScale), Key(0, 0.5f, 0.5f), Key(1, 1, 1),
    Row("773, 800, 801, 807, 808, 813, 814, 819, 820, 824, 1002, 1008, 1009, 1010"), Use(Recipe::kDefaultBurst),
};

}  // namespace

// Besides plain values the ops carry the two functions above, given to Native in 997 and 1012.
// Those have no name outside this source file, so the table returned here is how they come to be
// called. They act on the context they are handed and keep no state of their own, so the same
// table can be run for emitter after emitter.
std::span<const Op> BurstRows0969()
{
    // No op is copied: the span points at the constant array, which lives as long as the program,
    // and takes its length from the array's type.
    return kRows0969;
}

}  // namespace burst
