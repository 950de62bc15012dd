// Bursts of effect types 917 to 968: flashes, rings and glows under keyframe curves, slashes and
// streaks toward the target, shots that start or carry emitters, pop-ups beside the emitter on a side
// the clock picks, bubbles that drift and come back, motes, shatters and a path bent through a random
// point. One item (11308) shifts the cell row of 943 to 951 by one.
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// The rows compare EItem with this and keep the result in Lz as 0 or 1, which then goes into the
// cell's row. 944 to 951 use it directly, so they draw from row 0, or from row 1 with this item.
// 943 subtracts it instead, so there the row goes from 4 down to 3. 946 hands EItem on to both
// emitters it starts, 949 and 947, so that the streak and the trailing pieces pick the same row as
// the shot itself. A new row that starts one of these types has to think of the item too.
constexpr Val kAltItem = 11308;

// Within a row the ops build on one another, so their order matters. In 964 the PosAdd comes
// before PPos is subtracted: start 100, target 200 and scatter 5 give 205 - 105 = 100, and
// dividing by PLife, set earlier by Life, makes the particle arrive as it dies. In 952 the second
// Vel reads PVel as the first one left it. A StartedSet belongs to the Start before it: in 946 the
// first four fill 949, the last two 947. Key times are shares of the life from 0 to 1, and 925
// lists its end key first.
constexpr Op kRows0917[] = {
    Row("917"), Sheet(S::kParticles8), Cell(15, 11), Life(0.75f), Follow(), Align(5), Curve(CurveField::kAlpha),
    Key(0, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, 3, 1), Key(1, 3, 5),
    Row("918"), Sheet(S::kParticles8), Cell(RI(10, 12), 13), Life(0.3f), Follow(R(-22, 10) * EDir, 0).TimesScale(),
    Vel(0, R(-40, -60)), Curve(CurveField::kAlpha), Key(0, 1), Key(0.5f, 1), Key(1, 0), Curve(CurveField::kScale),
    Key(0, 1, 1), Key(1, 1, 2),
    Row("919"), Sheet(S::kLarge3, 64), Cell(6, 4), Life(0.3f), Follow(), Fg(), Vel(0, -100), Curve(CurveField::kAlpha),
    Key(0, 1), Key(0.4f, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, EScale.x * 0.75f, EScale.y * 0.75f),
    Key(1, EScale.x, EScale.y * 1.25f),
    Row("920"), Sheet(S::kParticles8), Cell(RI(5, 9), 13), Use(Recipe::kTumbleAway),
    Row("921"), Sheet(S::kParticles8), Frames<10, 14, 11, 14, 12, 14, 13, 14>(0.1f), Life(0.2f), Follow(),
    Use(Recipe::kSlash), Blend(1),
    Row("922"), Sheet(S::kLarge4, 64), Cell(0, 0), Life(ETimeLeft), Follow(), Rot(RI(0, 360)), Blend(1),
    Curve(CurveField::kScale), Key(0, 0.25f, 0.25f), Key(1, 0.5f, 0.5f),
    Row("923"), Sheet(S::kLarge4, 64), Frames<1, 0, 2, 0, 3, 0, 4, 0>(0.1f), Life(ETimeLeft), Follow(), Rot(RI(0, 360)),
    Blend(1), Curve(CurveField::kScale), Key(0, 0.1f, 0.1f), Key(1, 1.5f, 1.5f),
    // A short flash on an emitter that never runs out, else as long as the emitter has left.
    Row("924, 942"), Sheet(S::kParticles8), Cell(IOdd + 14, 14), Sel(Lt, E(EField::kEndless), 0.2f, ETimeLeft),
    Life(Lt), Follow(), Let(La, RI(0, 360)), Let(Lv, RI(150, 200)), Polar(Vv, La, -Lv), Vel(Vv.x, Vv.y), Blend(1),
    Row("925"), Sheet(S::kParticles8), Cell(RIF(EParam.x, EParam.y), 14), Life(0.85f), Call(Recipe::kClockPop, -32, 0),
    Blend(1), Curve(CurveField::kScale), Key(0, EScale.x * 0.5f, EScale.y * 0.5f), Key(1, EScale.x, EScale.y),
    Curve(CurveField::kAlpha), Key(1, 0), Key(0, 1),
    Row("926"), Sheet(S::kParticles8), Cell(RIF(EParam.x, EParam.y), 14), Life(0.5f), Call(Recipe::kClockPop, -32, 1),
    Blend(1), Curve(CurveField::kScale), Key(0, EScale.x * 0.5f, EScale.y * 0.5f), Key(1, EScale.x, EScale.y),
    Curve(CurveField::kAlpha), Key(1, 0), Key(0, 1),
    Row("927"), Sheet(S::kParticles8), Cell(RI(10, 12), 2), Life(4), Sel(Lq, TickOdd, 1, -1), Let(Lx, R(8, 32)),
    PosAdd(Lx * Lq, R(-8, -32)).TimesScale(), Use(Recipe::kBubble), Curve(CurveField::kAlpha), Key(0, 1), Key(0.5f, 1),
    Key(1, 0),
    Row("928"), Sheet(S::kParticles8), Cell(RI(10, 12), 2), Life(3), Sel(Lx, EDir > 0, R(8, 32), R(-8, -32)),
    PosAdd(Lx, R(-10, -20)).TimesScale(), Use(Recipe::kBubble), Curve(CurveField::kAlpha), Key(0, 0.6f), Key(1, 0),
    // The first two particles are the signs held up beside the emitter, the later ones their flashes;
    // even indices stand left, odd ones right and mirrored.
    Row("929"), Sheet(S::kWeek, 64), Let(Lf, I > 1), Let(Le, IOdd == 0), Sel(Lc, Lf, 2, 3), Cell(Lc, 2),
    Sel(Lt, Lf, 0.3f, 1), Life(Lt), Sel(Lx, Le, -12, 12), Follow(Lx, -24), Scale(EScale.x * 0.8f, EScale.y * 0.8f),
    ScaleEnd(EScale.x, EScale.y), If(Lf), Alpha(1), AlphaEnd(0.2f), Else(), Alpha(0),
    AlphaInOut(0.8f, PLife * 0.1f, PLife * 0.5f), Fg(), End(), FlipX(Le == 0), Sel(La, Le, 8, 6), Align(La),
    Row("931"), Sheet(S::kLarge3, 64), Cell(0, 4), Call(Recipe::kShot, 0.35f), PosAdd(0, R(-10, 10)), Scale(0.5f),
    Curve(CurveField::kRotation), Key(0, EDir), Key(1, EDir + 360), Start(932, EPos.x, EPos.y),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), Let(Lx, R(-8, 8)), Let(Ly, R(-20, 20)),
    Start(936, EPos.x + Lx, EPos.y + Ly), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
    Row("932"), Sheet(S::kParticles8), Cell(4, 13), Call(Recipe::kShot, 0.35f),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(Vu, Vd), PosAdd(Vu.x * -32, Vu.y * -32), Rot(Angle(Vd)),
    Alpha(0.75f), Curve(CurveField::kScale), Key(0, 1, 1), Key(1, 2.5f, 1),
    Row("933, 935"), Sheet(S::kParticles8), Cell(RI(0, 4), 13), Life(1), Let(Lh, EScale.x * 15), Let(Lh, Trunc(Lh)),
    Let(Ln, -Lh), Follow(RIF(Ln, Lh), 0), Sel(Lk, EType == 935, -50, -10), Vel(0, Lk), Scale(0.5f),
    If(TickOdd == 0), Fg(), End(), Curve(CurveField::kRotation), Key(0, R(-90, 90)), Key(1, R(-90, 90)),
    Row("934"), Sheet(S::kParticles8), Cell(RI(0, 4), 13), Life(0.75f), Let(Lh, EScale.x * 15), Let(Lh, Trunc(Lh)),
    Let(Ln, -Lh), PosAdd(RIF(Ln, Lh), 0), Let(Ls, R(15, 35)), Let(Lx, Ls * EDir), Vel(-Lx, -Ls), Scale(0.5f),
    If(TickOdd == 0), Fg(), End(), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), Curve(CurveField::kRotation),
    Key(0, R(-90, 90)), Key(1, R(-90, 90)),
    Row("936"), Sheet(S::kParticles8), Cell(RI(0, 4), 13), Call(Recipe::kShot, 0.35f), Scale(0.5f), Alpha(0.75f),
    Curve(CurveField::kRotation), Key(0, EDir), Key(1, EDir + 360),
    Row("937"), Sheet(S::kParticles9), Frame(EParam.x, EParam.y), Frame(EParam.x + 1, EParam.y),
    Frame(EParam.x + 2, EParam.y), Frame(EParam.x + 3, EParam.y), Frame(EParam.x + 4, EParam.y), FrameTime(0.1f),
    Life(0.5f), Call(Recipe::kClockPop, -24, 1), Curve(CurveField::kScale), Key(0, EScale.x * 0.5f, EScale.y * 0.5f),
    Key(1, EScale.x * 1.2f, EScale.y * 1.2f), Curve(CurveField::kAlpha), Key(1, 0), Key(0, 1),
    Row("938"), Sheet(S::kLarge4, 64), Cell(4, 1), Life(0.85f), Follow(0, -24), Scale(EScale.x * 0.8f, EScale.y * 0.8f),
    ScaleEnd(EScale.x * 1.4f, EScale.y * 1.4f), Alpha(1), AlphaEnd(0), Blend(1),
    Row("939"), Sheet(S::kLarge4, 64),
    Frames<5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 9, 2, 10, 2, 8, 2, 7, 2, 6, 2, 5, 2>(0.1f), Life(0.85f), Follow(0, -28),
    Fg(), Scale(EScale.x * 1.4f, EScale.y * 1.4f),
    Row("940"), Sheet(S::kParticles9), Cell(RI(8, 10), 0), Life(1), Let(Lx, R(30, 60)), Vel(Lx * EDir, R(-40, 40)),
    Rot(R(0, 360)), Use(Recipe::kSpinEither), Let(Ls, R(0.5f, 0.8f)), Curve(CurveField::kScale), Key(0, Ls, Ls),
    Key(1, 1, 1), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    // The first particle is the swelling centre, every further one a piece thrown out of it.
    Row("941"), Sheet(S::kParticles9), Life(1.5f), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0), If(I == 0),
    Cell(7, 0), Curve(CurveField::kScale), Key(0, 1, 1), Key(1, 3, 3), Else(), Cell(RI(8, 10), 0),
    Polar(Vv, R(0, 360), R(80, 120)), Vel(Vv.x, Vv.y), Use(Recipe::kSpinEither), Scale(R(0.8f, 1.2f)), End(),
    Row("943"), Sheet(S::kLarge4, 64), Let(Lz, EItem == kAltItem), Cell(8, -Lz + 4), Life(0.2f), Align(2),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0.1f), Curve(CurveField::kScale), Key(0, EScale.x * 0.2f, EScale.y * 0.2f),
    Key(1, EScale.x * 2, EScale.y * 2),
    Row("944"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(RI(15, 18), Lz),
    Call(Recipe::kShatterFrom, 60, 300),
    // The avatar's own speed throws the pieces.
    Row("945"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(RI(15, 18), Lz), Life(0.8f),
    Call(Recipe::kFlingBy, EOwnerVel.x), Curve(CurveField::kScale), Key(0, 0.5f, 0.5f), Key(1, 1, 1),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Row("946"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(11, Lz), Call(Recipe::kShot, 0.4f),
    FlipX(EDir < 0), Curve(CurveField::kAlpha), Key(0, 1), Key(0.7f, 1), Key(1, 0.2f), Start(949, EPos.x, EPos.y),
    StartedSet(EField::kOffsetX, EOffset.x, EOffset.y), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
    StartedSet(EField::kDir, EDir), StartedSet(EField::kItemId, EItem), Start(947, EPos.x, EPos.y), CarryStarted(),
    StartedSet(EField::kTargetX, ETarget.x, ETarget.y), StartedSet(EField::kItemId, EItem),
    Row("947"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(RI(12, 15), Lz), Life(0.5f),
    PosAdd(R(-4, 4), R(-8, 8)), Sel(Ls, ETarget.x > EPos.x, -1, 1), Let(Lx, R(0.5f, 1)), Let(Lx, Lx * Ls),
    Let(Ly, R(-0.5f, 0.5f)), Vel(Lx * 20, Ly * 20), Scale(R(0.5f, 1)), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    Curve(CurveField::kRotation), Key(0, R(0, 360)), Key(1, R(0, 360)),
    Row("948"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(18, Lz), Life(ETimeLeft), Follow(),
    Rot(R(0, 360)), Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0.5f),
    Row("949"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(24, Lz), Use(Recipe::kCurveStreak),
    Row("950"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(RI(12, 15), Lz), Use(Recipe::kCurveShatter),
    Row("951"), Sheet(S::kParticles9), Let(Lz, EItem == kAltItem), Cell(RI(12, 18), Lz), Use(Recipe::kCurveShatter),
    Curve(CurveField::kAlpha), Key(0, 1), Key(1, 0),
    // The whole emitter-to-target vector times k: the pieces leave fast and far.
    Row("952"), Sheet(S::kParticles9), Cell(RI(12, 15), 1), Life(0.8f), Let(Lk, R(50, 80)),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Vel(Vd.x * Lk, Vd.y * Lk), Vel(PVel.x + R(-10, 10), PVel.y + R(-10, 10)),
    Acc(0, 50), Rot(R(0, 360)), Use(Recipe::kSpinEither), Scale(R(0.4f, 0.8f)), Curve(CurveField::kAlpha), Key(0, 1),
    Key(1, 0.1f),
    Row("953"), Sheet(S::kParticles8), Cell(13, 15), Life(ETimeLeft), Follow(),
    Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Rot(Angle(Vd)), Align(6), Let(Lw, Len(Vd)),
    Curve(CurveField::kScale), Key(0, 0, EScale.y * 1.5f), Key(1, Lw / 32, EScale.y * 0.5f),
    Row("954"), Sheet(S::kParticles8), Cell(12, 15), Life(ETimeLeft), Follow(), Rot(RI(0, 360)), Curve(CurveField::kScale),
    Key(0, 0.25f, 0.25f), Key(1, 1, 1),
    Row("955"), Sheet(S::kParticles8), Cell(RN(2) + 14, 15), Life(ETimeLeft), Follow(), Scale(EScale.x, EScale.y),
    Curve(CurveField::kAlpha), Key(0, 1), Key(0.9f, 1), Key(1, 0),
    Row("956"), Sheet(S::kParticles8), Cell(12, 15), Life(ETimeLeft), Rot(R(0, 360)), Curve(CurveField::kAlpha), Key(0, 1),
    Key(1, 0), Curve(CurveField::kScale), Key(0, 0.25f, 0.25f), Key(1, 2, 2),
    Row("957"), Sheet(S::kParticles9), Cell(26, 1), Call(Recipe::kLobHigh, 0.5f, 600), Face(), Curve(CurveField::kAlpha),
    Key(0, 1), Key(0.8f, 1), Key(1, 0),
    // Direction 0 throws into the half-turn from -180 to 90, direction 1 mirrors it about 180.
    Row("958"), Sheet(S::kParticles9), Cell(27, 1), Life(0.5f), Avatar(), Let(La, EDir * -2 + 1), Let(Lb, R(-180, 90)),
    Let(La, La * Lb), Let(Lc, EDir * 180), Let(La, La + Lc), Polar(Vv, La, 50), Vel(Vv.x, Vv.y), Rot(La),
    Scale(R(0.5f, 1)), Curve(CurveField::kAlpha), Key(0, 1), Key(0.8f, 1), Key(1, 0),
    Row("959"), Sheet(S::kParticles9), Cell(28, 1), Life(0.7f), PosAdd(R(-5, 5), R(-5, 5)), Rot(R(0, 360)),
    Curve(CurveField::kAlpha), Key(0, 1), Key(0.3f, 1), Key(1, 0), Curve(CurveField::kScale), Key(0, 1, 1),
    Key(1, 1.2f, 1.2f),
    Row("960"), Sheet(S::kParticles), Cell(4, 1), Life(0.8f), PosAdd(R(-8, 8), R(-8, 0)), Avatar(),
    Vel(R(-5, 5), R(-20, -40)), FlipX(RN(2) != 0), Let(Ls, R(0.5f, 1)), Curve(CurveField::kScale), Key(0, Ls, Ls),
    Key(1, R(0.35f, 0.8f), R(1.5f, 2)), Curve(CurveField::kAlpha), Key(0, 0.3f), Key(1, 0),
    Row("961"), Sheet(S::kParticles9), Cell(RI(25, 27), 0), Call(Recipe::kShot, 0.4f), Face(), Call(Recipe::kRoll, 1440),
    AtEnd(962),
    Row("962"), Sheet(S::kParticles9), Cell(RI(27, 31), 0), Life(0.6f), Let(La, RI(30, 360)), Polar(Vv, La, R(60, 100)),
    Vel(Vv.x, Vv.y), Acc(0, 400 / PLife), Scale(1), ScaleEnd(0.1f), Alpha(1), AlphaEnd(0.2f),
    Row("963"), Sheet(S::kParticles9), Cell(RI(15, 19), 2), Life(1.3f), PosAdd(R(-4, 4), R(0, 4)).TimesScale(),
    Let(Vw, 0, 1), Turn(Vw, Vw, R(-45, 45)), Let(Lk, R(4, 24)), Let(Lk, Lk / PLife), Let(Vw, Vw.x * Lk, Vw.y * Lk),
    Vel(Vw.x * EScale.x, Vw.y * EScale.y), Curve(CurveField::kAlpha), Key(0, 0), Key(0.25f, 0.5f), Key(0.75f, 0.5f),
    Key(1, 0), Curve(CurveField::kScale), Key(0, EScale.x * 0.4f, EScale.y * 0.4f), Key(1, EScale.x, EScale.y),
    // From a scattered start to the target moved by the same scatter.
    Row("964"), Sheet(S::kParticles9), Cell(19, 2), Life(ETimeLeft), Let(Vo, R(-8, 8), R(-8, 8)),
    Let(Vo, Vo.x * EScale.x, Vo.y * EScale.y), PosAdd(Vo.x, Vo.y), Let(Vd, ETarget.x + Vo.x, ETarget.y + Vo.y),
    Let(Vd, Vd.x - PPos.x, Vd.y - PPos.y), Vel(Vd.x / PLife, Vd.y / PLife), Face(), Let(Ls, R(0.5f, 1)),
    Scale(EScale.x * Ls, EScale.y * Ls), FlipY(EDir < 0), Curve(CurveField::kAlpha), Key(0, 0), Key(0.1f, 1),
    Key(0.9f, 1), Key(1, 0),
    // The same, with the target's scatter pushed further out on each axis.
    Row("965"), Sheet(S::kParticles9), Cell(RI(15, 19), 2), Life(ETimeLeft), Let(Vo, R(-8, 8), R(-8, 8)),
    Let(Vo, Vo.x * EScale.x, Vo.y * EScale.y), PosAdd(Vo.x, Vo.y), Sel(Lx, Vo.x < 0, R(-8, 0), R(0, 8)),
    Let(Vo.x, Vo.x + Lx), Sel(Ly, Vo.y < 0, R(-8, 0), R(0, 8)), Let(Vo.y, Vo.y + Ly),
    Let(Vd, ETarget.x + Vo.x, ETarget.y + Vo.y), Let(Vd, Vd.x - PPos.x, Vd.y - PPos.y), Vel(Vd.x / PLife, Vd.y / PLife),
    Scale(EScale.x, EScale.y), Curve(CurveField::kAlpha), Key(0, 0), Key(0.1f, 1), Key(0.9f, 1), Key(1, 0),
    Row("966"), Sheet(S::kParticles9), Cell(RI(25, 28), 3), Use(Recipe::kRiseBehind),
    Row("967"), Sheet(S::kParticles9), Cell(RI(23, 25), 3), Use(Recipe::kDriftBehind),
    // Out to a random point beside the start, then on to the target, turning to face it.
    Row("968"), Sheet(S::kParticles9), Cell(29, 2), Life(1), Scale(0.5f), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y),
    FlipY(Vd.x < 0), Let(Lm, Trunc(EDir)), Let(Lx, Lm * 16), Let(Vs, EPos.x + Lx, EPos.y), Let(La, R(0, 6.2831855f)),
    Let(Vo, CosR(La), SinR(La)), Let(Lr, R(16, 64)), Let(Vo, Vo.x * Lr, Vo.y * Lr), Let(Lg, Angle(Vd)), If(Lg < 0),
    Let(Lg, Lg + 360), End(), Curve(CurveField::kPosition), Key(0, Vs.x, Vs.y), Key(0.35f, Vs.x + Vo.x, Vs.y + Vo.y),
    Key(1, ETarget.x, ETarget.y), Curve(CurveField::kRotation), Key(0, La * (180 / 3.1415927)), Key(0.35f, Lg),
    Key(1, Lg), Start(969, Vs.x, Vs.y), StartedSet(EField::kTargetX, ETarget.x, ETarget.y),
};

}  // namespace

// The rows come out as one flat run of ops with no fixed stride: 920 is four ops long, 929 several
// times that. A reader has to find where a row begins by its Row op, which may name more than one
// type, as "924, 942" and "933, 935" do. The table is constant, so readings such as ETimeLeft or
// EScale and draws such as R(-8, 8) are stored as expressions, not as numbers taken when this is
// called. One result can therefore serve burst after burst, with the values worked out when a row
// is run.
std::span<const Op> BurstRows0917()
{
    // The array turns into a span of pointer and length without copying an op. It has static
    // storage, so the span stays valid after the return and may be kept for the whole run of the
    // program. The length comes from the array's own type, so an op added to the table is counted
    // without a number to update here. The array's name is local to this source file, which makes
    // this function the way to reach it from elsewhere.
    return kRows0917;
}

}  // namespace burst
