// Bursts of effect types 1 to 49 (and 54, 119, 225, 663, 729, 930, 975, 978, which share theirs):
// sprays, flickering flames and embers, pops, drifting pieces, shots that start emitters, marks
// beside the spawn point and the volley that drives its own emitter's timing.
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// Row 49 picks one of these seven colours with ColPick(kPalette7, RN(7)). The 7 is typed out in
// the row and is not taken from the array, so adding or removing a colour means changing that
// number as well: a draw sized for seven entries would run past a shorter list and would leave the
// extra entries of a longer one unused. Components are red, green, blue on a scale of 0 to 1, so
// {0.5f, 0, 1} is half red with full blue.
constexpr Colour kPalette7[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 1}, {1, 1, 0}, {0, 1, 1}};

// Steps read top to bottom from one Row to the next, and a later step overrides an earlier one:
// row 23 takes all of row 22 and then replaces its red with green. Editing row 22 therefore
// changes 23 too, and editing 17 to 20 changes the flames of 28 to 31. A local must be set by Let
// or Sel before it is used. In row 8, with N = 5, La / N - 1 gives -0.6 for particle 0 and 1 for
// particle 4; normalising and multiplying by 100 then gives each piece the same starting speed,
// whatever its direction.
constexpr Op kRows0001[] = {
    Row("1-5"), Cell(15, 11), Use(Recipe::kSpray),
    Row("6"), If(EDir == 720), Cell(7, 2), Elif(EDir == 200), Sheet(S::kParticles5), Cell(5, 14), Else(), Cell(10, 9),
    End(), Life(0.4f), PosAdd(R(-8, 8), R(-8, 8)), VelEnd(0, 50), Rot(90), Scale(1), ScaleEnd(0), Alpha(0.7f),
    Row("7"), Cell(0, 1), Life(601), Follow(), Scale(2), Priority(255),
    // A fan from left to right; each piece carries an emitter of type 9.
    Row("8"), Cell(RI(7, 10), 5), Life(1), Let(La, I * 2 + 2), Let(La, La / N), Let(Vv, La - 1, -0.5f),
    Normalize(Vv, Vv), Vel(Vv.x * 100, Vv.y * 100), Acc(0, 100), Spin(10), Scale(2), Start(9, EPos.x, EPos.y),
    CarryStarted(),
    Row("9"), Cell(5, 5), Life(1), Vel(0, -10), Spin(10), Scale(1), ScaleEnd(2), Alpha(0.5f),
    Row("10"), Cell(13, 2), Life(0.2f), If(EDir == 90), Vel(400, 0), Elif(EDir == 270), Vel(-400, 0), End(),
    Rot(EDir), Let(La, SPulse(1800) * 0.15f), Scale(La + 1, 1), Let(Lb, SPulse(900) * 0.25f), ScaleEnd(0, 1 - Lb),
    AlphaEnd(0), Blend(1),
    Row("11"), Cell(2, 12), Call(Recipe::kShot, 0.2f), Rot(R(0, 359)), Spin(360), AtEnd(5, 0.5f, 0.5f).WithSound(),
    Row("12"), Cell(8, 12), Life(0.5f), Let(Lp, IOdd), If(EDir == 90), Sel(Lk, Lp, 9, -6), Else(),
    Sel(Lk, Lp, 6, -9), End(), PosAdd(Lk + R(-2, 2), R(4, 8)), Scale(1), ScaleEnd(0.5f, 0), Alpha(0.5f),
    AlphaEnd(0), FlipX(RN(2) == 1),
    Row("13"), Let(La, EDir + R(-180, 180)), Cell(8, 3), Life(1), Polar(Va, La, R(8, 16)),
    PosAdd(Va.x, Va.y).TimesScale(), Polar(Vb, La, R(25, 50)), Vel(Vb.x, Vb.y), Face(), Spin(360),
    Scale(EScale.x, EScale.y), ScaleEnd(EScale.x * 0.25f, EScale.y * 0.25f), AlphaEnd(0),
    Row("14"), Frames<9, 12, 11, 12>(0.25f), Timer(0.25f), Life(0.5f), PosAdd(-6, -13), AlphaEnd(0.5f),
    Row("15"), Frames<10, 12, 12, 12>(0.25f), Timer(0.25f), Life(0.5f), PosAdd(6, -13), AlphaEnd(0.5f),
    Row("16"), Cell(7, 3), Life(0.4f), PosAdd(R(-16, 16), R(-16, 16)), Rot(90), Spin(900), ScaleEnd(0), Alpha(0.7f),
    Row("17"), Use(Recipe::kFlicker), Col(1, 0.8f, 0.3f), PulseColour(1, 0.75f, 0, 1000),
    Row("18"), Use(Recipe::kFlicker), Col(0.85f, 0.2f, 0.1f), PulseColour(0.85f, 0.1f, 0.05f, 1000),
    Row("19"), Use(Recipe::kFlicker), Col(0.3f, 0.9f, 1), PulseColour(0.2f, 0.6f, 1, 1000),
    Row("20"), Use(Recipe::kFlicker), Col(0.3f, 1, 0.3f), PulseColour(0.1f, 1, 0.1f, 1000),
    Row("21"), Cell(6, 4), Life(1.2f), PosAdd(R(-8, 8), R(-8, 8)), Vel(R(-150, 150), R(-150, 150)),
    VelEnd(R(-50, 50), R(-50, 50)), Spin(400), AlphaEnd(0), Col(R(0.1f, 1), R(0.1f, 1), R(0.1f, 1)),
    Row("22"), Cell(13, 11), Life(1.2f), PosAdd(R(-8, 8), R(-8, 8)), Vel(R(-150, 150), R(-150, 150)),
    VelEnd(R(-50, 50), R(-50, 50)), Spin(900), Scale(1.25f), ScaleEnd(3), AlphaEnd(0), Col(1, 0, 0), Blend(1),
    Row("23"), UseRow(22), Col(0, 1, 0),
    Row("24"), Cell(13, 11), Life(1.2f), PosAdd(R(-8, 8), R(-8, 8)), Vel(R(-75, 75), R(-75, 75)),
    VelEnd(R(-25, 25), R(-25, 25)), Spin(900), ScaleEnd(2), AlphaEnd(0), Col(0.25f, 0.75f, 0.75f), Blend(1),
    Row("25"), Cell(RI(14, 16), 12), Life(8), PosAdd(R(-8, 8), R(-12, 0)), Let(Vv, R(-10, 10), R(-1, 1)),
    Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), PulseAlpha(0, 8000), FlipX(RN(2) == 0),
    FlipY(RN(2) == 0),
    Row("26"), Cell(RI(0, 2), 13), Life(2), PosAdd(R(-16, 16), R(-8, 0)), Sel(La, EDir == 270, 50, -50),
    Vel(La, R(-50, -10)), VelEnd(R(-50, 50), R(-50, 0)), Acc(0, 10), Spin(R(-180, 180)), Scale(0.6f),
    ScaleEnd(0.3f), AlphaEnd(0), Col(1, 1, 1), Blend(1), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("27"), Cell(6, 4), Life(0.75f), PosAdd(R(-16, 16), R(-16, -8)), VelEnd(0, 25), Acc(R(-15, 15), 0),
    Spin(R(-900, 900)), Scale(0.175f), AlphaEnd(0.25f),
    // Flames whose first particle is the flame, the others mostly dropped and now and then an ember.
    Row("28"), If(I == 0), UseRow(18), Elif(RN(16) != 0), Drop(), Else(), Sheet(S::kTilesPage1), Use(Recipe::kEmber),
    Cell(22, 1), Scale(0.2f), End(),
    Row("29, 119"), If(I == 0), UseRow(17), If(EType == 119), Col(1, 0.1f, 1), NoPulseColour(), End(),
    Elif(RN(8) != 0), Drop(), Else(), Use(Recipe::kEmber), Cell(8, 13), Scale(0.2f), If(EType == 119),
    Sheet(S::kParticles2), Cell(6, 5), End(), End(),
    Row("30"), If(I == 0), UseRow(19), Elif(RN(16) != 0), Drop(), Else(), Sheet(S::kTilesPage1), Use(Recipe::kEmber),
    Cell(7, 3), Scale(0.1f), End(),
    Row("31"), If(I == 0), UseRow(20), Elif(RN(8) != 0), Drop(), Else(), Use(Recipe::kEmber), Cell(7, 13),
    Scale(0.3f), End(),
    Row("32"), Cell(RI(5, 7), 14), Life(2), PosAdd(R(-16, 16), R(-8, 0)), Sel(La, EDir == 270, 50, -50),
    Vel(La, R(-50, -10)), VelEnd(R(-50, 50), R(-50, 0)), Acc(0, 10), Spin(R(-180, 180)), ScaleEnd(0.5f),
    AlphaEnd(0), Col(1, 1, 1), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("33"), Frames<5, 5, 13, 2>(0.3f), Life(0.5f), If(EDir != 270), PosAdd(-15, -15), Vel(R(-150, -75), -150),
    Rot(-45), Else(), PosAdd(15, -15), Vel(R(75, 150), -150), Rot(45), End(), Scale(0.5f), ScaleEnd(1.25f),
    AlphaEnd(0), Blend(1), Use(Recipe::kVolley),
    // The emitter's first particle rides on it as an animation; every later one is a falling drop.
    Row("34"), If(EBurstCount != 0), Cell(4, 14), Life(0.3f), PosAdd(R(-12, 12), R(0, 4)), Vel(R(-8, 8), 250),
    Face(), Scale(0.75f), AlphaEnd(0), Else(), Frames<0, 14, 1, 14, 2, 14, 3, 14>(0.1f), Timer(0.1f), Life(601),
    Follow(), Priority(255), SetE(EField::kBurstCount, EBurstCount + 1), End(),
    Row("35"), Cell(4, 14), Let(La, EDir >= -90), Let(Lb, EDir <= 90), Sel(Lk, La && Lb, 4, -4),
    PosAdd(Lk * EScale.x, EScale.y * -12), Call(Recipe::kShotAt, 0.2f, ETarget.x + R(-8, 8), ETarget.y + 16 + R(-8, 8)),
    Rot(EDir), Scale(0.75f), AtEnd(36, 0.5f, 0.5f),
    Row("36"), Cell(4, 14), Call(Recipe::kSprayAngle, EDir + R(-90, 90)),
    Row("37"), SheetGrid(S::kTilesPage9, 16, 16), Frames<2, 5, 3, 5>(0.2f), Timer(0.2f), Life(2.5f), PosAdd(0, -16),
    Vel(0, -10), AlphaEnd(0.15f),
    Row("38"), Cell(0, 1), PosAdd(0, -24), Vel(R(-10, 10), R(-30, -10)), Scale(0.2f), Rainbow(),
    Row("39"), Cell(13, 13), Life(0.5f), PosAdd(0, -16), Fg(), Scale(0.4f, 2), AlphaEnd(0), Rainbow(),
    // No settings: the common set-up alone.
    Row("40, 54, 225, 663, 729, 930, 975, 978"),
    Row("41"), Cell(9, 14), Life(1), PosAdd(0, -32), Vel(R(-10, 10), R(-10, 10)), Acc(0, 10), Face(), Scale(0.5f),
    ScaleEnd(1), AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    // The last particle draws the next burst's size; a draw above i + 1 lengthens this burst.
    Row("42"), Cell(8, 13), Life(1), Let(Ld, R(-4, 4)), PosAdd(R(-8, 8), -32 - Ld), Vel(R(-10, 10), R(-10, 10)),
    Acc(0, 10), Spin(R(-360, 360)), Scale(0.3f), AlphaEnd(0), If(I + 1 == N), SetE(EField::kPerBurst, RI(1, 7)),
    End(),
    Row("43"), Cell(1, 15), Call(Recipe::kShot, 0.25f), Face(), AtEnd(44),
    Row("44"), Cell(2, 15), Life(0.1f), Rot(EDir), AlphaEnd(0), FlipX(),
    Row("45"), Cell(4, 15), Life(0.5f), Sel(Lk, EDir == 0, 16, -16), Let(Ly, ETarget.y * I), PosAdd(Lk * I, Ly - R(-4, 0)),
    Sel(Lv, EDir != 0, R(10, 50), R(-50, -10)), Vel(Lv, R(-50, -10)), Acc(0, 15), Let(Ls, R(0.25f, 0.75f)), Scale(Ls),
    AlphaEnd(0), If(RN(2) == 0), Col(0.9f, 0.9f, 0.9f), Else(), Col(1, 1, 0), End(), FlipX(EDir != 0),
    Row("46"), If(EDir != 0), Frames<13, 14, 14, 14, 15, 14>(0.16667f), Else(), Frames<10, 14, 11, 14, 12, 14>(0.16667f),
    End(), Timer(0.16667f), Life(0.5f),
    Row("47"), Cell(3, 15), Life(0.5f), ScaleEnd(2), AlphaEnd(0), FlipX(Spawn.x > ETarget.x),
    Row("48"), Cell(0, 15), Life(0.2f), Sel(La, EDir != 0, 8, -8), PosAdd(La, -12),
    Sel(Lv, EDir != 0, R(20, 100), -R(20, 100)), Vel(Lv, R(-10, -50)), AlphaEnd(0), FlipX(EDir != 0),
    Row("49"), Cell(2, 9), Life(0.5f), Vel(R(-50, 50), -50), Acc(0, 25), ScaleEnd(1.5f), AlphaEnd(0),
    ColPick(kPalette7, RN(7)),
};

}  // namespace

// Hands out a view of kRows0001 without copying it. The table sits in an unnamed namespace, so
// other source files cannot name it and reach it through this function. A type is found by the row
// labels and not by its position: the label of row 40 also covers 54, 225, 663 and others, and row
// 29 also serves 119, which it tells apart with EType. Before giving one of those types a row of
// its own in another table, take its number out of the shared label here.
std::span<const Op> BurstRows0001()
{
    // The array turns into a span whose length comes from the array type, so rows can be added or
    // removed with no count to keep in step. The view stays valid for the whole run because a
    // constexpr array at namespace scope has static storage; the same array declared as an
    // ordinary local in this function would leave the caller with a dangling view. The elements
    // are const, so a caller can read the steps but cannot change them.
    return kRows0001;
}

}  // namespace burst
