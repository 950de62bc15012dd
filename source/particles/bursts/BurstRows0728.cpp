// Bursts of effect types 728 to 779 (but 729 and 773, and with 803 to 805, 810 to 812, 816 to 818,
// 822 and 1003, which share theirs): beams in four colourings, shots and darts, an arc swing and a
// sweep across the target, curve shatters, drift puffs, glows on the avatar layer, item flashes, a
// chain of saw-toothed rings and a column chosen by the clock.
#include "engine/core/FloatToInt.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/BurstOperations.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// An arc cut at a random whole angle on the emitter's side, spinning through it; the angles that
// would point into the avatar are moved 30 degrees away.
void SwingArc(BurstContext& context)
{
    // The particle is changed in place. Row 739 has to set Life before it calls this through
    // Native, because the lifetime decides how far the arc turns; the row draws it between 0.2 and
    // 0.5.
    ParticleV2& p = context.particle;
    // Only the vertical scale of the emitter counts. It is applied to both axes further down, so
    // the arc keeps its proportions even when the emitter is stretched.
    const float scaleY = context.emitter.m_vars.m_scale.y;
    // Truncating gives a whole number that can be compared exactly with 1 and -1. Any other value,
    // 0 included, is neither mirrored nor given the alignment of side 1.
    const int32_t side = TruncateToInt(context.emitter.m_vars.m_value);
    // A draw of 0 becomes -1 and a draw of 1 becomes 1, the two directions of turning that the
    // tests below look for.
    const int32_t turn = 2 * RandomRangeInt(0, 2) - 1;
    // The draw starts at -45 and ends at about 225, so the quarter of the circle between 225 and
    // 315 is left out as a starting angle.
    float a = static_cast<float>(RandomRangeInt(0, 270) - 45);
    // Brings the negative angles round to the top of the circle, -45 to 315, which is where the
    // second test below looks for them. Without this step that test would not match any start.
    WrapDegreesInt(a);
    // Starts near the upper end of the range that would turn further up are set back, so 201 to
    // 225 become 171 to 195. In row 739 the turn is at most about 60 * 0.5 = 30 degrees, so a
    // start moved to 195 ends by 225 and stays out of the open quarter. A longer life or a faster
    // spin would need a larger shift. The result cannot drop below zero, so it needs no wrap.
    if (turn == 1 && a > 200.0f && a < 226.0f)
        a -= 30.0f;
    // The same at the other end of the range: draws of -45 to -16, by now 315 to 344, that turn
    // downward. Moved to 345 or more, they can lose 30 degrees and still not pass below 315.
    if (turn == -1 && a > 314.0f && a < 345.0f) {
        a += 30.0f;
        // Needed here, unlike in the case above, because the sum can pass a full turn: 344 + 30 is
        // 374 and has to become 14.
        WrapDegreesInt(a);
    }
    // Degrees turned per unit of lifetime, without a sign. It is drawn once and used twice, for
    // the end angle and for the spin.
    const int32_t w = RandomRangeInt(30, 60);
    // The angle the arc will have reached when the particle's life ends. A start of 100 with w =
    // 40, turn = -1 and a life of 0.5 gives 100 - 20 = 80. The rate must be the same as the spin
    // set below, or the end size would belong to an angle the arc does not reach.
    float b = a + static_cast<float>(w * turn) * p.m_lifetime;
    // The sweep may cross zero either way: 350 + 20 is 370 and counts as 10, while 5 - 20 is -15
    // and counts as 345.
    WrapDegreesInt(b);
    float startScale = 0.0f;
    float rotation = 0.0f;
    // Size and drawing angle both depend on the arc angle and the side, and come back through the
    // last two arguments. The call is made once for the start and once for the end, so both sizes
    // follow the same rule.
    ArcPointAngle(a, side, startScale, rotation);
    WrapDegreesInt(rotation);
    float endScale = 0.0f;
    float endRotation = 0.0f;
    // Only the size from this call goes to the particle. The rotation at the end of the life
    // follows from the start rotation and the spin.
    ArcPointAngle(b, side, endScale, endRotation);
    p.m_startRotation = rotation;
    // Carries the sign of the turn, so the particle spins from a toward b and not away from it.
    p.m_startSpin = static_cast<float>(w * turn);
    p.m_startScale = {startScale * scaleY, startScale * scaleY};
    p.m_endScale = {endScale * scaleY, endScale * scaleY};
    // Set along with the end scale, because the arc may need a different size at b than at a and
    // has to change between them while it turns.
    p.m_bLerpScale = true;
    if (side == -1)
        p.m_bFlipX = true;
    // Chosen from the side and not from the direction of turning, so both turns on one side are
    // aligned alike.
    p.m_alignment = side == 1 ? 8 : 6;
}

