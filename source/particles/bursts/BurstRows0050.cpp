// Bursts of effect types 50 to 99: shots with end emitters, cells chosen by the emitter's direction,
// a hair animation with alternating alignment, wafting puffs, side pairs, glows that ride on the
// emitter, and the burst that starts three emitters in a colour packed into its direction.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstSidePair.h"
#include "source/particles/bursts/BurstTable.h"

#include <cmath>
#include <iterator>

namespace burst {

namespace {

// Used by row 71 through ColPick(kPalette7b, RN(7)), so the number of entries and the 7 in that
// row must change together. The colours are written as byte values over 255.0f, which brings them
// into the range 0 to 1: 183 / 255.0f is about 0.718. The f suffix matters, since 183 / 255 in
// whole numbers would be 0.
constexpr Colour kPalette7b[] = {
    {255 / 255.0f, 183 / 255.0f, 246 / 255.0f}, {255 / 255.0f, 185 / 255.0f, 93 / 255.0f},
    {145 / 255.0f, 179 / 255.0f, 255 / 255.0f}, {226 / 255.0f, 226 / 255.0f, 91 / 255.0f},
    {136 / 255.0f, 233 / 255.0f, 152 / 255.0f}, {109 / 255.0f, 217 / 255.0f, 243 / 255.0f},
    {78 / 255.0f, 219 / 255.0f, 141 / 255.0f},
};

// Values are matched to the fields of SidePairMode by position, so a new field placed in the
// middle of that struct would shift the meaning of the numbers after it. Entries are told apart by
// index, so insert with care. The first and last differ in the eighth value alone, 45 against 0,
// and the second and third in the same place, 60 against 80. The last three values are 0, 0, -1
// throughout, and row 67 sets its own cell.
constexpr SidePairMode kSidePair67[] = {
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 45, 50, 100, true, 0.5f, 0, 0, -1},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 60, 50, 100, true, 0.4f, 0, 0, -1},
    {20, 0, 0, 1.2f, 0.2f, 1, 0, 80, 50, 100, true, 0.4f, 0, 0, -1},
    {15, -3, 0, 2.8f, -0.2f, 1, -30, 250, -15, 100, true, 0.5f, 0, 0, -1},
    {15, -3, 0, 1.2f, 0.2f, 1, 0, 0, 50, 100, true, 0.5f, 0, 0, -1},
};

// Gives ApplySidePair the plain function form that Native(SidePair67) takes in row 67, binding the
// mode table to it. In that row Native stands after Cell(7, 3) and before the rotation, spin,
// scale and end alpha, so those later steps have the last word on any of these values that the
// helper may also set.
void SidePair67(BurstContext& context)
{
    // The count is worked out from the array at compile time, five here, so it follows the table
    // when a mode is added. The cast is there because std::size gives an unsigned size_t. The last
    // argument is false for this row, which names its cell itself; SidePair162 passes true for a
    // row that names none.
    ApplySidePair(context, kSidePair67, static_cast<int32_t>(std::size(kSidePair67)), false);
}

// The direction carries a packed colour word (red in the top byte) as a whole number; a value that
// is no 32-bit word gives black.
uint32_t ColourWordOf(float direction)
{
    // The range has to be checked before the cast below, because converting a float that does not
    // fit the integer type is undefined behaviour. NaN needs the isfinite test, as both
    // comparisons are false for it and would let it through. The upper bound is 2^32, which a
    // float holds exactly, so >= turns away the first value that needs a 33rd bit. Negative
    // numbers are let in, since a colour word with its top bit set may arrive as a signed value.
    if (!std::isfinite(direction) || direction <= -2147483649.0f || direction >= 4294967296.0f)
        return 0;
    // The step through int64_t makes negative input well defined: the fraction is dropped, and the
    // conversion to uint32_t then wraps modulo 2^32. So -16777216 becomes 0xFF000000, full red,
    // and -1 becomes 0xFFFFFFFF. Casting a negative float straight to uint32_t would be undefined.
    // A float has 24 significant bits, so a large word can lose precision in its lowest byte,
    // which StartTintedTrio does not read.
    return static_cast<uint32_t>(static_cast<int64_t>(direction));
}

