// Bursts of effect types 323 to 397: turning lights, sparkles that blink, twinkle or circle the
// emitter, shots that lay emitters along, beside or around their line, carriers, beams, glows and
// short animations, and icons of the cell the emitter's param names.
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// Ten shots of type 384 from a circle of 24 pixels about the emitter into its centre.
void StartInwardRing(BurstContext& context)
{
    // The centre is taken by value, so all ten starting points and all ten targets use the same
    // position, whatever StartEmitter does to the state of the running emitter. A reference would
    // be read again on every pass of the loop.
    const CL_Vec2<float> pos = context.emitter.m_vars.m_pos;
    // Row 383 reaches this loop through Native, and row 384 is the shot that each pass starts. The
    // passes share nothing but the centre, and nothing is counted back: a start that yields no
    // emitter leaves one gap in the ring and the others still run. Angles are drawn independently,
    // so the ten points are scattered round the circle, not evenly spaced, and two of them may
    // nearly coincide.
    for (int32_t k = 0; k < 10; ++k) {
        // The pair (x, y) is drawn from a square about zero, and only its direction matters,
        // because the length is divided out below. Drawing x and y in two separate statements also
        // fixes which one takes the earlier value of the random sequence; as two arguments of one
        // ordinary call their order would be unspecified.
        const float x = RandomRangeFloat(-1.0f, 1.0f);
        const float y = RandomRangeFloat(-1.0f, 1.0f);
        // The vector points the way the shot will fly, from its start to the centre. For example,
        // a draw of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8), the same direction that a
        // draw of (0.6, 0.8) would give, so short and long draws end at the same radius.
        const CL_Vec2<float> v = SafeNormal({x, y});
        // Subtracting puts the start on the side opposite to the flight: with v at (0.6, 0.8) the
        // emitter stands at the centre plus (-14.4, -19.2), and the way to its target is then 24
        // pixels along v. The call takes a type, a position and a direction but no target, so the
        // target has to be written into the new emitter afterwards. The pointer is tested first
        // because a start can come back empty.
        if (ParticleEmitter* started = context.StartEmitter(384, pos - v * 24.0f, 0.0f, false))
            started->m_vars.m_targetPos = pos;
    }
}

