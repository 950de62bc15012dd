// Bursts of effect types 100 to 166 (and 224, which shares the burst of 125): shots, lobs and darts,
// starbursts by particle index, side pairs, volleys, item pictures thrown as shots, slashes and the
// avatar-layer transformation.
#include "engine/renderer/SurfaceAnim.h"
#include "source/items/ItemTables.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/ParticleWorld.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstSidePair.h"
#include "source/particles/bursts/BurstTable.h"

#include <iterator>

namespace burst {

namespace {

// Rows 132 and 133 both draw from this list with RN(5), so a change in its length has to be made
// in both rows too. Those rows also use Blend(1) and fade in from alpha 0, so judge a new colour
// in the running effect and not by its bare numbers.
constexpr Colour kPalette5[] = {
    {0.768f, 0.768f, 0}, {1, 0.235f, 0}, {0.18f, 0.517f, 0}, {0, 0.68f, 0.941f}, {0.58f, 0, 1},
};
// Used by row 138 with RN(4), under the same rule that the typed count must match the number of
// entries. The values are red, green and blue from 0 to 1, so {1, 0.66f, 0.23f} has full red,
// about two thirds green and a little blue.
constexpr Colour kPalette4[] = {{0, 1, 0.941f}, {0.07f, 1, 0.46f}, {1, 0.66f, 0.23f}, {1, 0.94f, 0.2f}};

// Modes 0 to 4 and every other value.
constexpr SidePairMode kSidePair116[] = {
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 45, 50, 50, false, 0.6f, 0, 0, -1},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 60, 50, 50, false, 0.4f, 0, 0, -1},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 80, 50, 50, false, 0.4f, 0, 0, -1},
    {15, -3, 0, 2.8f, -0.2f, 1, -30, 250, -15, 100, true, 0.5f, 0, 0, -1},
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 0, 50, 50, false, 0.6f, 0, 0, -1},
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 0, 50, 50, false, 0.6f, 0, 0, -1},
};
// The first four entries repeat those of kSidePair67 in BurstRows0050.cpp except for the last
// three values, and the sixth equals the last entry there, so a change meant for both effects has
// to be made twice. The fourth and fifth entries differ in two places: -15 against -100, and 11
// against 12. The sixth is the one entry that ends in 0, 0, -1 where the others hold 9, 11 or 12,
// and 8. Order matters, because a mode is found by its index.
constexpr SidePairMode kSidePair162[] = {
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 45, 50, 100, true, 0.5f, 9, 11, 8},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 60, 50, 100, true, 0.4f, 9, 11, 8},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 80, 50, 100, true, 0.4f, 9, 11, 8},
    {15, -3, 0, 2.8f, -0.2f, 1, -30, 250, -15, 100, true, 0.5f, 9, 11, 8},
    {15, -3, 0, 2.8f, -0.2f, 1, -30, 250, -100, 100, true, 0.5f, 9, 12, 8},
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 0, 50, 100, true, 0.5f, 0, 0, -1},
};

// Lets row 116 run the shared side-pair code with its own numbers. The row sets its two frames
// before this call and its rotation, spin, scale and foreground steps after it. Moving Native to
// the end of the row would let the helper's values win wherever the two overlap.
void SidePair116(BurstContext& context)
{
    // The six entries are modes 0 to 4 followed by the one for any other value, so a mode of 7 is
    // served by the entry at index 5. A new numbered mode must therefore go in before the last
    // entry, never after it, or the fallback would become an ordinary mode. The count comes from
    // the array and follows such a change by itself.
    ApplySidePair(context, kSidePair116, static_cast<int32_t>(std::size(kSidePair116)), false);
}

void SidePair162(BurstContext& context)
{
    // Passes true where the other two side-pair functions pass false. Row 162 goes with that: it
    // sets a sheet but has no Cell or Frames step, while rows 67 and 116 choose their cells
    // themselves. Keep the flag, the last three values of each mode and the row in agreement when
    // changing any one of them.
    ApplySidePair(context, kSidePair162, static_cast<int32_t>(std::size(kSidePair162)), true);
}