// Three emitters (98, 99, 100) at the spawn point in the colour of the direction.
void StartTintedTrio(BurstContext& context)
{
    // For this effect m_value is a number to unpack and not an angle, so whoever starts the type
    // 97 emitter must put the colour there. For example 4286578688 is 0xFF800000, which comes out
    // below as red 1, green 128 / 255 or about 0.502, and blue 0. Zero, or a value that
    // ColourWordOf refuses, starts the trio in black.
    const uint32_t e = ColourWordOf(context.emitter.m_vars.m_value);
    // Red needs no mask, because shifting an unsigned 32-bit word right by 24 leaves just its top
    // byte; green and blue still have higher bits above them and are masked with 255. The lowest
    // byte is ignored, so an alpha value packed there has no effect. Dividing by 255.0f maps 0 to
    // 255 onto 0 to 1.
    const ParticleColor colour{static_cast<float>(e >> 24) / 255.0f, static_cast<float>((e >> 16) & 255u) / 255.0f,
                               static_cast<float>((e >> 8) & 255u) / 255.0f};
    // The three get a direction of 0, so the packed colour is not passed on to be read as an
    // angle. StartEmitter can return null, in which case that type is skipped and the remaining
    // ones are still tried. The colour is written after the start, on the emitter's own variables.
    // Rows 98, 99 and 100 contain no Col step that would replace it; adding one there would cut
    // them off from the tint. Row 100 is in the table of BurstRows0100.cpp.
    for (const int32_t type : {98, 99, 100}) {
        if (ParticleEmitter* started = context.StartEmitter(type, context.spawn, 0.0f, false))
            started->m_vars.m_color = colour;
    }
}