constexpr Op kRows0323[] = {
    Row("323"), Sheet(S::kLight, 128), Life(ETimeLeft), Follow(), Fg(), Spin(EDir), Scale(0.7f),
    Row("324"), Sheet(S::kParticles2), Cell(14, 11), Life(1), Sel(Lk, RN(2) != 0, R(-5, -3), R(3, 6)),
    Follow(Lk, R(-19, -18)).TimesScale(), Sel(Lw, RN(2) != 0, -180, 180), Spin(Lw), Use(Recipe::kBlink),
    Row("325"), Sheet(S::kParticles4), Cell(12, 12), Call(Recipe::kAim, 0.15f), Face(),
    // (a, b) turned by 30 degrees: even particles stay there, odd ones ride on the emitter.
    Row("326"), Sheet(S::kParticles4), Let(La, R(-38, 38)), Let(Lb, R(-20, 20)), Let(Lx, La * 0.8660254f),
    Let(Ly, Lb * 0.5f), Let(Lx, Lx - Ly), Let(Ly, La * 0.5f), Let(Lz, Lb * 0.8660254f), Let(Ly, Ly + Lz),
    Let(Ly, Ly - 12), If(IOdd == 0), PosAdd(Lx, Ly), Else(), Follow(Lx, Ly), End(), Life(R(0.5f, 0.7f)),
    Cell(RN(2) + 8, 13), Let(Lq, Lb + 24), Let(Lq, Lq / 48), Let(Lq, Lq - 0.5f), Let(Lq, Lq * 0.4f),
    Let(Lt, R(0.5f, 0.75f) + Lq), Call(Recipe::kTwinkle, Lt),
    Row("327"), Sheet(S::kParticles4), Follow(), Let(Lh, R(6, 14)), Follow(0, -Lh), Let(La, Lh - 6), Let(La, La / 14),
    Let(La, 1 - La), Orbit(24, La * 10, R(20, 25), 0.25f), OrbitPhase(R(0, 1)), Scale(R(0.1f, 0.35f)), Life(R(29, 31)),
    Cell(RN(2) + 8, 13), Alpha(0), AlphaInOut(1, PLife * 0.01f, PLife * 0.99f), Sel(Lw, RN(2) != 0, R(30, 45), R(-45, -30)),
    Spin(Lw),
    // Rays that turn and swell; which way they turn depends on the quadrant of the drawn angle.
    Row("328, 329"), Sheet(S::kWave, 64), Cell(0, 0), Life(R(1.5f, 2)), If(EType == 329), Fg(), End(), Follow(0, -8),
    Let(La, RN(4) * 90), Let(La, La - 30), Let(La, La + R(0, 60)), Rot(La), Let(Ls, SinD(La)), Let(Lc, CosD(La)),
    Let(Ls, Abs(Ls)), Let(Lc, Abs(Lc)), Let(Lv, Ls > Lc), Sel(Lx, Lv, 0.7f, 1), Sel(Ly, Lv, 1, 0.7f),
    Scale(Lx * 0.8f, Ly * 0.8f), ScaleEnd(Lx, Ly), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.3f),
    Let(Lt, TanD(La)), Let(Lt, Lt < 0), Let(Lt, Lv == Lt), Sel(Lw, Lt, -RI(15, 45), RI(15, 45)), Spin(Lw),
    Row("330"), Sheet(S::kParticles4), Life(0.25f), AlphaEnd(0), If(I == 1), Cell(10, 13), ScaleEnd(2), Elif(I == 0),
    Cell(11, 13), ScaleEnd(2), End(),
    Row("331"), Sheet(S::kParticles4), Cell(RI(4, 6), 14), Life(0.5f), Call(Recipe::kJab, 4, 1, -4, 4), AlphaEnd(0),
    Blend(1), Align(2),
    Row("332"), Sheet(S::kParticles4), Frames<0, 14, 1, 14>(0.1f), Life(0.5f), Follow(0, R(-4, 1)), Rot(EDir),
    Scale(0.3f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("333"), Sheet(S::kParticles4), Cell(RI(4, 6), 14), Life(1), Sel(Lx, EDir != 0, R(-4, 0), R(0, 4)),
    PosAdd(Lx, R(-4, 4)), Vel(R(-2, 2), R(-10, -20)), AlphaEnd(0), Blend(1), Align(2), FlipX(EDir == 0),
    Row("334"), Sheet(S::kParticles4), Follow(), Let(Lh, R(0, 32)), Follow(0, -Lh), Let(La, Lh / 32), Let(La, 1 - La),
    Let(La, La * 10), If(RN(2) != 0), Orbit(-28, -La, R(2, 8), 0.3f), Else(), Orbit(28, La, R(2, 8), 0.3f), End(),
    OrbitPhase(R(0, 1)), Scale(R(0.1f, 0.35f)), Life(R(5, 10)), Frames<13, 12, 14, 12, 15, 12>(0.1f), Alpha(0),
    Let(Lt, PLife * 0.1f), Let(Lt, R(1, 2) + Lt), AlphaInOut(1, Lt, PLife * 0.9f),
    Sel(Lw, RN(2) != 0, R(4, 8), R(-8, -4)), Spin(Lw),
    Row("335"), Sheet(S::kParticles4), Cell(12, 13), Life(1), PosAdd(-R(32, -32), -32), Vel(R(-10, 10), R(0, 10)),
    Acc(0, 10), Face(), Scale(0.5f), ScaleEnd(1), AlphaEnd(0.1f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("336"), Sheet(S::kParticles4), Frames<13, 13, 14, 13, 15, 13>(0.2f), Life(2), If(RN(2) != 0), Fg(), End(),
    Let(Lm, EDir > 90), Sel(Lv, Lm, -270, 270), Vel(Lv, 0), Sel(Lx, Lm, 36, -36), PosAdd(Lx, EOffset.y - 8),
    Scale(0.5f), Alpha(0), AlphaInOut(1, PLife * 0.25f, PLife * 0.75f), FlipX(Lm),
    Row("337"), If(RN(4) != 0), Frames<0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0>(0.05f), Timer(0.05f),
    Life(0.5f), Vel(R(-5, 5), R(-5, 0)), Rot(R(0, 360)), Scale(1), ScaleEnd(2), Else(), Cell(1, 1), Life(0.25f),
    Vel(R(-150, 150), R(-150, 0)), Spin(720), Scale(0.75f), End(),
    // Beams toward a point below the target; their length is the larger component.
    Row("338"), Sheet(S::kParticles4), Cell(6, 14), Life(0.2f), Follow(), Let(Lt, EScale.y * 38),
    Let(Vt, ETarget.x, ETarget.y + Lt), Let(Vd, Vt.x - EPos.x, Vt.y - EPos.y), Let(Lx, Abs(Vd.x)), Let(Ly, Abs(Vd.y)),
    Let(Lm, Max(Lx, Ly)), Rot(Atan2D(Vd.y, Vd.x)), Let(Lk, Lm / 32), Scale(Lk * 0.4f, 0.6f), ScaleEnd(Lk * 1.1f, 1),
    Align(6), FlipY(EDir < 0),
    Row("339"), Sheet(S::kParticles4), Cell(7, 14), Life(0.2f), Follow(), Let(Lx, ETarget.x + R(-20, 20)),
    Let(Ly, R(-20, 20)), Let(Lt, EScale.y * 38), Let(Ly, Ly + Lt), Let(Ly, ETarget.y + Ly),
    Let(Vd, Lx - EPos.x, Ly - EPos.y), Follow(Vd.x * 0.5f, Vd.y * 0.5f), Rot(Atan2D(Vd.y, Vd.x)), Let(La, Abs(Vd.x)),
    Let(Lb, Abs(Vd.y)), Let(Lm, Max(La, Lb)), Let(Lk, Lm / 32), Scale(Lk, 1), ScaleEnd(Lk * 1.1f, 1), AlphaEnd(0),
    FlipY(EDir < 0),
    Row("340"), Sheet(S::kParticles4), Cell(8, 14), Life(0.1f), Rot(EDir), AlphaEnd(0),
    Row("341"), Sheet(S::kParticles4), Cell(9, 14), Call(Recipe::kShot, 0.25f), Face(),
    Row("342"), Sheet(S::kParticles4), PosAdd(R(-16, 16), R(-24, -40)), Life(R(0.5f, 0.7f)), Cell(RN(2) + 8, 13),
    Call(Recipe::kTwinkle, R(0.5f, 0.75f)),
    Row("343"), Sheet(S::kParticles4), Cell(6, 15), Life(0.1f), Rot(EDir), Scale(0.1f, 1), ScaleEnd(1.5f, 1),
    AlphaEnd(0.7f), Align(6),
    Row("344"), Sheet(S::kParticles4), Cell(14, 14), Life(0.1f), PosAdd(0, -16), FlipX(EDir > 0),
    Row("345"), Sheet(S::kParticles4), Let(Lc, RI(0, 6) < 2), Sel(Lc, Lc, 12, 13), Cell(Lc, 14), Life(R(0.4f, 0.6f)),
    Owner(), PosAdd(0, -1), Vel(R(-5, 5) * 2, R(-2, -4) * 2), VelEnd(R(-8, 8), -12), Scale(R(0.7f, 0.8f)), AlphaEnd(0),
    Row("346"), Sheet(S::kParticles4), Cell(RN(3), 15), Life(0.8f), Let(Lm, R(0, 1) < 0.5f),
    Sel(Lv, Lm, R(-50, 0), R(0, 50)), Vel(Lv, -75), Sel(Lx, Lm, R(-10, -16), R(10, 16)), PosAdd(Lx, 0), Acc(0, 270),
    Spin(180), Scale(0.7f), ScaleEnd(0.5f), AlphaEnd(0), Blend(0),
    Row("347"), Sheet(S::kValentine, 32), Frames<2, 1, 2, 3>(0.2f), Life(2), If(RN(2) != 0), Fg(), End(),
    Let(Lm, EDir > 90), Sel(Lv, Lm, -R(0, 12), R(0, 12)), Vel(Lv, 0), Sel(Lx, Lm, R(-12, 12), -R(-12, 12)),
    PosAdd(Lx, -16), FlipX(Lm),
    Row("348"), Sheet(S::kParticles2), Cell(15, 5), Life(0.5f), Let(Vd, EDir * 3, R(-0.5f, 0.5f)),
    Let(Ls, R(0, 10) + 10), Vel(Vd.x * Ls, Vd.y * Ls).TimesScale(), VelEnd(PVel.x * 2, PVel.y), Let(Lx, Vd.x * 5),
    Let(La, EDir * 10), Let(Lx, Lx + La), Let(Ly, Vd.y * 5), PosAdd(Lx, Ly - 5), Rot(0), RotEnd(90), Scale(0.5f),
    ScaleEnd(1.25f), AlphaEnd(0),
    Row("349"), Sheet(S::kParticles), Cell(12, 14), Life(1), Let(Vd, EDir * 3, R(-0.5f, 0.5f)), Let(Lx, Vd.x * 5),
    Let(La, EDir * 10), Let(Lx, Lx + La), Let(Ly, Vd.y * 5), PosAdd(Lx, Ly - 5), Scale(0.75f), ScaleEnd(1), AlphaEnd(0),
    Start(348, EPos.x, EPos.y, EDir),
    // No cell and no lifetime: the slot's last cell of the 16 x 16 grid, for a second.
    Row("350, 351"), SheetGrid(S::kVillainPix, 16, 16), Scale(0.25f),
    Row("352"), Sheet(S::kParticles5), Cell(2, 0), Use(Recipe::kGlow), ScaleEnd(0.5f),
    Row("353"), Sheet(S::kParticles5), Cell(3, 0), Use(Recipe::kGlow), Scale(0.5f), Start(352, EPos.x, EPos.y),
    CarryStarted(),
    Row("354"), Sheet(S::kParticles5), Cell(6, 0), Use(Recipe::kGlow), Vel(0, -30),
    Row("355"), Sheet(S::kParticles2), Cell(9, 9), Use(Recipe::kGlow), Vel(0, -30), Start(354, EPos.x, EPos.y),
    CarryStarted(),
    Row("356"), Sheet(S::kParticles5), Cell(5, 0), Use(Recipe::kGlow), Vel(0, -30),
    Row("357"), Sheet(S::kParticles5), Cell(0, 0), Use(Recipe::kGlow), PosAdd(0, -30), Vel(0, 30),
    Row("358"), Sheet(S::kParticles5), Cell(1, 0), Life(0.6f), PosAdd(-15, -15), ScaleInOut(0.5f, 0.2f, 0.4f), Alpha(0),
    AlphaWindow(1, 0.4f, 0.6f),
    Row("359"), Sheet(S::kParticles5), Cell(1, 0), Life(0.6f), PosAdd(15, -15), Scale(0), ScaleEnd(1.5f), Alpha(0),
    AlphaWindow(1, 0.2f, 0.4f), Start(358, EPos.x, EPos.y), CarryStarted(),
    Row("360"), Sheet(S::kParticles5), Cell(1, 0), Life(0.6f), Scale(0.5f), ScaleInOut(1, 0.2f, 0.6f), Alpha(0),
    AlphaWindow(1, 0, 0.2f), Start(359, EPos.x, EPos.y), CarryStarted(),
    Row("361"), Sheet(S::kVillainPix, 32), Cell(EParam.x, EParam.y), Life(1.2f), Scale(0.5f),
    Row("362"), Sheet(S::kParticles5), Life(0.8f), FramesOverLife<0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1>(),
    PosAdd(0, -16),
    Row("363"), Sheet(S::kParticles5), Life(0.8f),
    FramesOverLife<8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2>(), PosAdd(0, -18),
    Row("364-366"), Sheet(S::kParticles5), If(EType == 364),
    FramesOverLife<8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0>(), Elif(EType == 365),
    FramesOverLife<8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1>(), Else(),
    FramesOverLife<0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2>(), End(), PosAdd(0, -16),
    Row("367"), Sheet(S::kParticles4), Cell(7, 15), Use(Recipe::kShatter),
    Row("368"), Sheet(S::kParticles5), Cell(4, 0), Life(1.2f), ScaleEnd(0.5f), Alpha(0.2f),
    AlphaInOut(1, 0.6f, PLife - 0.2f),
    Row("369"), Sheet(S::kParticles5), Cell(RI(4, 7), 3), Life(1), Owner(), PosAdd(R(-16, 16), 0), Let(Lv, R(1, 1.25f)),
    Vel(0, Lv * -25), Scale(R(0.1f, 0.6f)), Alpha(0), AlphaInOut(0.8f, PLife * 0.5f, PLife * 0.5f),
    Row("370"), Sheet(S::kParticles4), Cell(12, 15), Call(Recipe::kFly, 400), Rot(R(0, 360)), RotEnd(R(0, 360) + 360),
    Alpha(0.7f),
    Row("371"), Sheet(S::kParticles4), Cell(RI(13, 15), 15), Use(Recipe::kShatter), Let(Lc, RN(3)), If(Lc == 0),
    Col(0, 0.5f, 1), Elif(Lc == 1), Col(1, 1, 1), Else(), Col(0.5f, 0.5f, 0.5f), End(),
    Row("372, 377"), Sheet(S::kParticles5), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 0.25f), Face(),
    FlipY(PVel.x < 0),
    Row("373, 378"), Sheet(S::kParticles5), If(EType == 373), Cell(RI(12, 14), 3), Else(), Cell(RI(0, 2), 5), End(),
    Life(1), Let(La, R(30, 330) + 90), Polar(Vv, La, R(10, 20)), Vel(Vv.x, Vv.y), Rot(R(0, 360)), RotEnd(R(0, 360)),
    Spin(15), SpinEnd(5), Scale(R(0.4f, 1)), ScaleEnd(R(0.1f, 0.4f)),
    Row("374"), Sheet(S::kParticles5), Cell(EParam.x, EParam.y), Call(Recipe::kAim, 0.25f), Face(),
    Call(Recipe::kCarryAimed, 375),
    Row("375"), Sheet(S::kParticles5), Cell(0, 4), Life(R(0.3f, 0.5f)), Owner(), Target(ETarget.x, ETarget.y), Rot(EDir),
    Scale(0.1f, 1), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(La, Len(Vd)), ScaleEnd(La / 32, 1),
    Alpha(0.8f), AlphaEnd(0.1f), Align(6),
    Row("376"), Sheet(S::kParticles4), Cell(RI(3, 5), 4), Use(Recipe::kShatter),
    Row("379"), Sheet(S::kParticles5), Cell(11, 4), Call(Recipe::kShot, 0.25f), Face(), Call(Recipe::kLineOfTen, 380),
    Row("380"), Sheet(S::kParticles5), Let(La, R(0, 1) < 0.5f), Sel(Lc, La, 9, 10), Cell(Lc, 4), Life(0.5f), Owner(),
    Target(ETarget.x, ETarget.y), Let(Lx, R(0.5f, 1)), Let(La, R(0, 1) < 0.5f), Sel(La, La, -1, 1), Let(Lx, La * Lx),
    Let(Ly, R(0.5f, 1)), Let(Lb, R(0, 1) < 0.5f), Sel(Lb, Lb, -1, 1), Let(Ly, Lb * Ly), Vel(Lx * 30, Ly * 30),
    Rot(R(0, 360)), Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("381"), Sheet(S::kParticles5), Let(La, R(0, 1) > 0.5f), Sel(Lc, La, 12, 13), Cell(Lc, 4),
    Call(Recipe::kShot, 0.25f), Face(), Scale(0.75f), ScaleEnd(1.25f), AlphaEnd(0), Blend(1), Call(Recipe::kSideShots, 382),
    Row("382"), Sheet(S::kParticles5), Let(La, R(0, 1) > 0.5f), Sel(Lc, La, 14, 15), Cell(Lc, 4),
    Call(Recipe::kShot, 0.25f), Face(), Scale(0.5f), Alpha(0), AlphaInOut(1, 0.1f, 0.15f), Blend(1),
    Row("383"), Sheet(S::kParticles5), Cell(0, 6), Life(0.7f), Rot(0), RotEnd(180), Scale(0.7f),
    ScaleInOut(1.25f, 0.2f, 0.5f), Alpha(0), AlphaInOut(1, 0.2f, 0.5f), Native(StartInwardRing),
    Row("384"), Sheet(S::kParticles5), Let(La, R(0, 1) > 0.5f), Sel(Lc, La, 2, 1), Cell(Lc, 6),
    Call(Recipe::kShot, 0.7f), Scale(0.5f), Alpha(0), AlphaInOut(1, 0.1f, 0.2f), Blend(1),
    Row("385"), Sheet(S::kParticles5), Cell(7, 5), Call(Recipe::kShot, 0.25f), Face(), If(EParam.x == 1),
    Call(Recipe::kCarryAimed, 387), End(),
    Row("386"), Sheet(S::kParticles5), Cell(11, 5), Life(0.3f), Owner(), Target(ETarget.x, ETarget.y),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Rot(Atan2D(Vd.y, Vd.x)), Scale(0.1f), Let(La, Len(Vd)),
    ScaleEnd(La / 32, 1.3f), Alpha(0.1f), AlphaInOut(0.8f, 0.3f, PLife - 0.3f), FlipY(Vd.x < 0), Align(6),
    Row("387"), Sheet(S::kParticles5), Life(0.75f), FramesOverLife<8, 5, 9, 5, 10, 5>(), Timer(0.1f), Owner(),
    Target(ETarget.x, ETarget.y), Vel(R(-15, 15), R(-50, 50)), Rot(R(-15, 15)), Scale(R(0.8f, 1.5f)), AlphaEnd(0.1f),
    Row("388"), Sheet(S::kParticles5), Cell(12, 5), Call(Recipe::kShot, 0.25f), Face(),
    Row("389"), Sheet(S::kParticles5), Cell(13, 5), Life(0.3f), Owner(), Target(ETarget.x, ETarget.y),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Rot(Atan2D(Vd.y, Vd.x)), Scale(0.1f, 1), Let(La, Len(Vd)),
    ScaleEnd(La / 32, 0.1f), AlphaInOut(0.1f, 0.3f, PLife - 0.3f), FlipY(Vd.x < 0), Align(6),
    Row("390"), Sheet(S::kParticles5), Cell(3, 5), Call(Recipe::kShot, 0.2f), Face(), Scale(0.3f), ScaleEnd(0.9f),
    FlipY(EDir != 0),
    // Scattered in a window about the direction that narrows with the distance to the target.
    Row("391"), Sheet(S::kParticles5), Cell(RI(4, 6), 5), Life(2), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    Let(Ld, Len(Vd)), Let(La, Ld * 0.25f), Let(Lr, RF(La, Ld)), Let(Ls, Lr * 70), Let(Ls, Ls / 100), Let(Ls, 90 - Ls),
    Let(Ls, Max(Ls, 10)), Let(La, EDir - Ls), Let(Lb, EDir + Ls), Let(La, RF(La, Lb)), If(La < 0), Let(La, La + 360),
    Elif(La > 360), Let(La, La - 360), End(), Polar(Vp, La, Lr), PosSet(EPos.x + Vp.x, EPos.y + Vp.y),
    Vel(R(-2, 2), -10), Scale(0.5f), ScaleEnd(0.1f), Alpha(0.25f), AlphaEnd(1.2f),
    Row("392"), Sheet(S::kParticles5), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 1), Let(La, R(0, 360)), Rot(La),
    RotEnd(La + R(0, 45)), Scale(0.4f), Alpha(0), AlphaInOut(1, 0.1f, 0.15f), Blend(E(EField::kBlendMode)),
    Row("393"), Sheet(S::kParticles5), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 0.25f), Let(La, R(0, 360)),
    Let(Lb, R(0, 1) < 0.5f), Sel(Lb, Lb, -360, 360), Rot(La), RotEnd(La + Lb),
    Row("394"), Sheet(S::kParticles5), Cell(RI(6, 8), 6), Life(1), Let(La, R(170, 180)), Let(Lk, La - 180),
    Let(Lk, Abs(Lk)), Let(Lk, Lk * 1.5f), Let(Lb, Lk + 50), Let(Lc, Lk + 150), Let(Ls, RF(Lb, Lc)), Polar(Vv, La, Ls),
    Polar(Vw, La, 0.5f), If(EDir == 0), Let(Vv, -Vv.x, Vv.y), Let(Vw, -Vw.x, Vw.y), End(), Vel(Vv.x, Vv.y),
    VelEnd(Vw.x, Vw.y), Face(), Spin(250), PosAdd(0, -R(-15, 15)), Let(Ls, R(0.4f, 0.8f)),
    Scale(Ls * EScale.x, Ls * EScale.y), AlphaEnd(0.5f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("395"), Sheet(S::kParticles5), Cell(RI(6, 8), 6), Life(1), Vel(R(-5, 5), R(20, 30)), Acc(0, 30), Face(),
    Scale(R(0.4f, 0.8f)), Sel(Lk, IOdd == 0, -32, 32), Let(Lx, R(-16, 16)), Let(Lx, Lk + Lx), PosAdd(-Lx, 0),
    AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("396"), Sheet(S::kParticles5), Cell(15, 6), Life(1), PosAdd(0, -10), Vel(R(-10, 10), R(-10, 10)), Acc(0, 10),
    Face(), Scale(0.5f), ScaleEnd(1), AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    // Two emitters at the target, each given a unit vector back toward the emitter as its target.
    Row("397"), Sheet(S::kParticles5), Cell(EParam.x, EParam.y), Call(Recipe::kShot, 0.25f), Face(), ScaleEnd(2),
    Alpha(0), AlphaInOut(1, 0.1f, 0.15f), Let(Vv, -PVel.x, -PVel.y), Normalize(Vv, Vv),
    Start(398, ETarget.x, ETarget.y), StartedSet(EField::kTargetX, Vv.x, Vv.y), Start(398, ETarget.x, ETarget.y),
    StartedSet(EField::kTargetX, Vv.x, Vv.y),
};

}  // namespace

// Some arithmetic in these rows is hard to read back. In row 391 the half-width of the window
// follows the drawn radius Lr, not the full distance: for a target 200 away, Lr lies between 50
// and 200, giving 55 degrees at 50, 20 at 100 and the floor of 10 at 200. In rows 328 and 329 the
// angle stays within 30 degrees of an axis, and the sign of Lw turns the ray back toward that
// axis: 80 gets a positive spin, 100 a negative one, 10 a negative one.
std::span<const Op> BurstRows0323()
{
    // The table is a namespace-scope constant with static storage, so the span stays valid for the
    // whole run and callers neither copy nor free anything. Rows name each other by number: 349
    // starts 348, 353 starts 352, 355 starts 354, 360 starts 359, which starts 358, while 374,
    // 379, 381 and 385 pass 375, 380, 382 and 387 to their recipes. Renumbering a row therefore
    // means changing its starter too. Beams differ in how they measure length: for a target 96
    // across and 40 down, row 338 takes 96 / 32 = 3, while row 375 takes 104 / 32 = 3.25.
    return kRows0323;
}

}  // namespace burst