// The picture of a random item of the type's list, from the item's own texture in 32-pixel cells.
void ItemTextureShot(BurstContext& context)
{
    // Types 125 and 224 share one row, and this test is what separates them: 224 draws from the
    // first list, and whatever else runs this function, which in this table is 125, draws from the
    // second. The draw is made on each call, so particles of the same burst can show different
    // items. An id of 0 is treated below as no item.
    const int32_t id = context.emitter.m_vars.m_effectType == 224 ? PickRandomBurstItemA() : PickRandomBurstItemB();
    // The world turns the id into what is needed for drawing. The test that follows checks the id
    // first, and || stops there, so GetItemView is not called for 0. The view is an output
    // argument and is read after a successful lookup and not before. On either failure the
    // function returns without touching the particle, which keeps the shot path, facing and flip
    // that the row had already given it.
    IParticleWorld& world = context.manager.GetWorld();
    ParticleItemView item;
    if (id == 0 || !world.GetItemView(id, false, item))
        return;
    // From here the particle is changed in place through a reference. The surface and the cell
    // belong together: textureCell is a position in the item's texture cut into 32 by 32 pixel
    // cells, so with another cell size the same number would show a different part of the picture.
    // Just the first frame is written, which is enough for a still image. The row has no Sheet or
    // Cell step of its own, so these two assignments are what choose its picture.
    ParticleV2& p = context.particle;
    p.SetOwnSurface(world.GetItemSurface(id, false), ParticleSheetGrid::BySize(32, 32));
    p.m_frames[0] = item.textureCell;
}