// PLife reads the particle's own lifetime, so Life must come before the steps that use it: in row
// 80, Life(1) makes the marks of ScaleInOut 0.25 and 0.75. Row 70 takes its life from ETimeLeft,
// so with 2 left its fade marks are 0.1 and 1.9. Row 62 is placed halfway to the target and
// stretched by length / 32: a target 96 to the right gives an offset of 48 and a scale of 3. Row
// 97 is drawn with alpha 0 because its work is the call to StartTintedTrio. Type 54, which row 53
// starts at its end, shares row 40 in BurstRows0001.cpp.
constexpr Op kRows0050[] = {
    Row("50"), Cell(5, 15), Call(Recipe::kShot, 0.25f), Face(), AtEnd(51),
    Row("51"), Cell(6, 15), Life(0.1f), Rot(EDir), AlphaEnd(0), FlipX(),
    Row("52"), DirFrames<7, 15, 8, 15, 11, 15, 12, 15>(true), MirrorSpin(), Life(1000), Follow(), Spin(-720),
    Row("53"), SheetAsItIs(S::kBlogox), Cell(1, 1), Call(Recipe::kShotAt, 0.3f, ETarget.x - 30, ETarget.y), Face(),
    Scale(0.2f), ScaleEnd(1), FlipX(Spawn.x > ETarget.x), AtEnd(54),
    Row("55"), SheetGrid(S::kFisticuffs, 2, 1), DirFrames<0, 0, 1, 0>(false), Owner(), Call(Recipe::kShot, 0.2f), Face(),
    Scale(1), ScaleEnd(1.5f), FlipY(PVel.x < 0),
    Row("56"), SheetGrid(S::kHair3, 8, 8), Life(1000), Follow(), AlternateAlign(), If(I != 0),
    Frames<7, 3, 6, 3>(0.1f), Timer(0.1f), Align(6), Else(), Frames<6, 2, 7, 2>(0.1f), Timer(0.1f), Align(8), End(),
    Row("57"), Fg(), If(RN(4) != 0), Frames<0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0>(0.05f),
    Timer(0.05f), Life(0.5f), Vel(R(-5, 5), R(-5, 0)), Rot(R(0, 360)), Scale(1), ScaleEnd(2), AlphaEnd(0.5f), Else(),
    Cell(1, 1), Life(0.25f), Vel(R(-150, 150), R(-150, 0)), Spin(720), Scale(0.75f), End(),
    Row("58"), Cell(15, 15), Life(0.75f), PosAdd(R(-16, 16), -16), Fg(), Vel(R(-20, 20), -25), Acc(R(-30, 30), 0),
    Let(Ls, R(0.5f, 1)), Scale(Ls),
    Row("59"), Cell(13, 2), Life(0.75f), Call(Recipe::kWaft, -36, -28, 14, 1),
    Scale(R(0.45f, 0.55f), R(0.45f, 0.55f)).TimesScale(), ScaleEnd(0, 1).TimesScale(), Alpha(0.25f), AlphaEnd(0),
    If(RN(3) == 0), Blend(1), Alpha(0.5f), End(),
    Row("60"), SheetGrid(S::kParticles2, 16, 16), Cell(2, 0), Life(0.75f), Call(Recipe::kWaft, -32, -32, 16, 0),
    Scale(EScale.x * 0.5f, EScale.y * 0.5f), Alpha(0.9f), AlphaEnd(0), FlipX(RN(2) == 0),
    Row("61"), SheetGrid(S::kParticles2, 16, 16), Cell(1, 0), Life(0.75f), Call(Recipe::kWaft, -32, -32, 16, 0),
    Spin(R(-45, 45)), Scale(EScale.x * 0.75f, EScale.y * 0.75f), AlphaEnd(0), FlipX(RN(2) == 0),
    // A beam cell stretched from the spawn point to the target.
    Row("62"), Let(Vd, ETarget.x - Spawn.x, ETarget.y - Spawn.y), Frames<7, 10, 8, 10>(0.1f), Life(1),
    PosAdd(Vd.x * 0.5f, Vd.y * 0.5f), Rot(Angle(Vd)), Let(La, Len(Vd)), Scale(La / 32, 1),
    Row("63"), Cell(4, 6), Life(0.25f), Scale(4), ScaleEnd(0), Col(0, 1, 0),
    Row("64"), SheetGrid(S::kParticles2, 16, 16), Cell(11, 0), Life(1.25f), Rot(R(0, 360)), ScaleEnd(0), AlphaEnd(0),
    Row("65"), SheetGrid(S::kParticles2, 16, 16), Cell(11, 0), Life(1.25f), Rot(R(0, 360)), Scale(0.5f), ScaleEnd(1.2f),
    AlphaEnd(0),
    Row("66"), SheetGrid(S::kParticles2, 16, 16), Cell(RI(8, 10), 0), Use(Recipe::kShatter),
    Row("67"), Cell(7, 3), Native(SidePair67), Rot(R(0, 360)), RotEnd(R(0, 360)), Spin(25), SpinEnd(5), Scale(0.7f),
    ScaleEnd(0.3f), AlphaEnd(0.5f), Fg(),
    Row("68"), Sheet(S::kParticles), Cell(13, 2), Life(R(0.3f, 0.5f)), PosAdd(R(-16, 16), R(-16, 16)), Owner(), Rot(EDir),
    Scale(1.5f), ScaleEnd(0.5f, 1), Alpha(0.5f), AlphaEnd(0.1f), Blend(1),
    Row("69"), Sheet(S::kParticles2), Cell(1, 1), Call(Recipe::kShot, 0.3f), Face(), Start(68, EPos.x, EPos.y, EDir),
    CarryStarted(),
    // A turning light that lasts as long as its emitter runs.
    Row("70"), SheetAsItIs(S::kLight), Life(ETimeLeft), Follow(), Fg(), Spin(EDir), Alpha(0),
    AlphaInOut(1, 0.1f, PLife - 0.1f),
    Row("71"), Sheet(S::kParticles2), Cell(7, 1), Life(1), Owner(), PosAdd(R(-40, 40), R(-40, 40)),
    Scale(EScale.x * 0.25f, EScale.y * 0.25f), ScaleInOut(EScale.x, EScale.y, 0.5f, PLife), Alpha(0),
    AlphaInOut(1, 0.5f, 0.6f), ColPick(kPalette7b, RN(7)),
    Row("72, 73"), Sheet(S::kParticles2), Cell(10, 1), Life(0.5f), PosAdd(0, -16), Fg(), Scale(0.4f, 1), AlphaEnd(0),
    Blend(1),
    Row("74"), Sheet(S::kParticles2), Cell(1, 2), Life(0.5f), Let(Lp, IOdd), If(EDir == 90), Sel(Lk, Lp, 5, -10),
    Else(), Sel(Lk, Lp, 6, -9), End(), PosAdd(Lk + R(-2, 2), R(10, 16)), ScaleEnd(0.5f, 0), Alpha(0.5f), AlphaEnd(0),
    FlipX(RN(2) == 1),
    Row("75"), Sheet(S::kParticles2), Cell(5, 2), Life(0.5f), Let(Lc, RN(3) == 0), Sel(Lw, Lc, 10, 8), Let(Ln, -Lw),
    Sel(Lx, EDir != 0, RF(Ln, 0), RF(0, Lw)), Sel(Ly, Lc, RF(Ln, 0), RF(Ln, Lw)), PosAdd(Lx, Ly), Vel(Lx, Ly * 3),
    Sel(Ls, Lc, 0.5f, 1), Scale(Ls), AlphaEnd(0), Blend(1), Align(2), FlipX(EDir == 0),
    Row("76"), SheetGrid(S::kParticles2, 16, 16), Cell(4, 2), Call(Recipe::kShot, 0.25f), Face(), Scale(0.6f),
    Alpha(0.5f), AtEnd(77),
    Row("77"), SheetGrid(S::kParticles2, 16, 16), Cell(4, 2), Life(0.1f), Rot(EDir), AlphaEnd(0),
    Row("78"), Sheet(S::kParticles2), Cell(6, 2), Call(Recipe::kShot, 0.2f), Rot(R(0, 359)), Spin(360),
    Row("79"), Cell(0, 1), Call(Recipe::kShot, 0.25f), Rot(R(0, 359)), Spin(360), Scale(0.5f),
    Row("80"), Sheet(S::kSnowPow, 64), Cell(0, 1), Life(1), Follow(), Fg(), Scale(0.1f),
    ScaleInOut(2, PLife * 0.25f, PLife * 0.75f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(0),
    Row("81"), Sheet(S::kSnowPow, 64), Frames<0, 0, 1, 0, 2, 0, 3, 0>(0.1f), Life(1), Follow(), Scale(0.1f),
    ScaleInOut(2, PLife * 0.1f, PLife * 0.9f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("82"), Sheet(S::kParticles2), Frames<14, 2, 13, 2, 12, 2, 11, 2>(0.1f), Life(1), Follow(), Fg(), Scale(0.1f),
    ScaleInOut(2.5f, PLife * 0.1f, PLife * 0.9f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("83"), Sheet(S::kParticles2), Frames<11, 2, 12, 2, 13, 2, 14, 2>(0.1f), Life(1), Follow(), Scale(0.1f),
    ScaleInOut(2.5f, PLife * 0.1f, PLife * 0.9f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("84"), Sheet(S::kSnowPow, 64), Cell(1, 1), Life(1), Follow(), Let(Lx, Abs(EScale.x)),
    Scale(Lx * 0.1f, EScale.y * 0.1f), ScaleInOut(Lx, EScale.y, PLife * 0.1f, PLife), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.5f), Blend(0), FlipX(EScale.x < 0),
    Row("85"), Sheet(S::kSnowPow, 64), Cell(1, 1), Life(0.1f), Follow(R(-10, 10), R(-10, 10)), Alpha(0.5f), Blend(0),
    FlipX(RN(2) == 0),
    // No flame: about one particle in eight becomes an ember.
    Row("86"), Sheet(S::kParticles2), Blend(1), If(RN(8) != 0), Drop(), Else(), Life(2), Call(Recipe::kBob, -8),
    Vel(R(-15, 15), -30), VelEnd(R(-15, 15), R(-15, 3)), Acc(0, 10), Spin(R(-720, 720)), SpinEnd(R(-720, 720)),
    AlphaEnd(0), Cell(1, 3), Scale(R(0.2f, 0.7f)), ScaleEnd(R(0.2f, 0.7f)), End(),
    Row("87"), Sheet(S::kParticles2), Cell(2, 3), Life(0.25f), Follow(), Fg(), Scale(EScale.x, EScale.y),
    ScaleEnd(EScale.x * 2, EScale.y * 2), Blend(1),
    Row("88"), Sheet(S::kDeath, 64), Cell(1, 2), Life(1.4f), Follow(), Scale(EScale.x * 0.1f, EScale.y * 0.1f),
    ScaleInOut(EScale.x, EScale.y, PLife * 0.1f, PLife * 0.9f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f),
    Blend(0),
    Row("89"), Sheet(S::kDeath, 64), Frames<0, 0, 1, 0, 2, 0, 3, 0>(0.1f), Life(1.4f), Follow(),
    Scale(EScale.x * 0.1f, EScale.y * 0.1f), ScaleInOut(EScale.x, EScale.y, PLife * 0.1f, PLife * 0.9f), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("90"), Sheet(S::kParticles2), Cell(15, 2), Life(0.4f), Follow(R(-20, 20), R(-5, 5)), Vel(0, -14),
    Sel(Ls, RN(2) != 0, 1, 0.5f), Scale(Ls), Alpha(0), AlphaInOut(1, PLife * 0.5f, PLife * 0.9f), Blend(1),
    Row("91"), Sheet(S::kDeath, 64), Frames<0, 1, 1, 1, 2, 1, 3, 1, 0, 2, 0, 2, 0, 2, 0, 2>(0.1f), Life(0.8f),
    Follow(0, 7), Alpha(0), AlphaInOut(1, 0, PLife * 0.7f), Blend(0),
    // Frames over the life: the row's lifetime is set first so the cells share it.
    Row("92"), Sheet(S::kParticles2), Life(0.3f), FramesOverLife<11, 2, 12, 2, 13, 2, 14, 2>(),
    Follow(R(-16, 16), R(-16, 16)), Rot(R(0, 359)), Scale(1.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f),
    Blend(1),
    Row("93"), Sheet(S::kDeath, 64), Cell(2, 2), Life(0.7f), Follow(), Scale(EScale.x * 0.1f, EScale.y * 0.1f),
    ScaleEnd(EScale.x * 1.5f, EScale.y * 1.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f), Blend(1),
    Row("94"), Sheet(S::kParticles2), Cell(0, 3), Life(0.5f), Let(Vd, R(-120, 120), R(-120, 0)), Normalize(Vd, Vd),
    Follow(Vd.x * 32, Vd.y * 32), Vel(Vd.x * 30, Vd.y * 30), Rot(R(0, 359)), Sel(Ls, RN(2) != 0, 1, 0.5f), Scale(Ls),
    Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.5f), Blend(1),
    Row("95"), SheetGrid(S::kParticles2, 16, 16), Cell(RI(6, 9), 4), Life(1.2f), PosAdd(R(-16, 16), R(-10, 10)),
    VelEnd(0, 25), Acc(R(-16, 16), 0), Spin(R(-900, 900)), Scale(0.25f), AlphaEnd(0.25f),
    Row("96"), Sheet(S::kParticles2), Frames<3, 3, 4, 3, 5, 3, 6, 3>(0.1f), Life(0.5f), Follow(R(-5, 5), R(-5, 5)),
    Scale(0.5f), Alpha(0), AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("97"), Owner(), Life(0.1f), Alpha(0), Native(StartTintedTrio),
    Row("98"), Sheet(S::kDeath, 64), Cell(3, 2), Life(0.7f), Owner(), Scale(EScale.x * 0.1f, EScale.y * 0.1f),
    ScaleEnd(EScale.x * 1.5f, EScale.y * 1.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f), Blend(1),
    Row("99"), Sheet(S::kParticles2), Life(0.3f), FramesOverLife<3, 3, 4, 3, 5, 3, 6, 3>(), Owner(),
    PosAdd(R(-16, 16), R(-16, 16)), Rot(R(0, 359)), Scale(1.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f),
    Blend(1),
};

}  // namespace

// Gives access to the table of this file, which is otherwise hidden in the unnamed namespace. The
// native functions named in rows 67 and 97 are hidden there as well and are reached through the
// steps that refer to them, so they have to stand above the table. There is no row 54 between 53
// and 55, because the label of row 40 in BurstRows0001.cpp already claims that type.
std::span<const Op> BurstRows0050()
{
    // The span points at the static array itself and takes its length from it, so nothing is
    // allocated or copied and the result may be kept for as long as the program runs.
    return kRows0050;
}

}  // namespace burst
