// Bursts of effect types 248 to 322: shatters and chips, weapon slashes, jabs, darts and flashes,
// blinking sparkles, swipes along the direction, a beam that starts a legacy particle, a return
// throw, puffs and sparks, and colours from the game's rainbow.
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// Sets out the starting state of a further range of effects as a constant table of ops, and
// returns it as a read-only span. Groups of ops begin with Row, and a label may cover several
// types whose differences are then settled by tests on EType or by arithmetic on it. Random draws,
// the emitter's direction, scale and target, and Let values feed the ops that follow them. One row
// leaves the table through a Native op, which calls the spark function to start a legacy effect
// through the manager. Other rows pass on by Start, AtEnd or UseRow, so their numbers must stay in
// step.
constexpr int32_t kSparkLegacyEffect = 303;

// One legacy spark near the emitter, at a random angle.
void SpawnLegacySpark(BurstContext& context)
{
    // This is the emitter's position, not that of the particle being set up. Row 253 starts effect
    // 254 at its target, and row 254 calls this function, so the spark shows up around the far end
    // of the beam. Row 254 gives its own particle a life of 0, which leaves the spark as the
    // visible part.
    const CL_Vec2<float> pos = context.emitter.m_vars.m_pos;
    // The two offsets are drawn separately, so the spark falls in a square 16 units wide centred
    // on the emitter, not in a circle. For an emitter at (100, 50), x lies between 92 and 108 and
    // y between 42 and 58.
    const float x = pos.x + RandomRangeFloat(-8.0f, 8.0f);
    const float y = pos.y + RandomRangeFloat(-8.0f, 8.0f);
    // A full turn in degrees, so no heading is favoured. The draws are held in named values rather
    // than written inside the call below, because C++ does not fix the order in which arguments
    // are evaluated. This way the random sequence is used as x, y, angle on every platform.
    const float angle = RandomRangeFloat(0.0f, 360.0f);
    // The angle fills the argument after the position, and the 16 after it is a fixed value for
    // every spark. The number 303 is passed to the manager here, unlike the numbers in Start and
    // AtEnd ops, although the table has a row labelled 303 as well.
    context.manager.SpawnEffect(kSparkLegacyEffect, x, y, angle, 16.0f, 0.0f, 0);
}