// EDir is not always an angle here: row 115 uses it as a sideways offset, row 127 reads 42 and 43
// as codes for level shots, and row 128 multiplies the speed by it, with 0 counting as 1. In row
// 109 particle 0 is the centre and I * 60 - 150 gives -90 for particle 1, -30 for particle 2 and
// so on. Row 140 gives each of nine cells 1.1 / 9, about 0.122, so the last begins near 0.978 of a
// life of 1. Row 150 grows with the distance from 90: a direction of 100 gives 10 * 1.2 / 10 =
// 1.2.
constexpr Op kRows0100[] = {
    Row("100"), Sheet(S::kParticles2), Cell(7, 3), Life(0.5f), Owner(), Let(Vd, R(-120, 120), R(-120, 0)),
    Normalize(Vd, Vd), PosAdd(Vd.x * 32, Vd.y * 32), Vel(Vd.x * 30, Vd.y * 30), Rot(R(0, 359)),
    Sel(Ls, RN(2) != 0, 1, 0.5f), Scale(Ls), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.5f), Blend(1),
    Row("101"), Sheet(S::kParticles2), Cell(8, 3), Call(Recipe::kShot, 0.2f), Rot(R(0, 359)), Spin(360), Blend(1),
    Row("102"), Sheet(S::kParticles2), Cell(15, 3), Call(Recipe::kShot, 0.2f), Face(), FlipY(EDir > 0),
    Row("103"), Sheet(S::kParticles2), Cell(9, 3), Call(Recipe::kShot, 0.25f), Rot(0), RotEnd(360),
    Row("104"), SheetGrid(S::kParticles2, 16, 16), Cell(14, 3), Life(1.25f), Rot(R(0, 360)), ScaleEnd(0), AlphaEnd(0),
    Row("105"), SheetGrid(S::kParticles2, 16, 16), Cell(13, 3), Life(1.25f), Rot(R(0, 360)), Scale(0.5f),
    ScaleEnd(1.2f), AlphaEnd(0),
    Row("106"), SheetGrid(S::kParticles2, 16, 16), Cell(RI(10, 12), 3), Use(Recipe::kShatter),
    Row("107"), Sheet(S::kParticles2), Cell(13, 3), Use(Recipe::kSpray),
    Row("108"), Sheet(S::kParticles2), Frames<3, 3, 4, 3, 5, 3, 6, 3>(0.1f), Life(0.45f), Follow(R(-5, 5), R(-5, 5)),
    Scale(0.8f), Alpha(0), AlphaInOut(0.15f, PLife * 0.1f, PLife * 0.9f), Blend(1),
    // An animated centre and spokes at 60-degree steps from straight up.
    Row("109"), SheetGrid(S::kParticles2, 16, 16), If(I != 0), Cell(7, 2), Life(0.95f), Polar(Vv, I * 60 - 150, 30),
    Vel(Vv.x, Vv.y), Spin(R(180, 720)), Blend(1), Else(), Frames<2, 4, 3, 4, 4, 4, 5, 4>(0.1f), Life(0.475f), End(),
    Row("110"), SheetGrid(S::kParticles2, 16, 16), Blend(1), If(I != 0), Cell(0, 3), Life(0.95f),
    Polar(Vv, I * 60 - 150, 30), Vel(Vv.x, Vv.y), Spin(R(180, 720)), Else(), Frames<10, 4, 11, 4, 12, 4, 13, 4>(0.1f),
    Life(0.475f), End(),
    Row("111"), Sheet(S::kParticles2), Cell(14, 4), Call(Recipe::kShot, 0.2f), Face(), FlipY(EDir > 0),
    Row("112"), Sheet(S::kParticles2), If(RN(2) == 0), Cell(3, 5), Else(), Cell(4, 5), End(),
    Call(Recipe::kShot, 0.2f), Face(), Scale(0.3f), ScaleEnd(0.9f), FlipY(EDir != 0),
    Row("113"), PosAdd(R(-16, 16), R(0, 10)), If(EDir > 0), Cell(RI(14, 16), 12), Life(4),
    Let(Vv, R(-10, 10), R(-1, 1)), Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), PulseAlpha(0, 4000),
    Col(0.21f, 0.94f, 0.57f), FlipX(RN(2) == 0), FlipY(RN(2) == 0), End(),
    // The column is drawn from 14 to 15 (so it is always 14).
    Row("114"), Cell(RI(14, 15), 12), Life(3), Sel(Ld, EDir > 0, R(-16, -8), R(8, 16)), PosAdd(Ld, R(-5, 5)),
    Let(Vv, R(-10, 10), R(-1, 1)), Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), Alpha(0.6f), AlphaEnd(0),
    Col(0.21f, 0.94f, 0.57f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("115"), Sheet(S::kParticles), Cell(10, 3), Sel(Lt, RN(3) != 0, R(0, 1), 0), Life(Lt),
    Sel(Lx, IOdd == 0, EDir, -EDir), PosAdd(Lx, 0), Let(Ls, R(0.1f, 0.8f)), Scale(Ls), ScaleEnd(0), AlphaEnd(0),
    If(P(PField::kHasSheet) != 0), Blend(1), End(),
    Row("116"), SheetGrid(S::kParticles2, 16, 16), Frames<1, 4, 0, 4>(0.1f), Native(SidePair116), Rot(R(0, 360)),
    RotEnd(R(0, 360)), Spin(25), SpinEnd(5), Scale(0.7f), ScaleEnd(0.5f), Fg(),
    Row("117"), SheetGrid(S::kParticles2, 16, 16), Cell(15, 4), Life(0.5f), Vel(R(-75, 75), -10), Acc(0, 5),
    Row("118"), Cell(13, 12), Life(0.75f), Call(Recipe::kBob, 0), VelEnd(0, -25), Scale(0.5f, 0.1f), ScaleEnd(0, 0.6f),
    AlphaEnd(0), Col(1, 0.1f, 1), PulseAlpha(0.5f, 1000), Blend(1),
    Row("120"), Sheet(S::kParticles2), Cell(10, 5), Call(Recipe::kShot, 0.2f), Face(), FlipY(EDir > 0),
    Row("121"), Sheet(S::kParticles2), Cell(11, 5), Life(1.25f), Vel(R(-16, 16), R(-16, 0)), VelEnd(0, 0), ScaleEnd(0),
    AlphaEnd(0),
    Row("122"), Sheet(S::kParticles2), Cell(11, 5), Life(1.25f), Vel(R(-166, 166), R(-166, 166)), VelEnd(0, 0),
    ScaleEnd(0.5f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f),
    Row("123"), Sheet(S::kParticles2), Cell(9, 5), Life(0.2f), PosAdd(0, -16),
    Row("124"), Sheet(S::kParticles2), Cell(RN(3) + 6, 6), Life(0.5f), Vel(0, -100), VelEnd(0, 50),
    Sel(Lr, RN(2) == 0, -360, 360), Rot(0), RotEnd(Lr), Alpha(0), AlphaInOut(1, 0, PLife * 0.7f),
    Row("125, 224"), Call(Recipe::kShot, 0.2f), Face(), FlipY(EDir != 0), Native(ItemTextureShot),
    Row("126"), Sheet(S::kParticles2), Frames<15, 5, 14, 5>(0.3f), Life(0.5f), If(EDir != 270), PosAdd(-30, -15),
    Vel(R(-150, -75), -150), Rot(-45), Else(), PosAdd(30, -15), Vel(R(75, 150), -150), Rot(45), End(), Scale(0.5f),
    ScaleEnd(1.25f), Alpha(0.8f), AlphaEnd(0), Use(Recipe::kVolley),
    Row("127"), Sheet(S::kParticles2), Cell(15, 5), Life(0.5f), If(EDir == 270), PosAdd(30, -15),
    Vel(R(75, 150), -150), Rot(45), Scale(0.5f), ScaleEnd(1.25f), Elif(EDir == 42), PosAdd(30, -15),
    Vel(R(75, 150), 0), Scale(0.25f), ScaleEnd(1), Elif(EDir == 43), PosAdd(-30, -15), Vel(R(-150, -75), 0),
    Scale(0.25f), ScaleEnd(1), Else(), PosAdd(-30, -15), Vel(R(-150, -75), -150), Rot(-45), Scale(0.5f),
    ScaleEnd(1.25f), End(), Alpha(0.8f), AlphaEnd(0), Use(Recipe::kVolley),
    Row("128"), Sheet(S::kParticles2), Cell(12, 6), Life(0.7f), Sel(Lk, EDir == 0, 1, EDir),
    Let(Vv, R(-30, 30), R(-30, 30)), PosAdd(Vv.x * 0.5f, Vv.y * 0.5f), Vel(Vv.x * Lk, Vv.y * Lk), Acc(0, 10), Face(),
    Scale(0.5f), ScaleEnd(1), Alpha(0), AlphaInOut(1, 0, PLife * 0.9f), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("129"), Sheet(S::kParticles2), Frames<2, 3, 3, 3, 4, 3>(0.3f), Life(0.9f), Scale(EScale.x, EScale.y),
    Row("130"), Sheet(S::kParticles2), Cell(13, 5), Life(0.5f), Fg(), Vel(R(-50, 50), -100), VelEnd(0, 50),
    Sel(Lr, RN(2) == 0, -360, 360), Rot(0), RotEnd(Lr), Scale(0.3f), Alpha(0), AlphaInOut(1, 0, PLife * 0.5f),
    Row("131"), Sheet(S::kParticles2), Cell(RN(6), 6), Life(2), Call(Recipe::kBob, -8), Vel(R(-15, 15), -60),
    VelEnd(R(-15, 15), 0), Acc(0, 10), Spin(R(-720, 720)), SpinEnd(R(-720, 720)), Scale(0.5f), AlphaEnd(0),
    Row("132"), Sheet(S::kParticles2), Cell(9, 6), Life(1), PosAdd(R(-15, 15), R(0, 16)), Vel(0, -40), VelEnd(0, 0),
    Scale(0.5f), ScaleEnd(0.3f), Alpha(0), AlphaInOut(1, 0, PLife * 0.5f), ColPick(kPalette5, RN(5)), Blend(1),
    Row("133"), Sheet(S::kParticles2), Cell(9, 6), Life(0.7f), Let(Vv, R(-32, 32), R(-32, 0)), PosAdd(Vv.x, Vv.y),
    Vel(Vv.x * 3, Vv.y * 3), VelEnd(0, 0), Scale(0.5f), ScaleEnd(0.3f), Alpha(0), AlphaInOut(1, 0, PLife * 0.5f),
    ColPick(kPalette5, RN(5)), Blend(1),
    Row("134"), Sheet(S::kParticles2), Cell(RN(2) + 10, 6), Call(Recipe::kShot, 0.2f), Face(), FlipY(RN(2) == 0),
    Row("135"), Sheet(S::kParticles2), Cell(12, 6), Life(1), PosAdd(0, -10), Vel(R(-10, 10), R(-10, 10)), Acc(0, 10),
    Face(), Scale(0.5f), ScaleEnd(1), AlphaEnd(0), FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("136"), Sheet(S::kParticles2), Frames<7, 7, 8, 7>(0.1f), Call(Recipe::kShot, 0.4f), Face(), FlipY(EDir > 0),
    Row("137"), Sheet(S::kParticles2), Frames<5, 7, 6, 7>(0.1f), Call(Recipe::kShot, 1), Face(), Scale(0.7f),
    FlipY(EDir > 0),
    Row("138"), Sheet(S::kParticles2), Cell(15, 6), Life(0.9f), Let(Vv, R(-32, 32), R(-32, 0)), PosAdd(Vv.x, Vv.y),
    Vel(Vv.x * 3, Vv.y * 3), VelEnd(0, 0), Sel(Ls, RN(2) != 0, 0.5f, 1), Scale(Ls), Alpha(0),
    AlphaInOut(1, 0, PLife * 0.5f), ColPick(kPalette4, RN(4)), Blend(1),
    Row("139"), Sheet(S::kParticles2), Cell(13, 6), Life(0.2f), If(EDir == 90), Vel(400, 0), Elif(EDir == 270),
    Vel(-400, 0), End(), Rot(EDir), Let(La, SPulse(1800) * 0.15f), Scale(La + 1, 1), Let(Lb, SPulse(900) * 0.25f),
    ScaleEnd(0, 1 - Lb), AlphaEnd(0), Blend(1),
    // Nine cells over 1.1 lives: the last is still showing when the particle ends.
    Row("140"), Sheet(S::kTransform, 64), Life(1), Let(La, PLife * 1.1f),
    Frames<0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, 3, 1>(La / 9), Follow(), Avatar(), FlipX(EDir < 180),
    Align(2),
    Row("141"), Sheet(S::kTransform, 64), Life(1), Let(La, PLife * 1.1f),
    Frames<3, 1, 3, 1, 2, 1, 1, 1, 0, 1, 3, 0, 2, 0, 1, 0, 0, 0>(La / 9), Follow(), Avatar(), FlipX(EDir < 180),
    Align(2),
    Row("142"), Cell(2, 15), Life(0.1f), Rot(EDir), Scale(0.1f, 1), ScaleEnd(1.5f, 1), AlphaEnd(0), FlipX(), Align(6),
    Row("143"), Cell(15, 8), Call(Recipe::kShot, 0.25f), Face(),
    Row("144"), Sheet(S::kParticles2), Cell(3, 7), Use(Recipe::kSpray),
    Row("145"), Sheet(S::kParticles2), Cell(4, 7), Life(1.25f), Rot(R(0, 360)), Scale(0.5f), ScaleEnd(1.2f), AlphaEnd(0),
    Row("146"), Sheet(S::kParticles2), Cell(RI(0, 3), 7), Use(Recipe::kShatter),
    Row("147"), Sheet(S::kParticles2), Cell(14, 6), Call(Recipe::kLob, 0.5f), Spin(360), FlipY(),
    Row("148"), Sheet(S::kParticles2), Cell(15, 7), Call(Recipe::kLob, 0.5f), Let(La, R(1800, 3600)),
    Sel(Lb, RN(2) != 0, 1, -1), Spin(La * Lb), FlipY(),
    Row("149"), Sheet(S::kParticles2), Cell(RN(3), 7), Life(0.5f), Sel(Lk, EDir != 0, -28, 28),
    Let(Ly, ETarget.y * I), PosAdd(Lk * I, Ly - R(-4, 0)), Sel(Lv, EDir != 0, R(10, 50), R(-50, -10)),
    Vel(Lv, R(-50, -10)), Acc(0, 15), Spin(R(-360, 360)), Let(Ls, R(0.25f, 0.75f)), Scale(Ls), AlphaEnd(0),
    FlipX(EDir != 0),
    Row("150"), Cell(0, 15), Life(0.2f), Let(Lr, EDir > 90), Sel(La, Lr, 20, -20), PosAdd(La, 7),
    Sel(Lv, Lr, R(20, 100), -R(20, 100)), Vel(Lv, R(-10, -50)), Let(Ls, EDir - 90), Let(Ls, Abs(Ls)),
    Let(Ls, Ls * 1.2f), Scale(Ls / 10), AlphaEnd(0), FlipX(Lr), Align(2),
    Row("151"), Sheet(S::kParticles2), Cell(3, 7), Life(1), Let(Lx, R(-8, 8)), Let(Ly, R(-8, 0)), Let(Ly, -32 - Ly),
    PosAdd(Lx * EScale.y, Ly * EScale.y), Vel(R(-10, 10), R(-10, 10)), Acc(0, 10), Spin(R(-360, 360)), Scale(0.3f),
    AlphaEnd(0),
    Row("152"), Sheet(S::kParticles2), Cell(RN(3) + 12, 7), Life(1), PosAdd(R(-16, 16), -8), Vel(0, R(32, 64)),
    Rot(R(0, 360)), Scale(0.5f), AlphaEnd(0),
    Row("153"), Sheet(S::kParticles2), Cell(RN(3) + 12, 7), Life(1), Let(Vv, R(-16, 16), R(32, 64)),
    PosAdd(Vv.x, -16), Vel(Vv.x * 3, Vv.y * 3), Rot(R(0, 360)), AlphaEnd(0),
    Row("154"), Cell(4, 14), Call(Recipe::kShotAt, 0.2f, ETarget.x + R(-8, 8), ETarget.y + R(-8, 8)), Rot(EDir),
    Scale(0.75f), AtEnd(36, 0.5f, 0.5f),
    // A throw whose end starts the return throw, aimed at where this one began.
    Row("155"), Sheet(S::kParticles2), Cell(3, 8), Call(Recipe::kShot, 0.5f), Polar(Vd, EDir, 40), PosAdd(Vd.x, Vd.y),
    Spin(1800), AtEnd(156).AimedBack(),
    Row("156"), Sheet(S::kParticles2), Cell(3, 8), Call(Recipe::kShot, 0.5f), Spin(1800),
    Row("157"), Sheet(S::kParticles2), Cell(0, 8), Life(0.3f), Rot(EDir), Scale(0.1f, 0.7f), ScaleEnd(1.5f),
    AlphaEnd(0.1f), Align(8),
    Row("158"), Sheet(S::kParticles2), Cell(1, 8), Life(0.3f), Rot(EDir), ScaleEnd(1.5f), Alpha(0.7f), AlphaEnd(0),
    Align(5),
    Row("159"), Sheet(S::kParticles2), Cell(2, 8), Life(0.3f), Rot(EDir), ScaleEnd(1.5f), Alpha(0.7f), AlphaEnd(0),
    Align(2),
    Row("160"), Sheet(S::kParticles2), Cell(4, 8), Life(1), PosAdd(R(-15, 15), R(0, 16)), Fg(), Vel(0, -20),
    VelEnd(0, 0), Acc(0, 30), Spin(220), Scale(0.7f), ScaleEnd(0.3f), Alpha(0), AlphaInOut(0.7f, 0, PLife * 0.5f),
    Blend(0),
    Row("161"), Sheet(S::kParticles2), Let(Lc, RN(4)), If(Lc == 0), Cell(0, 7), Elif(Lc == 1), Cell(1, 7),
    Elif(Lc == 2), Cell(2, 7), Else(), Cell(4, 8), End(), Life(0.8f), Let(Vv, R(-50, 50), -75),
    PosAdd(Vv.x * 0.3f, 0), Vel(Vv.x, Vv.y), Acc(0, 140), Spin(180), Scale(0.7f), ScaleEnd(0.5f), AlphaEnd(0),
    Blend(0),
    Row("162"), Sheet(S::kParticles2), Native(SidePair162), Rot(R(0, 360)), RotEnd(R(0, 360)), Spin(25), SpinEnd(5),
    AlphaEnd(0.5f), Fg(),
    Row("163"), Sheet(S::kParticles2), Cell(RI(12, 14), 10), Life(0.5f), Let(Le, IOdd == 0), Sel(Ls, Le, 1, -1),
    Let(Lx, R(0, 25)), Follow(Ls * Lx, 0).TimesScale(), Sel(Ly, Le, R(0, 1), R(1, 0)), Let(Vv, 0, Ly * EScale.y),
    Normalize(Vv, Vv), Let(Lw, R(60, 120)), Vel(Vv.x * Lw, Vv.y * Lw), Let(Lg, R(0, 60)),
    Acc(Ls * Lg, R(50, 100)).TimesScale(), Rot(R(0, 360)), RotEnd(R(0, 360)), Spin(25), SpinEnd(5), AlphaEnd(0), Fg(),
    Row("164"), Sheet(S::kTick, 64), Let(Le, IOdd == 0), Sel(Lx, Le, -12, 12), Follow(Lx, 0), ScaleEnd(1.3f),
    FlipX(Le == 0), Sel(La, Le, 8, 6), Align(La), If(I > 1), Cell(1, 2), Life(0.3f), AlphaEnd(0), Else(), Cell(0, 2),
    Life(1), Fg(), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.5f), End(),
    Row("165"), Sheet(S::kParticles2), Cell(13, 8), Call(Recipe::kDart, 60, 1), Alpha(0.7f),
    Row("166"), Sheet(S::kParticles2), Cell(12, 8), Call(Recipe::kDart, 40, 0), AtEnd(167).AimedBack(),
};

}  // namespace

// The way into this file's table for code outside it. Two types need care when rows are added: 119
// has no row here because row 29 in BurstRows0001.cpp carries it in its label, and 224 is served
// here by the row of 125 although it lies far outside the run of numbers. Rows also lean on other
// tables: row 154 ends by starting type 36 from BurstRows0001.cpp, and row 100 is one of the three
// types that StartTintedTrio starts, so changing either side alters effects in more than one file.
std::span<const Op> BurstRows0100()
{
    // Returns a read-only view with the length of the array, valid until the program ends because
    // the table has static storage. Nothing is built on the call, so calling it repeatedly costs
    // next to nothing and gives the same elements each time.
    return kRows0100;
}

}  // namespace burst
