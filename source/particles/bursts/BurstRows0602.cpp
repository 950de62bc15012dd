// Bursts of effect types 602 to 665 (but 663): shots, one fanned by the direction and one along a
// sine path, beams and flashes at the target, sprays, drifting puffs and smoke, swirls on the
// emitter, four-piece bursts by index, counters in the emitter's burst count and a chain of emitters
// toward the target.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

#include <algorithm>
#include <cmath>

namespace burst {

namespace {

// A beam (649) and a scatter (651, carried) at the emitter, then one to four emitters of type 650
// laid toward the target, the farther the target the more, each firing a little after the one before.
void StartChain(BurstContext& context)
{
    // The starting emitter's values are read through a reference, not copied, so each start point,
    // target and distance below comes from this one emitter. Row 648 runs this function through
    // Native once its shot is set up, and the three types started here are rows 649, 650 and 651
    // of the table below, so a change to what those rows read must be matched here.
    const ParticleEmitterVars& e = context.emitter.m_vars;
    // The call's arguments carry no target, so it is set by hand: row 649 takes both its angle and
    // its length from target minus position. Its scale along the beam grows from length / 64 to
    // length / 32, so a target 128 units away gives 2, then 4. If the beam cannot be started, the
    // scatter and the links still follow.
    if (ParticleEmitter* beam = context.StartEmitter(649, e.m_pos, 0.0f, false))
        beam->m_vars.m_targetPos = e.m_targetPos;
    // Tested on its own, so the scatter does not depend on the beam having started.
    if (ParticleEmitter* scatter = context.StartEmitter(651, e.m_pos, 0.0f, false)) {
        // Row 651 compares this target's x with its own to choose a side. A target to the right
        // gives its pieces a horizontal velocity of -30 to -60, away from the target; otherwise
        // the velocity is 30 to 60.
        scatter->m_vars.m_targetPos = e.m_targetPos;
        // Of the emitters started here, only the scatter is handed to Carry. The call stays inside
        // the null test because it needs a started emitter.
        context.Carry(scatter);
    }
    // Runs from the emitter to its target, so u points forward along the chain. The number of
    // links, their spacing and their places all derive from this one difference.
    const CL_Vec2<float> d = e.m_targetPos - e.m_pos;
    // SafeNormal is used in place of a plain division by the length, since emitter and target may
    // share one point and the length is then 0.
    const CL_Vec2<float> u = SafeNormal(d);
    // Measured on d and not on u, because the spacing below needs the real distance in position
    // units.
    const float length = d.Length();
    // One link is certain, and another comes with each full third of 128 units, about 42.7. At 100
    // units, 100 / 128 is 0.78, and 1 + 3 * 0.78 is 3.34, which gives 3 links. The min caps the
    // share at 1, so from 128 units on the count stays at 4 however far the target is.
    const int32_t links = TruncateToInt(std::floor(1.0f + 3.0f * std::min(length / 128.0f, 1.0f)));
    // The count divides twice below, so it must be at least 1 from here on. For a finite length
    // the formula already gives 1 to 4. The beam and the scatter have been started by now and stay
    // either way.
    if (links < 1)
        return;
    // The last link ends one unit short of the target instead of on it: at 100 units with 3 links
    // the step is 99 / 3 = 33. The lower bound of 0.5 takes over when the target is nearer than
    // 1.5 units, where length - 1 gets very small or negative, and a negative step would lay the
    // link behind the emitter.
    const float step = std::max(length - 1.0f, 0.5f) / static_cast<float>(links);
    // The index sets both the place and the turn of a link: the one nearest the emitter has j = 0
    // and fires first, so the chain runs outward.
    for (int32_t j = 0; j < links; ++j) {
        // The factor is j + 1, so no link lands on the emitter itself, where the beam and the
        // scatter already start. With a step of 33 the three links stand 33, 66 and 99 units out.
        // They are all created in this one pass, and only the start delay set below makes them
        // fire in turn.
        ParticleEmitter* link = context.StartEmitter(650, e.m_pos + u * (step * static_cast<float>(j + 1)), 0.0f, false);
        // A link that cannot be started leaves a gap and nothing more. Place and delay depend on j
        // alone, not on how many links were made, so the later ones still land where and when they
        // should.
        if (!link)
            continue;
        // Read from the new link and not from the emitter that starts it, so the delays follow the
        // lifetime the link was given. A different lifetime for type 650 therefore also stretches
        // or tightens the timing of the whole chain.
        const float timeLeft = link->m_vars.m_lifetime;
        // The delays are spread evenly over the link's lifetime plus 0.2, after a first wait of
        // 0.1. With 4 links and a lifetime of 1 they are 0.1, 0.4, 0.7 and 1.0. More links pack
        // closer together instead of making the chain last longer. The casts matter: as whole
        // numbers, j / links would be 0 for each link and all of them would fire together.
        link->m_vars.m_startDelay = 0.1f + (static_cast<float>(j) / static_cast<float>(links)) * (timeLeft + 0.2f);
        // The target is put one step past the real one. Row 650 uses it only for a direction,
        // which it normalizes, so the extra distance does not change the look, but it keeps the
        // target ahead of the link. With the real target 0.2 units away the link stands 0.5 out,
        // already past it, and would turn around; the shifted target at 0.2 + 0.5 = 0.7 still lies
        // ahead.
        link->m_vars.m_targetPos = e.m_targetPos + u * step;
    }
}

// The ops after a Row belong to the types in its label, up to the next Row, and work in order.
// PLife must be read after the life is set, and a Let often overwrites a value used earlier in the
// row, so moving one changes what follows. In row 614 a count of 7 gives 7 / 5 = 1, which is odd,
// so the column moves by 3; counts 0 to 4 move it by 0. Row 630 lives 0.7 and delays type 631 by
// the same 0.7, so that it starts as the particle arrives; change both together.
constexpr Op kRows0602[] = {
    Row("602"), Sheet(S::kParticles2), Cell(4, 8), Life(2), Let(Ld, EDir), Let(Lx, R(0, 10)), Let(Lx, Lx * Ld),
    Vel(Lx / PLife, 0), Let(La, R(0, 360)), Rot(La), Let(Lb, Ld * 90), RotEnd(La + Lb), Let(Ls, R(0.4f, 0.6f)),
    Scale(EScale.x * Ls, EScale.y * Ls), Alpha(0), AlphaInOut(1, PLife * 0.15f, PLife * 0.85f),
    Row("603"), Sheet(S::kParticles3, 64), Cell(7, 5), Call(Recipe::kShot, 0.25f), Face(), Let(Lx, ETarget.x - EPos.x),
    Sel(Ls, Lx > 0, 1, -1), Spin(Ls * 1440), FlipY(Ls < 0),
    Row("604"), Sheet(S::kParticles2), Cell(4, 8), Life(2), Call(Recipe::kDrift, 10, 30), Scale(R(0.3f, 1)), Alpha(0),
    AlphaInOut(0.8f, PLife * 0.5f, PLife * 0.5f),
    Row("605, 606"), Sheet(S::kParticles6), Cell(RI(5, 7), 6), Life(1.5f), If(EType == 605),
    Call(Recipe::kDrift, 30, 18), Else(), Vel(EDir * 50, 0), PosAdd(R(-30, 0) * EDir, R(0, 48)), End(), Scale(0.5f),
    ScaleInOut(1, PLife * 0.5f, PLife * 0.5f), Alpha(0), AlphaInOut(0.8f, PLife * 0.5f, PLife * 0.5f), Blend(1),
    Row("607"), Sheet(S::kLarge2, 64), Cell(RI(4, 6), 0), Call(Recipe::kShot, 0.35f), Scale(0.35f), ScaleEnd(0.5f),
    // A point drawn evenly over a triangle above the emitter.
    Row("608"), Sheet(S::kParticles6), Life(1), FramesOverLife<0, 10, 1, 10, 2, 10, 3, 10>(), Let(Ls, R(0, 1)),
    Let(Ls, Sqrt(Ls)), Let(Lq, R(0, 1)), Let(La, 1 - Ls), Let(Lb, 1 - Lq), Let(Lb, Ls * Lb), Let(Lc, Ls * Lq),
    Let(Lx, Lc - Lb), Let(Lx, Lx * 28), Let(Ly, La * -52), Let(Lz, Lb + Lc), Let(Lz, Lz * -4), Let(Ly, Ly + Lz),
    Follow(Lx, Ly).TimesScale(), Avatar(), Scale(0.5f), Blend(1), Priority(255),
    Row("609"), Sheet(S::kParticles6), Cell(RI(11, 13), 10), Life(1), Call(Recipe::kBoxSpark, 10), Face(),
    Spin(RI(100, 150)),
    // The column from the size of the direction, the side from its sign.
    Row("610"), Sheet(S::kParticles6), Let(Ld, EDir), If(Ld < 0), Let(Lx, -Ld - 1), Cell(Trunc(Lx), 9), Let(Ls, -1),
    Else(), Let(Lx, Ld - 1), Cell(Trunc(Lx), 9), Let(Ls, 1), End(), Life(1), Vel(Ls * 30, 0), Alpha(0.3f), AlphaEnd(0),
    ThreeLevel(1, PLife * 0.3f, PLife * 0.3f),
    Row("611"), Sheet(S::kParticles2), Cell(RI(14, 16), 10), Life(0.5f), If(EDir != 0), Life(1), Vel(EDir * 30, 0),
    End(), Scale(0.75f), ScaleInOut(1, PLife * 0.5f, PLife * 0.5f), Alpha(0), AlphaInOut(1, PLife * 0.5f, PLife * 0.5f),
    Row("612"), Sheet(S::kParticles6), Cell(RI(0, 3) + 4, 10), Life(0.4f), Scale(0.5f), ScaleEnd(0.7f), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.9f),
    Row("613"), Sheet(S::kParticles6), Cell(RI(0, 3) + 7, 10), Call(Recipe::kShot, 0.25f), Let(Lx, ETarget.x - EPos.x),
    Let(La, Lx > 0), FlipX(La == 0),
    // Cells by the emitter's item, in groups that change every five particles of its count.
    Row("614"), Life(1), Let(Lf, Trunc(EDir)), PosAdd(Lf * -29, 4).TimesScale(), Vel(Lf * -60, 0),
    Curve(CurveField::kAlpha), Key(0, 0.3f), Key(0.5f, 1), Key(1, 0), FlipX(Lf == 1), Align(2),
    Let(Lk, IDiv(EBurstCount, 5)), Let(Lk, IMod(Lk, 2)), Sel(Lk, Lk != 0, 3, 0), If(EItem == 10492),
    Sheet(S::kLarge2, 64), Cell(RI(0, 3) + Lk, 4), Blend(1), Elif(EItem == 11382), Sheet(S::kLarge4, 64),
    Cell(RI(7, 10) + Lk, 7), End(), SetE(EField::kBurstCount, EBurstCount + 1),
    Row("615"), Sheet(S::kParticles6), Cell(15, 10), Life(0.8f), Scale(0.7f), AlphaEnd(0), Let(Lm, Trunc(EDir)),
    FlipX(Lm == -1),
    Row("616"), Sheet(S::kParticles6), Cell(RI(0, 4), 11), Life(2.5f), Let(Lf, Trunc(EDir)), Let(Lb, RI(240, 300)),
    Let(Lx, CosD(Lb)), Let(Lx, Lf * Lx), Let(Ly, SinD(Lb)), Let(Vv, Lx, -Ly), Let(Ls, R(4, 8)), Let(Lx, Vv.x * Ls),
    Let(Ly, Vv.y * Ls), Let(La, R(-2, 4)), Let(La, Lf * La), Let(Lx, Lx - La), Let(Lb, R(-4, 4)), Let(Ly, Ly + Lb),
    PosAdd(Lx, Ly), Let(Ls, R(40, 60)), Vel(Vv.x * Ls, Vv.y * Ls), Spin(R(240, 360)), AlphaEnd(0), FlipX(Lf == -1),
    Row("617"), Sheet(S::kParticles6), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 0.25f), Face(), ScaleEnd(1.5f, 1),
    Alpha(0), AlphaInOut(1, 0.1f, 1),
    Row("618"), Sheet(S::kParticles4), Cell(9, 2), Use(Recipe::kShatter), Blend(1),
    Row("619"), Sheet(S::kParticles6),
    Frames<0, 12, 1, 12, 2, 12, 3, 12, 4, 12, 5, 12, 6, 12, 7, 12, 8, 12, 9, 12, 10, 12, 11, 12>(0.1f), Life(8), Follow(),
    Scale(EScale.x, EScale.y), Alpha(0), AlphaInOut(1, 0, PLife - 1), Blend(1),
    Row("620"), Sheet(S::kParticles6), Cell(11, 14), Life(0.75f), Follow(R(-17, 17), 5).TimesScale(), Fg(), Vel(0, -20),
    Rot(EDir), Let(La, EParam.x == 0), Let(Lb, EParam.y == 1), Let(Lp, La && Lb), Sel(Lm, Lp, 1.5f, 1),
    Let(Vs, R(0.6f, 1), R(0.8f, 1.4f)), Let(Vs, Vs.x * EScale.x, Vs.y * EScale.y), Let(Vs, Vs.x, Vs.y * Lm),
    Scale(Vs.x, Vs.y), ScaleEnd(Vs.x * 1.2f, Vs.y * 1.2f), Sel(La, Lp, 0.9f, 0.6f), Alpha(La), FlipX(EDir < 0), Align(2),
    Row("621"), Sheet(S::kParticles4), Cell(9, 2), Life(1.3f), Follow(R(-16, 16), R(-8, -16)).TimesScale(),
    Vel(R(-4, 4), R(-32, -48)), Scale(R(0.7f, 1)), Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 1), Key(0.7f, 1),
    Key(1, 0), Blend(1),
    Row("622"), Sheet(S::kParticles6), Cell(11, 14), Life(0.3f), Fg(), Scale(0.5f), ScaleEnd(0.7f),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Align(2),
    Row("623"), Sheet(S::kParticles6), Cell(15, 11), Call(Recipe::kShot, 0.35f), Scale(Abs(EDir)), FlipX(EDir < 0),
    Row("624"), Sheet(S::kParticles6), Cell(RI(13, 15), 11), Life(0.75f), PosSet(ETarget.x, ETarget.y),
    Let(La, R(0, 359) + 90), Polar(Vv, La, R(40, 50)), Vel(Vv.x, Vv.y), Let(Lk, RI(0, 2)), Let(Lk, Lk + 1),
    Scale(Lk * 0.5f), Let(Ls, R(0.5f, 0.75f)), Let(Ls, Ls * Lk), ScaleEnd(Ls * EDir), AlphaEnd(0),
    Row("625"), Sheet(S::kParticles6), Cell(14, 1), Life(0.2f), PosSet(ETarget.x, ETarget.y), Scale(Abs(EDir)),
    FlipX(EDir < 0),
    Row("626"), Call(Recipe::kFlare, EDir > 0), Col(1, 1, 1), Alpha(E(EField::kColR)),
    Row("627"), Call(Recipe::kFlare, EDir < 0), Alpha(0.5f),
    Row("628"), Sheet(S::kParticles6), Cell(10, 13), Life(0.5f), Follow(), Curve(CurveField::kScale), Key(0, 0.2f, 0.2f),
    Key(1, 0.5f, 0.5f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Blend(1),
    Row("629"), Sheet(S::kParticles6), If(RN(2) != 0), Cell(6, 15), Else(), Cell(6, 13), End(), Life(0.5f), Owner(),
    PosAdd(R(-14, 14), R(-10, 16)), Target(ETarget.x, ETarget.y), Let(Lx, ETarget.x - PPos.x), Let(Lx, Lx - EOffset.x),
    Let(Ly, ETarget.y - PPos.y), Let(Ly, Ly - EOffset.y), Vel(Lx / PLife, Ly / PLife), Curve(CurveField::kScale),
    Key(0, 0.8f, 0.8f), Key(0.8f, 0.2f, 0.2f), Key(1, 0.2f, 0.2f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Blend(1),
    // Along a sine path; the emitter's count spreads the later particles wider.
    Row("630"), Sheet(S::kParticles6), Cell(11, 13), Life(0.7f), Let(Lf, Trunc(EDir)), Let(Lc, EBurstCount),
    Let(Lx, R(13, 16)), Let(Lx, Lx * Lf), Let(Lx, Lx * Lc), Let(Ly, R(4, 6)), Let(Ly, Ly * Lc), PosAdd(Lx, Ly),
    Target(ETarget.x - Lx, ETarget.y - Ly), Let(Vs, PPos.x, PPos.y), Sine(Vs, Lf, 12, 2, 0), Let(Lk, Lc * 0.3f + 0.3f),
    Curve(CurveField::kScale), Key(0, Lk, Lk), Key(1, 1, 1), Start(631, PTarget.x, PTarget.y).WithSound(),
    StartedSet(EField::kStartDelay, 0.7f), SetE(EField::kBurstCount, EBurstCount + 1),
    Row("631"), Sheet(S::kParticles6), Cell(6, 15), Life(1), PosAdd(R(-8, 8), R(-8, 8)), Vel(R(-8, 8), R(-8, 8)),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Blend(1),
    Row("632, 633"), Sheet(S::kParticles6), If(EType == 632), Cell(6, 14), Else(), Cell(5, 14), Blend(1), End(),
    Let(Lt, ETimeLeft), Life(Lt * 1.2f), Let(Vu, R(-32, 32), R(-32, 32)), Normalize(Vu, Vu),
    Let(Vu, Vu.x * EScale.x, Vu.y * EScale.y), Let(La, Lt * -0.5f + 1), Let(La, La * 24), Let(Lx, Vu.x * La),
    Let(Ly, Vu.y * La), Let(Lb, EScale.y * -16), PosAdd(Lx, Ly + Lb), Fg(), Let(Lv, Lt * 12), Let(Lv, Lv / Lt),
    Vel(Vu.x * Lv, Vu.y * Lv), Rot(0), RotEnd(R(-45, 45)), Scale(0.25f), ScaleEnd(1), Alpha(0.25f),
    AlphaInOut(1, PLife * 0.5f, PLife * 0.9f),
    Row("634"), Sheet(S::kParticles6), Frames<0, 14, 1, 14, 2, 14, 3, 14, 4, 14>(0.1f), Life(0.5f),
    Let(La, R(0, 359) + 90), Polar(Vu, La, 1), Let(Ls, R(6, 16)), Let(Lx, Vu.x * Ls), Let(Ly, Vu.y * Ls),
    PosSet(ETarget.x + Lx, ETarget.y + Ly), Let(Ls, R(15, 25)), Vel(Vu.x * Ls, Vu.y * Ls), Spin(R(0, 360)),
    Let(Lk, R(0, 1)), Let(Lk, Trunc(Lk)), Let(Lk, Lk + 1), Scale(Lk * 0.5f), ScaleEnd(Lk * 0.75f),
    Row("635"), Sheet(S::kParticles6), Cell(RI(6, 10), 13), Life(1.25f), Let(La, R(0, 359) + 90), Polar(Vu, La, 1),
    PosSet(ETarget.x + Vu.x * 12, ETarget.y + Vu.y * 12), Let(Ls, R(15, 30)), Vel(Vu.x * Ls, Vu.y * Ls),
    VelEnd(PVel.x * 0.1f, PVel.y * 0.1f), Sel(Lg, RI(0, 2) == 1, 1, -1), Let(Lw, R(35, 75)), Let(Lw, Lw * Lg), Spin(Lw),
    SpinEnd(Lw * 0.5f), Let(Ls, R(0.3f, 0.75f)), Scale(Ls), ScaleEnd(Ls * 1.5f), Alpha(0),
    AlphaInOut(1, PLife * 0.5f, PLife * 0.5f),
    Row("636"), Sheet(S::kParticles6), Cell(7, 14), Life(0.25f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Normalize(Vd, Vd), Vel(Vd.x * -64, Vd.y * -64), Face(), Scale(EScale.x * 0.75f, EScale.y * 0.75f),
    ScaleEnd(EScale.x * 1.5f, EScale.y * 1.5f), AlphaEnd(0), Blend(1), FlipX(),
    Row("637"), Sheet(S::kParticles6), Cell(9, 14), Life(0.25f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Let(Lm, Len(Vd)), Normalize(Vu, Vd), Let(La, Lm / 2), PosAdd(Vu.x * La, Vu.y * La), Rot(Atan2D(Vd.y, Vd.x)),
    Let(Lk, Lm / 32), Scale(Lk, EScale.y * 1.5f), ScaleEnd(Lk, 0), AlphaEnd(0),
    Row("638"), Sheet(S::kParticles6), Cell(10, 14), Life(0.25f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Let(Lm, Len(Vd)), Normalize(Vu, Vd), PosAdd(Vu.x * Lm, Vu.y * Lm), Rot(Atan2D(Vd.y, Vd.x)), Scale(EScale.x, EScale.y),
    AlphaEnd(0),
    // Particle i at i / (n - 1) of the way, each smaller than the one before; one particle stays at the start.
    Row("639"), Sheet(S::kParticles6), Cell(8, 14), Life(0.25f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Let(Lm, Len(Vd)), Normalize(Vu, Vd), Let(Ln, N - 1), Let(La, Lm / Ln), Let(La, La * I), PosAdd(Vu.x * La, Vu.y * La),
    Rot(Atan2D(Vd.y, Vd.x)), Let(Lb, I * 0.3f), Let(Lb, Lb / Ln), Let(Lb, 1 - Lb), Let(Vs, Lb * 0.75f, Lb * 1.5f),
    Let(Vs, Vs.x * EScale.x, Vs.y * EScale.y), Scale(Vs.x, Vs.y), ScaleEnd(Vs.x * 1.5f, Vs.y * 1.5f), AlphaEnd(0),
    FlipY(EPos.x > ETarget.x), Blend(1),
    Row("640"), Sheet(S::kParticles), Cell(1, 1), Life(2), Let(Lx, ETarget.x - EPos.x), Let(Ly, ETarget.y - EPos.y),
    Vel(Lx / PLife, Ly / PLife), Let(La, R(0, 360)), Rot(La), RotEnd(La - 1440), Scale(0.5f), ScaleEnd(0), Blend(1),
    Row("641, 642"), Sheet(S::kParticles4), If(EType == 641), Cell(3, 12), Else(), Cell(5, 12), End(), Life(1),
    Follow(0, -8), Vel(0, 60), Scale(1, 1.6f), ScaleEnd(1, 2.2f), AlphaEnd(0), Align(5), If(EType == 641),
    Start(643, EPos.x, EPos.y), Else(), Start(644, EPos.x, EPos.y), End(),
    Row("643, 644"), Life(1), AlphaEnd(0), If(I == 0), If(EType == 643), Cell(5, 2), Sheet(S::kParticles4), Else(),
    Cell(7, 10), Sheet(S::kParticles2), End(), PosAdd(0, -10), ScaleEnd(1.5f), Alpha(0),
    AlphaInOut(0.5f, 0, PLife * 0.1f), Elif(I == 1), Sheet(S::kParticles6), If(EType == 643), Cell(12, 14), Else(),
    Cell(14, 14), End(), Vel(40, 0), VelEnd(0, 0), FlipX(), ScaleEnd(2), Elif(I == 2), Sheet(S::kParticles6),
    If(EType == 643), Cell(12, 14), Else(), Cell(14, 14), End(), Vel(-40, 0), VelEnd(0, 0), ScaleEnd(2), Elif(I == 3),
    Sheet(S::kParticles6), If(EType == 643), Cell(13, 14), Else(), Cell(15, 14), End(), PosAdd(0, -10), Vel(0, 40),
    VelEnd(0, 0), ScaleEnd(2), Else(), Sheet(S::kParticles6), End(),
    Row("645"), Sheet(S::kParticles3, 64), Cell(7, 6), Life(0.7f), Follow(0, -32), Avatar(), Curve(CurveField::kScale),
    Key(0, EScale.x, EScale.y), Key(0.7f, EScale.x * 2, EScale.y * 1.75f), Key(1, EScale.x * 2, EScale.y * 1.75f),
    Curve(CurveField::kAlpha), Key(0, 0.3f), Key(0.7f, 0.3f), Key(1, 0), Let(Lm, Trunc(EDir)), FlipX(Lm == -1), Blend(1),
    // A fan of three by the direction: the shot is turned by the target's angle in radians, read as
    // degrees, plus -7, 0 or 7. Any other direction adds nothing.
    Row("646"), Sheet(S::kParticles6), Cell(11, 14), Call(Recipe::kShot, 0.3f), Scale(0.4f), ScaleEnd(0.6f, 1),
    AlphaEnd(0.1f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(La, Atan2D(Vd.y, Vd.x)),
    Let(La, La * 0.017453292f), Let(Lm, Trunc(EDir)), If(Lm == 0), Let(Lw, -7), Elif(Lm == 2), Let(Lw, 7), Else(),
    Let(Lw, 0), End(), Let(La, La + Lw), Let(Vv, PVel.x, PVel.y), Turn(Vv, Vv, La), Vel(Vv.x, Vv.y),
    Row("647"), Sheet(S::kParticles6), Cell(RI(0, 2) + 7, 15), Life(1), Sel(Ls, EDir > 0, 1, -1), Let(La, R(-15, 15)),
    Let(Lv, Ls * 5), Polar(Vv, La, Lv), Vel(Vv.x, Vv.y), Scale(0.2f), ScaleEnd(0.5f), Alpha(0.2f), AlphaEnd(0),
    ThreeLevel(0.8f, PLife * 0.1f, PLife * 0.8f),
    Row("648"), Sheet(S::kParticles7), Cell(3, 0), Call(Recipe::kShot, 0.5f), Face(), Native(StartChain),
    Row("649"), Sheet(S::kParticles7), Cell(1, 0), Life(0.5f), Owner(), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Normalize(Vu, Vd), Let(Lw, Len(Vd)), Let(Lw, Lw / 32), Let(Lw, Lw * 0.5f), Rot(Angle(Vu)), Scale(Lw, 2),
    ScaleEnd(Lw * 2, 2), Alpha(0), AlphaInOut(1, 0.25f, 0.25f), FlipY(Vu.x >= 0), Align(6),
    Row("650"), Sheet(S::kParticles7), Cell(2, 0), Life(ETimeLeft), Owner(), Let(Vu, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Normalize(Vu, Vu), Let(Lf, Vu.x < 0), If(Lf), Let(Vm, Vu.y, -Vu.x), Else(), Let(Vm, -Vu.y, Vu.x), End(),
    PosAdd(Vm.x * 8, Vm.y * 8), Let(La, Angle(Vu)), If(Lf), Let(La, La - 90), Rot(La), RotEnd(La - 90), Else(), Rot(La),
    RotEnd(La + 90), End(), AlphaEnd(0),
    Row("651"), Sheet(S::kParticles7), Cell(RI(4, 8), 0), Life(0.3f), Owner(), PosAdd(R(-16, 16), R(-16, 16)),
    Target(ETarget.x, ETarget.y), Sel(Ls, ETarget.x > EPos.x, -1, 1), Let(Lx, R(0.5f, 1)), Let(Lx, Lx * Ls),
    Let(Ly, R(-0.3f, 1)), Vel(Lx * 60, Ly * 60), Rot(R(0, 360)), RotEnd(R(0, 360)), Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("652"), Sheet(S::kParticles5), Call(Recipe::kSwirl, 9),
    Row("653"), Life(2.2f), Call(Recipe::kSmoke, RI(0, 2) + 12, 0, 16), Acc(0, -12), Rot(90),
    Row("654"), Life(2), Call(Recipe::kSmoke, RI(0, 3) + 8, 0, 12), Acc(0, -12),
    Row("655"), Let(Lu, EDir > 0), Sel(Lt, Lu, 2, 2.5f), Life(Lt), Call(Recipe::kSmoke, 11, 0, 8), If(Lu), Acc(0, -12),
    Else(), Acc(0, -6), End(), FlipX(EToggle), FlipY(),
    Row("656"), Sheet(S::kParticles7), Cell(RI(0, 2) + 14, 0), Life(2), Let(Lu, EDir > 0), Follow(R(-12, 12), -R(2, 4)),
    Fg(), If(Lu), Acc(0, -12), Else(), Acc(0, -6), End(), Sel(Lx, Lu, 1.4f, 1), Scale(Lx, 0.1f), ScaleEnd(1, 2),
    Alpha(0.2f), AlphaEnd(0), ThreeLevel(1, PLife * 0.5f, PLife * 0.6f),
    Row("657"), Sheet(S::kParticles5), Call(Recipe::kSidePuff, 9),
    Row("658"), Sheet(S::kParticles5), Call(Recipe::kStarPuff, 9),
    Row("659"), Use(Recipe::kBolt), Call(Recipe::kCarryAimed, 658),
    Row("660"), Sheet(S::kParticles7), Cell(RI(0, 3) + 5, 1), Life(1), PosAdd(0, 1), Alpha(0.2f), AlphaEnd(0),
    ThreeLevel(1, PLife * 0.5f, PLife * 0.5f), Align(2),
    Row("661"), Sheet(S::kParticles7), Life(1.5f),
    FramesOverLife<0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2>(), Timer(0.15f),
    Row("662"), Sheet(S::kParticles7), Cell(0, 1), Call(Recipe::kShot, 0.25f), Let(La, RI(0, 360)), Rot(La),
    RotEnd(La + 360),
    Row("664"), Sheet(S::kParticles4), Cell(12, 13), Life(0.75f), PosSet(ETarget.x, ETarget.y), Let(La, R(0, 359) + 90),
    Polar(Vv, La, R(40, 50)), Vel(Vv.x, Vv.y), Scale(0.5f), AlphaEnd(0),
    Row("665"), Sheet(S::kParticles), Cell(11, 6), Life(0.75f), PosSet(ETarget.x, ETarget.y), Let(La, R(0, 359) + 90),
    Polar(Vv, La, R(40, 50)), Vel(Vv.x, Vv.y), Let(Lw, R(160, 240)), Sel(Lg, RI(0, 2) == 1, 1, -1), Spin(Lw * Lg),
    AlphaEnd(0),
};

}  // namespace

// The span looks straight at the constant array: nothing is copied, the caller owns nothing, and
// the view stays valid for the whole run because the array has static storage. Some rows depend on
// others by number: 641 and 642 start 643 and 644, 630 starts 631, 659 passes 658 to its recipe,
// and 648 reaches 649 to 651 through StartChain. Renumbering a row means changing the place that
// starts it too.
std::span<const Op> BurstRows0602()
{
    // The length comes from the array's type, so a row added to the table is included with no
    // count to keep in step.
    return kRows0602;
}

}  // namespace burst