// A sweep across a square about a point below the target, from one random point of one edge to one
// of the opposite edge, stretched from the particle to each.
void SweepAcross(BurstContext& context)
{
    // The position is read as it stands now, so the steps that place the particle belong before
    // the Native call, as in row 745, where Follow comes first.
    ParticleV2& p = context.particle;
    // The shift of 16 is made on a local value, so the emitter's own target stays as it was for
    // the other particles.
    const CL_Vec2<float> t = context.emitter.m_vars.m_targetPos + CL_Vec2<float>{0.0f, 16.0f};
    // True when the point lies to the right of the particle; an equal x counts as false. The same
    // flag goes inverted into both ScatterBeam calls and later picks the mirroring and the
    // alignment, so these uses have to change together.
    const bool fromRight = t.x > p.m_pos.x;
    // Drawn once and shared by both calls below, which differ only in the sign they pass: 1 for
    // this edge and -1 for the opposite one. A second draw could pair two neighbouring edges, and
    // the beam would cut a corner instead of crossing the square.
    const int32_t edge = RandomInt(4);
    CL_Vec2<float> startScale;
    float startAngle = 0.0f;
    // Returns the stretch and the angle that let the beam reach from the particle to a point on
    // the edge. The scale and the angle belong together, so the two curves below use the same pair
    // at the same key time.
    ScatterBeam(t, p, !fromRight, edge, 1.0f, startScale, startAngle);
    CL_Vec2<float> endScale;
    float endAngle = 0.0f;
    ScatterBeam(t, p, !fromRight, edge, -1.0f, endScale, endAngle);
    ParticleCurveSet& curves = p.m_curves;
    // The curve has to be opened first, because AddKey does not name the field its keys are for.
    // If it cannot be opened, its keys are left out, and the rotation below is still tried on its
    // own.
    if (curves.BeginVector(&ParticleV2Vars::m_startScale)) {
        // Key times are shares of the life, 0 at the start and 1 at the end, so the sweep fills
        // the whole life whatever its length.
        curves.AddKey(p, 0.0f, startScale);
        curves.AddKey(p, 1.0f, endScale);
    }
    // Rotation has the same two key times as the scale, so length and direction change together
    // and the tip of the beam moves across the square.
    if (curves.BeginFloat(&ParticleV2Vars::m_startRotation)) {
        // Float curves take the same two-part key as vector curves: the angle goes in the first
        // part and the second is filled with 0.
        curves.AddKey(p, 0.0f, {startAngle, 0.0f});
        curves.AddKey(p, 1.0f, {endAngle, 0.0f});
    }
    if (fromRight)
        p.m_bFlipX = true;
    // The side that is mirrored also gets its own alignment, so this choice must use the same flag
    // as the flip above.
    p.m_alignment = fromRight ? 4 : 7;
    // The pivot is the same for both sides and does not follow the emitter's scale, since it is
    // written here as fixed numbers.
    p.m_pivotX = 0.0f;
    p.m_pivotY = -16.0f;
}