// A type that shares a row and is not named in a test falls into Else, so widening a label such as
// "271-274" needs a matching test. Rows 278 to 281 compute the cell column as EType - 266, giving
// 12 to 15, and another type there would move the column. Row 302 stores its draw in Lt, so a
// single number picks the branch: above 79 takes the first, the rest the second. Rows 265 and 266
// derive life from distance: 560 units give 560 / 280 = 2 in row 265. A zero distance gives a life
// of 0.
constexpr Op kRows0248[] = {
    Row("248, 249"), Sheet(S::kParticles4), If(EType == 248), Cell(8, 0), Else(), Cell(14, 0), End(), Life(0.8f),
    Let(La, R(0, 360)), Polar(Vv, La, 40), Vel(Vv.x, Vv.y), PosAdd(Vv.x * 0.2f, Vv.y * 0.2f), Rot(La),
    Scale(R(0.5f, 0.8f)), ScaleEnd(R(1.5f, 2)), AlphaEnd(0), Blend(1),
    // A light that turns at the rate the direction gives, as long as its emitter runs.
    Row("250"), Sheet(S::kLight, 128), Life(ETimeLeft), Follow(), Fg(), Spin(EDir), Scale(0.4f), Alpha(0),
    AlphaInOut(0.5f, 0.1f, PLife - 0.1f),
    Row("251"), Sheet(S::kParticles2), Cell(RI(13, 15), 10), Life(0.9f), PosAdd(R(-16, 16), R(-16, 0)), Vel(0, -30),
    Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("252"), Cell(4, 1), Life(1), PosAdd(R(-10, 10), -32), Fg(), Vel(0, -10), VelEnd(0, 2), Rot(180), AlphaEnd(0),
    FlipX(RN(2) == 0),
    Row("253"), Sheet(S::kParticles4), Frames<2, 2, 3, 2>(0.2f), Life(0.4f), Follow(), Let(Lx, ETarget.x + R(-8, 8)),
    Let(Ly, ETarget.y + R(-8, 8)), Target(Lx, Ly), Let(Vd, Lx - Spawn.x, Ly - Spawn.y), Rot(Angle(Vd)),
    Let(La, Len(Vd)), Let(La, La / 32), Scale(La * 1.1f, 1), Alpha(0.5f), AlphaInOut(1, PLife * 0.3f, PLife * 0.6f),
    Align(6), Start(254, ETarget.x, ETarget.y),
    Row("254"), Life(0), Native(SpawnLegacySpark),
    Row("255"), Sheet(S::kParticles4), Frames<0, 2, 1, 2>(0.1f), Life(0.3f), Rot(R(0, 360)), Scale(0.6f), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1), Align(6),
    Row("256"), Sheet(S::kParticles2), Cell(0, 15), Life(1), Follow(R(-18, 18), R(-30, -45)).TimesScale(),
    Sel(Lw, RN(2) != 0, -180, 180), Spin(Lw), Use(Recipe::kBlink),
    Row("257"), Frames<3, 3, 4, 3, 5, 3>(0.1f), Life(0.5f), Let(Vd, R(-1.5f, 1.5f), 3), Let(Ls, R(0, 10) + 80),
    Vel(Vd.x * Ls, Vd.y * Ls).TimesScale(), VelEnd(PVel.x * 2, PVel.y),
    Sel(Lx, Vd.x < 0, R(-360, -100), R(100, 360)), Sel(Ly, RN(5) != 0, 10, -1000), Acc(Lx, Ly).TimesScale(),
    PosAdd(Vd.x * 5, Vd.y * 5), Face(), RotOffset(90), Scale(R(0.5f, 1)), AlphaEnd(0),
    Row("258"), Sheet(S::kParticles4), Cell(RI(0, 2) + 8, 2), Life(1), Sel(Lk, EDir < 180, 1, -1),
    Let(Lx, 24 - R(10, 42)), Let(Lx, Lk * Lx), Let(Ly, EScale.y * 21), Let(Ly, R(10, 15) + Ly), PosAdd(Lx, -Ly),
    Let(La, R(15, 25)), Let(La, Lk * La), Vel(-La, -24), Let(Lb, R(5, 10)), Let(Lb, Lk * Lb), VelEnd(-Lb, -10),
    Alpha(0.5f), AlphaEnd(0.1f), Blend(1),
    Row("259"), Sheet(S::kParticles4), Cell(RI(13, 15), 2), Life(1), PosAdd(R(-16, 16), -4).TimesScale(),
    Vel(R(-5, 5), -10), VelEnd(0, 0), Rot(R(0, 360)), Sel(Lw, RN(2) != 0, -120, 120), Spin(Lw), Alpha(0.7f),
    AlphaEnd(0),
    Row("260"), Sheet(S::kParticles2), Cell(15, 4), Life(0.3f), Use(Recipe::kChips), AlphaEnd(0),
    Row("261-264"), Sheet(S::kParticles2), Cell(10, 1), Life(0.5f), PosAdd(0, -12), Fg(), Scale(0.75f, 1), Alpha(0.8f),
    AlphaEnd(0), FlipX(EDir > 5),
    Row("265"), Cell(RI(1, 5), 5), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(La, Len(Vd)), Life(La / 280),
    Target(ETarget.x, ETarget.y), Normalize(Vu, Vd), Let(Ls, R(105, 250)), Let(Lx, Vu.x * Ls), Let(Ly, Vu.y * Ls),
    Vel(Lx + R(-10, 10), Ly + R(-10, 10)), Rot(R(0, 360)), Sel(Lw, RN(2) == 1, R(-75, -150), R(75, 150)), Spin(Lw),
    Scale(0.4f), AlphaEnd(0.3f),
    Row("266"), Sheet(S::kParticles4), Cell(14, 3), Let(Vd, ETarget.x - EPos.x, ETarget.y - EPos.y), Let(La, Len(Vd)),
    Life(La / 180), Target(ETarget.x, ETarget.y), Normalize(Vu, Vd), Vel(Vu.x * 250, Vu.y * 250), Rot(R(0, 360)),
    Sel(Lw, RN(2) == 1, R(-75, -150), R(75, 150)), Spin(Lw), AlphaEnd(0), Blend(1),
    // A throw that starts its own return throw, aimed at where it began before its shift.
    Row("267"), Polar(Vd, EDir, 40), PosAdd(Vd.x, Vd.y), AtEnd(268).AimedBack(), UseRow(268),
    Row("268"), Sheet(S::kParticles4), Cell(15, 3), Call(Recipe::kShot, 0.5f), Spin(1800),
    Row("269"), If(RN(2) == 0), Sheet(S::kParticles2), Cell(15, 8), Life(0.8f),
    PosAdd(R(-8, 8), R(-16, -8)).TimesScale(), Vel(0, -5), Scale(R(0.25f, 0.5f)), AlphaEnd(0), Else(),
    Sheet(S::kParticles4), Cell(RI(9, 11), 4), Life(1.5f), PosAdd(R(-8, 8), R(0, 3)).TimesScale(),
    Scale(R(0.6f, 1), R(0.3f, 0.6f)), ScaleEnd(0.1f, 1), Alpha(R(0.15f, 0.45f)), AlphaEnd(0), Blend(1), Align(2), End(),
    Row("270"), Sheet(S::kParticles2), Cell(10, 8), Use(Recipe::kShatter),
    Row("271-274"), Sheet(S::kParticles4), If(EType == 271), Cell(8, 7), Elif(EType == 272), Cell(3, 7),
    Elif(EType == 273), Cell(3, 6), Else(), Cell(8, 6), End(), Life(1.5f), PosAdd(R(-8, 8), R(2, 6)).TimesScale(),
    Scale(R(0.6f, 1), R(0.8f, 1.4f)), ScaleEnd(0.1f, 2), Alpha(R(0.15f, 0.45f)), AlphaEnd(0), Blend(1), Align(2),
    Row("275"), Sheet(S::kParticles4), Frames<4, 5, 5, 5, 6, 5>(0.1f), Life(1.5f), Use(Recipe::kJab3), AlphaEnd(0),
    Rainbow(), Blend(1), Align(2),
    Row("276"), Sheet(S::kParticles4), Cell(9, 5), Call(Recipe::kShot, 0.2f), Face(), Scale(0.3f), ScaleEnd(2, 2.5f),
    FlipY(EDir != 0),
    Row("277"), Sheet(S::kParticles), Cell(15, 0), Life(0.8f), PosSet(ETarget.x + R(-12, 12), ETarget.y + R(0, 8)),
    Vel(0, -50), Scale(R(0.8f, 1.2f)), AlphaEnd(0),
    // Swipes that lengthen along the direction; the cell column comes from the type.
    Row("278-281"), Sheet(S::kParticles4), Cell(EType - 266, 6), Life(0.5f), Let(La, EScale.y * EScale.y),
    Follow(0, La * -16), Let(Lx, Abs(EScale.x)), Let(Lv, Lx * 30), Polar(Vv, EDir, Lv), Vel(Vv.x, Vv.y), Rot(EDir),
    Scale(Lx * 0.39f, EScale.y * 1.3f), ScaleEnd(Lx * 1.95f, EScale.y * 1.3f), Alpha(0),
    AlphaInOut(1, PLife * 0.5f, PLife * 0.5f), Align(6),
    Row("282, 306"), Sheet(S::kParticles4), Cell(11, 7), Use(Recipe::kShatter),
    Row("283, 305"), Sheet(S::kParticles4), If(EType == 283), Cell(15, 7), Else(), Cell(1, 5), End(), Life(1.25f),
    Rot(R(0, 360)), Scale(0.5f), ScaleEnd(1.2f), AlphaEnd(0),
    Row("284"), Sheet(S::kParticles4), Cell(RI(12, 15), 7), Use(Recipe::kShatter),
    Row("285"), Sheet(S::kParticles4), Frames<10, 6, 11, 6>(0.1f), Life(0.3f), Scale(EScale.x, EScale.y), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("286"), Sheet(S::kParticles4), Cell(RI(2, 4), 5), Call(Recipe::kShot, 0.2f), Face(), Scale(0.3f),
    ScaleEnd(0.9f), FlipY(EDir != 0),
    Row("287, 291"), Sheet(S::kParticles4), If(EType == 287), Cell(4, 8), Else(), Cell(9, 8), End(), Life(0.2f), Fg(),
    Rot(EDir), Let(La, SPulse(1800) * 0.15f), Scale(La + 1, 1), AlphaEnd(0),
    Row("288, 292"), Sheet(S::kParticles4), If(EType == 288), Cell(2, 8), Else(), Cell(7, 8), End(), Life(0.5f),
    Call(Recipe::kJab, 4, 1, -4, 4), AlphaEnd(0), Blend(1), Align(2),
    Row("289, 293"), Sheet(S::kParticles4), If(EType == 289), Cell(1, 8), Else(), Cell(6, 8), End(),
    Call(Recipe::kShot, 0.25f), Face(),
    Row("290, 294"), Sheet(S::kParticles4), If(EType == 290), Cell(0, 8), Else(), Cell(5, 8), End(), Life(0.3f),
    Rot(EDir), AlphaEnd(0.5f),
    Row("295"), Sheet(S::kParticles4), Cell(RI(0, 2), 9), Life(1.5f), Use(Recipe::kJab3), AlphaEnd(0), Blend(1),
    Align(2),
    Row("296"), Sheet(S::kParticles4), Cell(RI(12, 14), 8), Life(0.8f), Call(Recipe::kFling, 0.5f),
    Row("297"), Sheet(S::kParticles4), Frames<5, 9, 6, 9, 7, 9, 8, 9>(0.1f), Life(0.4f), Let(Lx, ETarget.x + R(-8, 8)),
    Let(Ly, ETarget.y + R(-8, 8)), Let(Lx, Lx - Spawn.x), Let(Ly, Ly - Spawn.y), Rot(Atan2D(Ly, Lx)), AlphaEnd(0.5f),
    Row("298"), Sheet(S::kParticles4), Cell(4, 9), Call(Recipe::kAim, 0.25f), Face(),
    Row("299, 319"), Sheet(S::kParticles4), Cell(RI(12, 14), 8), Use(Recipe::kShatter),
    Row("300"), Sheet(S::kParticles4), Cell(RI(10, 12), 8), Life(1), PosAdd(R(-15, 15), R(0, 16)), Fg(), Vel(0, -20),
    VelEnd(0, 0), Acc(0, 30), Alpha(0), AlphaInOut(0.7f, 0, PLife * 0.5f), Blend(0),
    // One piece in a hundred is the rare one from the shared sheet.
    Row("301"), If(RI(0, 100) != 0), Sheet(S::kParticles4), Cell(RI(12, 14), 8), Else(), Sheet(S::kParticles),
    Cell(5, 4), End(), Use(Recipe::kShatter),
    Row("302"), Let(Lt, RN(100)), If(Lt > 79), Sheet(S::kParticles2), Cell(4, 8), Life(2),
    Let(Vo, R(-15, 15), R(-20, 10)), PosAdd(Vo.x, Vo.y), Sel(Lv, Vo.x > 0, R(0, 5), R(-5, 0)), Vel(Lv, R(-5, 5)),
    Let(La, Vo.x >= -12), Let(Lb, Vo.x <= 12), If(La && Lb), Fg(), End(), Rot(R(0, 360)), Spin(R(-30, 30)),
    Scale(0.5f), ScaleEnd(1), Alpha(0), AlphaInOut(0.8f, PLife * 0.1f, PLife * 0.9f), Else(), Sheet(S::kParticles4),
    Cell(RI(0, 2), 9), Life(1), PosAdd(R(-16, 16), -16), Vel(0, 30), Rot(R(0, 360)), Scale(R(0.5f, 1)), Alpha(0),
    AlphaInOut(0.7f, PLife * 0.5f, PLife * 0.5f), End(),
    Row("303"), Cell(15, 3), Life(1), PosAdd(R(-16, 16), -20).TimesScale(), Vel(0, R(10, 20)), Spin(R(-720, 720)),
    Scale(R(0.1f, 0.4f)), Alpha(0.5f), AlphaEnd(0), Blend(1),
    Row("304"), Sheet(S::kParticles4), Cell(RI(13, 16), 9), Life(1), Use(Recipe::kChips), Scale(0.5f), AlphaEnd(0.2f),
    Row("307"), Sheet(S::kParticles4), Cell(RI(13, 16), 9), Life(0.6f), Use(Recipe::kChips), Scale(0.6f), AlphaEnd(0),
    // Placed from the emitter's offset alone, as drawn on a 3-D surface.
    Row("308"), Sheet3D(S::kParticles4, 32, 32), If(RN(2) != 0), Cell(3, 10), Else(), Cell(2, 10), End(), Life(2),
    Let(Lx, R(-3, 3)), Let(Ly, R(-2, 2)), Let(Lx, Lx * EScale.x), Let(Ly, Ly * EScale.y), Let(Lx, Lx + EOffset.x),
    Let(Ly, Ly + EOffset.y), Let(La, EScale.y * 17), Let(Ly, Ly + La), PosSet(Lx, Ly),
    Let(Vd, ETarget.x - PPos.x, ETarget.y + 16 - PPos.y), Normalize(Vd, Vd), Let(Ls, R(45, 90)),
    Vel(Vd.x * Ls, Vd.y * Ls), Acc(0, -40), Scale(R(0.15f, 0.3f), 1), Alpha(0.25f), Sel(La, EDir == 180, -6, 6),
    PosAdd(La * EScale.x, EScale.y * -20),
    Row("309"), Sheet(S::kParticles4), Cell(12, 10), Life(1.5f), Vel(0, 0.5f), If(EDir == 180), Fg(), End(),
    Scale(0.4f), AlphaEnd(0),
    Row("310"), Sheet(S::kParticles4), Cell(11, 10), Call(Recipe::kAim, 0.25f), Face(), RainbowColour(2000),
    Row("311"), Sheet(S::kParticles4), Cell(12, 10), Use(Recipe::kShatter), AlphaEnd(0), RainbowColour(RI(1, 10000)),
    Row("312"), Cell(1, 1), Life(0.5f), Sel(Lk, RN(2) != 0, R(3, 8), R(-8, -3)), Let(Ly, R(-9, -17)),
    Let(Ly, Ly * EScale.y), Let(La, EScale.y * 14), Let(Ly, Ly - La), Follow(Lk * EScale.x, Ly), Use(Recipe::kBlink),
    Row("313"), Sheet(S::kParticles4), Cell(4, 10), Life(0.1f), Scale(0.1f), ScaleEnd(2), Alpha(0), AlphaEnd(1),
    Col(0, 0, 0), ColEnd(1, 1, 1), Blend(1),
    Row("314"), Sheet(S::kParticles4), Cell(3, 12), Life(0.25f), Follow(0, -30), ScaleEnd(1, 5), AlphaEnd(0), Align(5),
    Start(315, EPos.x, EPos.y + EDir),
    Row("315, 316"), Sheet(S::kParticles4), Life(1), Alpha(0.7f), AlphaEnd(0), If(I == 1), If(EType == 315),
    Cell(2, 12), Else(), Cell(4, 12), End(), Vel(-40, 0), VelEnd(0, 0), ScaleEnd(2), Elif(I == 0), If(EType == 315),
    Cell(2, 12), Else(), Cell(4, 12), End(), Vel(40, 0), VelEnd(0, 0), FlipX(), ScaleEnd(2), End(),
    Row("317"), Sheet(S::kParticles4), Cell(5, 12), Life(0.25f), Follow(0, -30), ScaleEnd(1, 5), AlphaEnd(0), Align(5),
    Start(316, EPos.x, EPos.y),
    Row("318"), Sheet(S::kParticles4), Cell(15, 11), Life(1), Sel(Lw, RN(2) != 0, -180, 180), Spin(Lw),
    Use(Recipe::kBlink),
    Row("320"), Sheet(S::kParticles4), Cell(RI(0, 2), 12), Life(0.7f), Let(Vo, R(-32, 32), R(-32, 0)),
    PosAdd(Vo.x, Vo.y), Vel(Vo.x * 3, Vo.y * 3), VelEnd(0, 0), Scale(0.5f), ScaleEnd(0.3f), Alpha(0),
    AlphaInOut(1, 0, PLife * 0.5f),
    Row("321"), Sheet(S::kParticles4), Cell(RI(6, 8), 12), Life(R(0.7f, 1)), Owner(),
    Vel(R(-32, 32) * 2, R(-30, -40) * 2), VelEnd(R(-32, 32), -20), Scale(R(0.7f, 1.2f)), ScaleEnd(0.7f), Alpha(0.2f),
    AlphaInOut(1, 0, PLife * 0.5f),
    Row("322"), Sheet(S::kParticles4), Cell(RI(0, 2), 12), Life(1.4f), Let(La, CosD(EDir)), Let(Lb, Abs(EScale.x)),
    Let(La, La * -30), Let(La, La * Lb), Let(Lv, R(1, 2)), Let(Lv, La * Lv), Let(Lb, Abs(Lv)), Let(Lc, R(0.3f, 0.6f)),
    Let(Lc, Lb * Lc), Vel(Lv, -Lc), Sel(Ls, Lv > 0, 1, -1), Let(Lx, RI(8, 16)), PosAdd(Lx * Ls, RI(-8, 8) - 16),
    Let(La, R(0.25f, 1)), Acc(0, La * -75), Scale(R(0.8f, 1.2f)), AlphaEnd(0),
};

}  // namespace

// Returns a view of the table, which has static storage, so the span may be kept for the whole run
// and needs no release. Readers must keep the ops in sequence, because the position of an op
// carries meaning: If, Elif, Else and End enclose the ops between them, as in row 315, where a
// test on EType sits inside a test on the particle index. Let names are also overwritten along the
// way. Row 322 turns La from a cosine into a speed and later draws it afresh for the acceleration,
// so taking an op out of its place would change the result.
std::span<const Op> BurstRows0248()
{
    // The array converts to a span that carries its own length, so a new row needs no count
    // changed here. An op added after the last row without a Row op before it would become part of
    // row 322, since a group runs until the next Row or the end of the table.
    return kRows0248;
}

}  // namespace burst