// Types that share a row are told apart by EType, and the last Else takes the one not named: 805
// in row 772, 822 in row 774, 1003 in row 775. A type added to such a label without a branch of
// its own gets that last look. Row 747 writes 0.3 three times, as life, as divisor of the distance
// and as delay of type 748, so the shatter starts when the shot lands; change them together. In
// row 776 particle 3 starts 3 * 8 = 24 units along, with a strength of 3 * 0.2 + 0.2 = 0.8.
constexpr Op kRows0728[] = {
    Row("728"), Sheet(S::kParticles7), Cell(10, 7), Life(0.2f), Scale(EScale.x, EScale.y), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0), FlipX(EDir == -1),
    Row("730, 748"), Sheet(S::kParticles7), If(EType == 730), Let(Lu, R(0, 1)), If(Lu > 0.75f), Cell(RI(12, 14), 7),
    Else(), Cell(RI(14, 16), 7), End(), Else(), Cell(RI(8, 10), 11), End(), Use(Recipe::kCurveShatter),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("731"), Sheet(S::kParticles7), Cell(15, 8), Life(0.5f), PosAdd(R(-5, 5), R(-5, 5)), Curve(CurveField::kScale),
    Key(0, 1, 1), Key(1, 1.2f, 1.2f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.3f, 1), Key(1, 0),
    Row("732"), Sheet(S::kParticles7), Cell(RN(2) + 13, 8), Life(3), Follow(), Scale(EScale.x, EScale.y),
    Curve(CurveField::kAlpha), Key(0, 1), Key(0.9f, 1), Key(1, 0),
    Row("733"), Sheet(S::kParticles7), Cell(RI(8, 10), 8), Life(1), Let(Ld, EDir), PosAdd(Ld * R(-16, 16), R(-36, 0)),
    Fg(), Let(Ls, R(20, 30)), Vel(Ld * Ls, 0), Scale(R(0.6f, 1)), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("734"), Sheet(S::kParticles7), Cell(RI(0, 2) + 3, 8), Life(1), Follow(R(-8, 8) * EScale.x, EScale.y * -16),
    Acc(0, 10), Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("735"), Sheet(S::kParticles7), Cell(RI(0, 2), 8), Life(0.85f), Call(Recipe::kDriftPuff, 30), Rot(R(50, 100)),
    Start(740, EPos.x, EPos.y, EDir),
    Row("736"), Sheet(S::kParticles7), Cell(2, 8), Life(1), Sel(Ls, IOdd == 0, 1, -1), Vel(Ls * 40, 0), VelEnd(0, 0),
    ScaleEnd(2), Curve(CurveField::kAlpha), Key(0, 1), Key(0.5f, 1), Key(0.8f, 0), FlipX(IOdd == 0),
    Row("737"), Sheet(S::kParticles7), Cell(RI(0, 2) + 3, 8), Life(1.2f), Let(Lf, EDir == 1), Sel(Lx, Lf, 8, -8),
    Follow(Lx, -R(8, 16)), Sel(La, Lf, R(-45, 15), R(180, 225)), Polar(Vv, La, RI(25, 50)), Vel(Vv.x, Vv.y), Acc(0, 20),
    Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("738"), Sheet(S::kParticles7), Cell(RI(10, 13), 8), Life(0.25f), Let(Lx, ETarget.x - EPos.x),
    Let(Ly, ETarget.y - EPos.y), Vel(Lx / PLife, Ly / PLife), Face(), FlipY(EPos.x > ETarget.x),
    Row("739"), Sheet(S::kParticles7), Let(Lp, EParam.x * 4), Frame(Lp, 9), Frame(Lp + 1, 9), Frame(Lp + 2, 9),
    Frame(Lp + 3, 9), FrameTime(0.1f), Life(R(0.2f, 0.5f)), Follow(), Native(SwingArc),
    Row("740"), Sheet(S::kParticles7), Cell(6, 10), Life(0.7f), Call(Recipe::kDriftPuff, 20),
    Row("741"), Sheet(S::kParticles), Cell(RI(10, 12), 1), Life(2), Let(Lk, RI(0, 2)), Let(Lk, Lk * 2 - 1),
    Let(Lr, R(1, 10)), Let(Lk, Lk * Lr), Vel(Lk * 0.5f, -10), Rot(R(-10, 10)), Spin(Lk * 6), Curve(CurveField::kScale),
    Key(0, 2, 2), Key(1, 0, 0), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Let(Lc, RI(1, 3)), Let(La, IMod(Lc, 2)),
    Let(Lb, IDiv(Lc, 2)), Col(La, Lb, 0),
    Row("742"), Sheet(S::kParticles7), Cell(15, 9), Life(EInterval), Let(Ld, Trunc(EDir)), Follow(Ld * -14, 0),
    Let(La, R(1, 1.2f)), Curve(CurveField::kScale), Key(0, 0.3f, 0.3f), Key(1, La, La), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0), FlipX(Ld == -1), Sel(Lb, Ld == 1, 7, 4), Align(Lb),
    Row("743"), Sheet(S::kParticles7), Cell(14, 9), Life(0.3f), Owner(), PosAdd(R(-2, 2), R(-2, 0)), Let(Ld, Trunc(EDir)),
    Let(Lx, R(0.5f, 1)), Let(Lx, Lx * Ld), Let(Vv, -Lx, R(-0.6f, 0)), Normalize(Vv, Vv), Vel(Vv.x * 60, Vv.y * 60),
    Let(La, R(1, 1.2f)), Curve(CurveField::kScale), Key(0, 0.3f, 0.3f), Key(1, La, La), Curve(CurveField::kAlpha),
    Key(0, 1), Key(0.7f, 1), Key(1, 0),
    Row("744"), Sheet(S::kParticles7), Let(Lw, EParam.x * 2 + 7), Cell(RIF(Lw, Lw + 2), 10), Life(0.5f),
    Let(Ld, Trunc(EDir)), PosAdd(Ld * 16, R(-16, 18)), Vel(Ld * 50, 0), Curve(CurveField::kScale), Key(0, 1, 2),
    Key(1, 2, 2), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), FlipX(Ld == 1), Blend(1),
    Row("745"), Sheet(S::kParticles7), Let(Lp, EParam.x * 4), Frame(Lp, 9), Frame(Lp + 1, 9), Frame(Lp + 2, 9),
    Frame(Lp + 3, 9), FrameTime(0.1f), Life(0.5f), Let(La, EScale.y - 1), Follow(0, La * -16), Native(SweepAcross),
    Row("746"), Sheet(S::kParticles7), Cell(EParam.x * 2, 10), Life(0.25f), Follow(EOffset.x, EOffset.y), Rot(R(0, 360)),
    Scale(EScale.x * 1.5f, EScale.y * 1.5f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Pivot(2, 5).TimesScale(),
    Row("747"), Sheet(S::kParticles7), Let(Lp, IMod(EParam.x, 2)), If(Lp == 0), Cell(10, 11), Else(), Cell(11, 11),
    End(), Life(0.3f), Let(Vd, ETarget.x - PPos.x, ETarget.y - PPos.y), Normalize(Vu, Vd), Let(Lm, Len(Vd)),
    Let(Lm, Lm / 0.3f), Vel(Vu.x * Lm, Vu.y * Lm), Face(), Scale(0.8f), FlipY(Vu.x < 0),
    Start(748, ETarget.x, ETarget.y).WithSound(), StartedSet(EField::kStartDelay, 0.3f),
    Row("749"), Sheet(S::kParticles2), Cell(11, 0), Life(0.5f), PosAdd(R(-5, 5), R(-5, 5)), Curve(CurveField::kScale),
    Key(0, 0.7f, 0.7f), Key(1, 0.9f, 0.9f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.3f, 1), Key(1, 0),
    Row("750"), Sheet(S::kParticles7), Cell(EParam.x + 14, 10), Call(Recipe::kShot, 0.5f), Face(), ScaleEnd(1.2f),
    FlipY(EDir != 0),
    Row("751"), Sheet(S::kParticles7), Cell(13, 10), Life(0.5f), Owner(), Target(ETarget.x, ETarget.y),
    Let(Vd, PTarget.x - EPos.x, PTarget.y - EPos.y), Rot(Atan2D(Vd.y, Vd.x)), Let(Lm, Len(Vd)), Scale(0.1f),
    ScaleEnd(Lm / 32, 1.3f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.75f, 0.8f), Key(1, 0), FlipY(Vd.x < 0), Align(6),
    // The last alpha key lies beyond the end of the life.
    Row("752"), Sheet(S::kParticles7), Cell(15, 11), Life(0.65f), PosAdd(R(-5, 5), R(-5, 5)), Rot(R(0, 360)),
    Curve(CurveField::kScale), Key(0, 1, 1), Key(1, 1.2f, 1.2f), Curve(CurveField::kAlpha), Key(0, 1), Key(2, 0),
    Row("753"), Sheet(S::kLarge2, 64), Cell(RI(6, 8), 4), Life(1.5f), Follow(), Avatar(), Curve(CurveField::kScale),
    Key(0, EScale.x, EScale.y), Key(0.7f, EScale.x * 1.75f, EScale.y * 1.75f), Key(1, EScale.x * 1.75f, EScale.y * 1.75f),
    Curve(CurveField::kAlpha), Key(0, 1), Key(0.7f, 1), Key(1, 0),
    Row("754"), Sheet(S::kLarge2, 64), Cell(RI(4, 6), 2), Life(2), Follow(EOffset.x, EOffset.y), Avatar(), Rot(R(0, 360)),
    Curve(CurveField::kScale), Key(0, EScale.x * 1.3f, EScale.y * 1.3f), Key(1, EScale.x * 1.75f, EScale.y * 1.75f),
    Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 1), Key(1, 0), Blend(1),
    Row("755"), Sheet(S::kParticles7), Cell(12, 11), Life(0.2f), Target(ETarget.x + R(-8, 8), ETarget.y + R(-8, 8)),
    Let(Lx, PTarget.x - EPos.x), Let(Ly, PTarget.y - EPos.y), Vel(Lx / PLife, Ly / PLife), Rot(EDir), Scale(0.75f),
    AtEnd(756, 0.5f, 0.5f),
    Row("756"), Sheet(S::kParticles7), Cell(12, 11), Call(Recipe::kSprayAngle, EDir + R(-90, 90)),
    Row("757"), Sheet(S::kParticles), Cell(6, 1), Life(0.2f), PosSet(ETarget.x, ETarget.y), Rot(270), FlipY(EDir < 0),
    Row("758"), Sheet(S::kParticles7), Cell(10, 4), Life(0.2f), Owner(), Avatar(), Sel(La, EDir > 0, -90, 90), Rot(La),
    Curve(CurveField::kAlpha), Key(0, 0), Key(1, 1),
    Row("759"), Sheet(S::kParticles7), Cell(14, 11), Call(Recipe::kShot, 0.4f), Face(), FlipY(EPos.x > ETarget.x),
    Align(6),
    Row("760"), Sheet(S::kLarge2, 64), Cell(5, EParam.x + 6), Sel(Lt, EParam.y == 1, 1, 1.5f), Life(Lt), Follow(), Fg(),
    Rot(R(0, 360)), Curve(CurveField::kScale), Key(0, EScale.x, EScale.y), Key(0.7f, EScale.x * 1.5f, EScale.y * 1.5f),
    Key(1, EScale.x * 1.5f, EScale.y * 1.5f), Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 1), Key(0.7f, 1), Key(1, 0),
    Row("761"), Sheet(S::kParticles7), Sel(Lw, EParam.x != 0, 5, 7), Cell(RIF(Lw, Lw + 2), 12), Life(0.5f),
    Let(Ld, Trunc(EDir)), PosAdd(Ld * -12, R(-16, 18)), Vel(Ld * -50, 0), Curve(CurveField::kScale), Key(0, 0.8f, 1.5f),
    Key(1, 2, 0.5f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), FlipX(Ld == -1), Smooth(),
    Row("762"), Sheet(S::kParticles7), Sel(Ly, EParam.x != 0, 13, 12), Life(0.5f), Frame(0, Ly), Frame(1, Ly),
    Frame(2, Ly), Frame(3, Ly), Frame(4, Ly), FrameTime(PLife / 5), Polar(Vv, R(0, 359), R(15, 25)), Vel(Vv.x, Vv.y),
    Spin(R(0, 360)), Sel(Lb, RN(2) != 0, 1, 0.5f), Curve(CurveField::kScale), Key(0, Lb, Lb),
    Key(1, Lb * 1.5f, Lb * 1.5f),
    Row("763"), Sheet(S::kParticles7), Cell(RI(9, 11), 12), Life(0.15f), Target(ETarget.x, ETarget.y),
    Let(Lx, PTarget.x - PPos.x), Let(Ly, PTarget.y - PPos.y), Vel(Lx / PLife, Ly / PLife), Face(), Scale(1, 1.3f),
    Row("764"), Sheet(S::kLarge2, 64), Frames<6, 6, 7, 6>(0.05f), Life(0.35f), Owner(), Let(Ld, EDir),
    PosAdd(Ld * -12, -16), FlipX(Ld == 1),
    Row("765"), Sheet(S::kParticles5), Cell(RI(6, 8), 6), Life(R(0.5f, 0.75f)), PosAdd(R(-1, 1) * 4, R(-1, 1) * 4),
    Let(La, RI(-20, 20)), Let(Ls, RI(30, 50)), Let(Ls, Ls * EDir), Polar(Vv, La, Ls), Vel(Vv.x, Vv.y),
    Spin(RI(100, 240)), Scale(R(0.35f, 0.6f)), Curve(CurveField::kAlpha), Key(0, 0), Key(0.3f, 1), Key(1, 0),
    // The angle is drawn as degrees and used as radians.
    Row("766"), Sheet(S::kParticles7), Sel(Lw, EParam.x != 0, 5, 7), Cell(RIF(Lw, Lw + 2), 12), Life(0.3f),
    Let(La, R(0, 360)), Let(La, La * 57.29578f), Polar(Vt, La, 6), Target(ETarget.x + Vt.x, ETarget.y + Vt.y),
    Let(Vd, PTarget.x - PPos.x, PTarget.y - PPos.y), Normalize(Vu, Vd), Let(Lk, R(0, 12)), PosAdd(Vu.x * Lk, Vu.y * Lk),
    Let(Lm, Len(Vd)), Let(Lm, Lm - Lk), Let(Lm, Lm - 6), Let(Lm, Lm / PLife), Vel(Vu.x * Lm, Vu.y * Lm),
    Rot(R(0, 360)), Curve(CurveField::kScale), Key(0, 0.4f, 0.4f), Key(1, 1.2f, 1.2f), Smooth(),
    Row("767"), Sheet(S::kParticles7), Life(0.6f), FramesOverLife<5, 13, 6, 13, 7, 13>(), Timer(PLife / 3),
    Sel(Ls, EDir > 0, 1, -1), Let(Lx, EScale.x * 12), Let(Lx, Lx + R(5, 10)), Let(Lx, Ls * Lx), PosAdd(Lx, EScale.y * -3),
    Fg(), Scale(0.8f), ScaleEnd(1.3f), AlphaEnd(0), Blend(1),
    Row("768"), Sheet(S::kParticles9), Let(Lc, RI(0, 2)), If(EItem == 10998), Cell(Lc + 24, 5), Else(), Cell(Lc + 27, 5),
    End(), Life(0.3f), Let(Vd, ETarget.x - PPos.x, ETarget.y - PPos.y), Normalize(Vu, Vd), Let(Lm, Len(Vd)),
    Let(Lm, Lm / 0.3f), Vel(Vu.x * Lm, Vu.y * Lm), Face(), If(EParam.x > 0), Scale(0.5f), End(), FlipY(Vu.x < 0),
    Row("769"), Sheet(S::kParticles9), Cell(29, 5), Life(0.5f), PosAdd(R(-5, 5), R(-5, 5)), Rot(R(0, 360)),
    Curve(CurveField::kScale), Key(0, 1, 1), Key(1, 1.2f, 1.2f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.3f, 1),
    Key(1, 0),
    Row("770"), Sheet(S::kParticles9), Cell(26, 5), Life(0.2f), Follow(), Scale(EScale.x, EScale.y),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), FlipX(EDir == -1),
    Row("771"), Sheet(S::kParticles6), Cell(15, 0), Life(1), PosAdd(0, R(-1, 1) * 4), Let(Vv, EDir * 3, R(-0.5f, 0.5f)),
    Normalize(Vv, Vv), Let(Ls, R(0, 10) + 20), Let(Vv, Vv.x * Ls, Vv.y * Ls), Let(Vv, Vv.x * EScale.x, Vv.y * EScale.y),
    Let(Vv, Vv.x * 2, Vv.y * 2), Curve(CurveField::kVelocity), Key(0, Vv.x, Vv.y), Key(1, Vv.x, Vv.y),
    Curve(CurveField::kRotation), Key(0, 0), Key(1, 90), Curve(CurveField::kScale), Key(0, 0.5f, 0.5f),
    Key(1, 1.25f, 1.25f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("772, 805, 812, 818"), Use(Recipe::kStretchBeam), If(EType == 812), Sheet(S::kParticles8), Cell(11, 0),
    Elif(EType == 818), Sheet(S::kParticles7), Cell(13, 15), Elif(EType == 772), Sheet(S::kParticles7), Cell(14, 12),
    Else(), Sheet(S::kParticles9), Cell(31, 0), End(),
    // Item flashes in five colourings, one row of the sheet each.
    Row("774, 803, 810, 816, 822"), Sheet(S::kTrumpet, 64), If(EType == 774), Cell(3, 1), Elif(EType == 803), Cell(3, 5),
    Elif(EType == 810), Cell(3, 7), Elif(EType == 816), Cell(3, 3), Else(), Cell(3, 9), End(), Life(0.75f), Follow(),
    Curve(CurveField::kScale), Key(0, 1.5f, 1.5f), Key(0.75f, 1.5f, 1.5f), Key(1, 2, 2), Curve(CurveField::kAlpha),
    Key(0, 0), Key(0.3f, 1), Key(0.75f, 1), Key(1, 0), Blend(1),
    Row("775, 804, 811, 817, 1003"), Sheet(S::kTrumpet, 64), If(EType == 775), Cell(4, 1), Elif(EType == 804), Cell(4, 5),
    Elif(EType == 811), Cell(4, 7), Elif(EType == 817), Cell(4, 3), Else(), Cell(4, 9), End(), Life(0.3f),
    Follow(0, -16), Curve(CurveField::kScale), Key(0, 1, 1), Key(1, 1.5f, 1.5f), Curve(CurveField::kAlpha), Key(0, 1),
    Key(1, 0), Let(Lm, Trunc(EDir)), FlipX(Lm == -1), Blend(1),
    // Rings along the flight, each later one further on, larger and brighter, flickering like a saw.
    Row("776"), Sheet(S::kParticles7), Cell(15, 12), Life(0.7f), Let(Vd, ETarget.x - PPos.x, ETarget.y - PPos.y),
    Normalize(Vu, Vd), Let(Lm, Len(Vd)), Let(Lm, Lm / 0.7f), Vel(Vu.x * Lm, Vu.y * Lm), Let(Lk, I * 8),
    PosAdd(Vu.x * Lk, Vu.y * Lk), Let(La, Atan2D(Vd.y, Vd.x)), Rot(La + 90), Let(La, I * 0.2f + 0.2f),
    Curve(CurveField::kScale), Call(Recipe::kSawKeys, La * 0.75f), Curve(CurveField::kAlpha), Call(Recipe::kSawKeys, La),
    Blend(1),
    Row("777"), Sheet(S::kPhoenix, 64), Cell(IntervalPhase, 2), Life(1.5f), Follow(), Avatar(), Curve(CurveField::kScale),
    Key(0, EScale.x * 0.8f, EScale.y * 0.8f), Key(0.7f, EScale.x * 1.1f, EScale.y * 1.1f),
    Key(1, EScale.x * 1.1f, EScale.y * 1.1f), Curve(CurveField::kAlpha), Key(0, 1), Key(0.7f, 1), Key(1, 0),
    Row("778"), Sheet(S::kParticles7), Frames<12, 13, 13, 13, 14, 13, 15, 13>(0.1f), Life(0.4f), Owner(),
    PosAdd(R(-12, 12), R(0, -4) - 24), Fg(), Vel(0, -32 / PLife), Scale(EScale.x, EScale.y), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0),
    Row("779"), Sheet(S::kZodiac, 64), Cell(3, 2), Call(Recipe::kShot, 0.25f), Face(), Let(Lx, ETarget.x > EPos.x),
    Sel(Ls, Lx, 1, -1), Spin(Ls * 1440), FlipY(Ls < 0), Call(Recipe::kDelayedAlongPath, 780, 0),
};

}  // namespace

// The caller gets a view of a constant array with static storage, so it may be kept for the whole
// run and there is nothing to free. Rows are tied to each other by number: 735 starts 740, 747
// starts 748 and 755 names 756 for its end, so these numbers have to be changed in pairs.
std::span<const Op> BurstRows0728()
{
    // Covers the array from its first op to its last in the order written, which the rows rely on,
    // since each is read from its Row op onward.
    return kRows0728;
}

}  // namespace burst
