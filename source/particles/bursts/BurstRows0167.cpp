// Bursts of effect types 167 to 247 (but 224 and 225): throws at a fixed speed and their hops back,
// shatters, slashes, streaks and beams, bursts shaped by particle index, paintball hits in the
// paintball's colour and an item's icon thrown in its tint.
#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/ParticleWorld.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

// Describes how particles of these effects begin, as one constant table of ops that the function
// at the end hands out as a read-only span. A Row op heads each group, and the ops after it set
// the particle's sheet, cell, life, motion and fading from random draws, emitter values and named
// Let values. Where a row needs the item data or the manager, a Native op calls one of the
// functions above the table, which writes straight into the particle of the shared BurstContext.
// Rows also hand over to other effects through Start and AtEnd, so a number used there ties two
// rows together.
constexpr int32_t kSplashLegacyEffect = 168;
// Used only to find a sheet when the item's own surface is null. It replaces the sheet alone, so
// the icon cell still comes from the item that was asked for.
constexpr int32_t kIconFallbackItem = 2;

// The colour of the paintball item the emitter's direction names (a black particle and a log line
// for any other id).
void PaintByDirection(BurstContext& context)
{
    // The direction is a float that carries a whole item id here, so the fraction is dropped
    // rather than rounded: 12.9 would give item 12. Row 209 uses the same direction twice, here
    // for its own colour and again in its AtEnd op, which passes it on to effect 210. Flight and
    // splash therefore name the same paintball.
    const int32_t item = TruncateToInt(context.emitter.m_vars.m_value);
    context.particle.m_startColor = ColourOfPacked(ParticleEmitter::GetPaintballColor(item, true));
}

// The paintball item arrives in the emitter's scale x; the splash is the legacy effect.
void PaintAndSplash(BurstContext& context)
{
    // Row 209 ends with AtEnd(210, EDir, 0), and the first value after the effect number is the
    // one read here as scale x. This function and PaintByDirection thus take the same item from
    // different emitter fields. If the order of the values in that AtEnd op changes, this read
    // must change with it.
    const int32_t item = TruncateToInt(context.emitter.m_vars.m_scale.x);
    // Looked up once and kept packed, because it is needed in two forms: unpacked for the particle
    // and as a plain number for the splash. A second lookup would also write a second log line for
    // an unknown id.
    const uint32_t packed = ParticleEmitter::GetPaintballColor(item, true);
    ParticleV2& p = context.particle;
    p.m_startColor = ColourOfPacked(packed);
    // The splash appears at the particle's position, not the emitter's, so ops that move the
    // particle must come before the Native op in the row. The colour travels as a float, which
    // holds whole numbers exactly up to 2^24: 0xFFFFFF (16777215) arrives unchanged, while a
    // larger value may be rounded. The effect number goes to SpawnEffect here and not to a Start
    // or AtEnd op, although the table has a row labelled 168 too.
    context.manager.SpawnEffect(kSplashLegacyEffect, p.m_pos.x, p.m_pos.y, 0.0f, static_cast<float>(packed), 0.0f, 0);
}

// The icon of the item the direction names (the database's fallback for an unknown id), in the tint
// of the next record for items drawn that way. Without any record the particle keeps what it has.
void ItemIconThrow(BurstContext& context)
{
    IParticleWorld& world = context.manager.GetWorld();
    ParticleItemView item;
    // Nothing has been written to the particle yet, so leaving here keeps its cell, surface, grid
    // and colour together. The function returns no result, so the row cannot tell this case apart:
    // in row 222 the throw, spin and half scale that follow apply either way. That row has no
    // Sheet or Cell op of its own, which makes this function its only source of a picture.
    if (!world.GetItemView(TruncateToInt(context.emitter.m_vars.m_value), true, item))
        return;
    ParticleV2& p = context.particle;
    // Written before a surface is looked for, so the cell changes even if both lookups below give
    // null. Only the first frame is set, as the icon does not animate.
    p.m_frames[0] = item.iconCell;
    // Asks with the id in the returned view, not with the number taken from the direction. For an
    // unknown number the view describes the fallback item, and using its id keeps the cell and the
    // sheet on the same record.
    SurfaceAnim* icons = world.GetItemSurface(item.id, true);
    // This second attempt runs only after a null result, and its own result can be null too, so
    // the pointer still needs the check that follows.
    if (!icons)
        icons = world.GetItemSurface(kIconFallbackItem, true);
    // With no surface at all, the particle keeps the sheet and grid it had, now with the item's
    // cell number. Storing the null instead would take away a surface that was already set.
    if (icons) {
        p.m_pSurface = icons;
        // Reset along with the surface, because a grid set for the former sheet says nothing about
        // this one. Changing one without the other could cut the icon from the wrong place.
        p.m_sheetGrid = {};
    }
    // The flag must be tested before the overlay colour is used, since the colour belongs to the
    // next record and there may be none. An item with effect 36 but no next record keeps its start
    // colour, as does an item with any other effect.
    if (item.visualEffect == 36 && item.hasNextRecord)
        p.m_startColor = ColourOfPacked(item.nextOverlayColor);
}

// Order within a row matters: PLife is read after Life, PVel after Vel, and a Let name after its
// own Let. Row 199 shifts the particle by Vv and then takes -Vv / PLife as its speed, so a shift
// of 60 over a life of 0.3 gives -200, back towards the start. Row 181 uses Lx and Ly twice, first
// as sizes for Lm and then as sums for the midpoint, so Lm must be taken in between. From (0, 0)
// to (96, 40), Lm is 96, the centre is (48, 20) and the starting scale is 3.
constexpr Op kRows0167[] = {
    Row("167"), Sheet(S::kParticles2), Cell(12, 8), Use(Recipe::kHopBack), Start(168, EPos.x, EPos.y),
    Row("168"), Sheet(S::kParticles2), Cell(14, 8), Use(Recipe::kShatter),
    Row("169"), Sheet(S::kParticles2), Cell(4, 9), Use(Recipe::kSlashA),
    Row("170"), Sheet(S::kParticles2), Cell(5, 9), Use(Recipe::kSlashB), Align(5),
    Row("171"), Sheet(S::kParticles2), Cell(6, 9), Use(Recipe::kSlashB), Align(2),
    Row("172"), Sheet(S::kParticles2), Cell(3, 9), Life(1.25f), Rot(R(0, 360)), Scale(0.5f), ScaleEnd(1.2f), AlphaEnd(0),
    Row("173"), Sheet(S::kParticles2), Cell(RI(0, 3), 9), Use(Recipe::kShatter),
    Row("174"), Sheet(S::kParticles2), Cell(15, 8), Sel(Lt, RN(5) != 0, 0, 0.9f), Life(Lt),
    PosAdd(R(-16, 16), R(-16, 0)), Vel(0, -30), Let(Ls, R(0.5f, 1)), Scale(Ls), AlphaEnd(0),
    Row("175"), Sheet(S::kParticles2), Cell(9, 9), Life(0.7f), Follow(), Scale(1, 0), ScaleEnd(1, 1.5f), Align(2),
    Row("176"), Sheet(S::kParticles2), Frames<14, 2, 13, 2, 12, 2, 11, 2>(0.1f), Life(0.3f), Scale(0.6f), Alpha(0),
    AlphaInOut(1, PLife * 0.1f, PLife * 0.9f), Blend(1),
    Row("177"), Cell(6, 3), Life(0.5f), Use(Recipe::kRadial), Let(Ls, R(0.5f, 0.75f)), Scale(Ls), AlphaEnd(0),
    Row("178"), Sheet(S::kParticles2), Cell(13, 9), Life(1.25f), Rot(R(0, 360)), Scale(0.5f), ScaleEnd(1.2f),
    AlphaEnd(0),
    Row("179"), Sheet(S::kParticles2), Cell(RI(10, 13), 9), Use(Recipe::kShatter),
    Row("180"), Sheet(S::kParticles2), Cell(10, 7), Use(Recipe::kSpray),
    // A streak from the emitter to a point near the target; its length is the larger component.
    Row("181"), Sheet(S::kParticles2), Cell(7, 9), Life(0.2f), Let(Vd, ETarget.x + R(-16, 16), ETarget.y + R(-16, 16)),
    Let(Vv, Vd.x - EPos.x, Vd.y - EPos.y), Let(Lx, Abs(Vv.x)), Let(Ly, Abs(Vv.y)), Let(Lm, Max(Lx, Ly)),
    Let(Lx, Vd.x + EPos.x), Let(Ly, Vd.y + EPos.y), PosSet(Lx * 0.5f, Ly * 0.5f), Rot(Atan2D(Vv.y, Vv.x)),
    Let(Lk, Lm / 32), Scale(Lk, 1), ScaleEnd(Lk * 1.1f, 1), Alpha(0.5f), AlphaEnd(0),
    Row("182"), Cell(RI(10, 12), 1), Life(1), Let(Vv, ETarget.x - EPos.x, ETarget.y - EPos.y), Normalize(Vv, Vv),
    Vel(Vv.x * 30, R(-100, 100)), If(RN(2) == 0), Acc(0, -PVel.y), End(),
    Row("183"), Cell(6, 11), Life(3), Let(Lx, ETarget.x + R(-100, 100)), Let(Ly, ETarget.y + R(-100, 100)),
    Target(Lx, Ly), Let(Lx, Lx - EPos.x), Let(Ly, Ly - EPos.y), Let(Lx, Lx / PLife), Let(Ly, Ly / PLife),
    Vel(Lx, Ly - 100), Let(La, PLife * 0.5f), Acc(0, 200 / La), Face(), If(RN(2) != 0), Scale(0.3f), ScaleEnd(0.7f),
    Else(), Scale(0.15f), ScaleEnd(0.35f), End(), Let(Lc, RN(3)), If(Lc == 0),
    Col(1, RI(0, 256) / 255, RI(0, 256) / 255), Elif(Lc == 1), Col(RI(0, 256) / 255, 1, RI(0, 256) / 255), Else(),
    Col(RI(0, 256) / 255, RI(0, 256) / 255, 1), End(),
    Row("184"), Sheet(S::kParticles2), Cell(RI(1, 3), 10), Life(1), PosAdd(R(-8, 8) * EScale.y, R(-8, 8) * EScale.x),
    Vel(R(-10, 10), R(-10, 10)), Acc(0, 10), Spin(R(-360, 360)), AlphaEnd(0),
    // The colour of the outer pieces by the direction as a mode; other modes keep the emitter's.
    Row("185"), Sheet(S::kParticles2), Life(1), AlphaEnd(0), If(I != 0), Let(Lc, RI(0, 3)), Cell(Lc, 10),
    If(Lc == 0), Scale(0.5f), End(), Let(Vv, R(-8, 8), R(-8, 8)), PosAdd(Vv.x, Vv.y), Normalize(Vd, Vv),
    Vel(Vd.x * 100, Vd.y * 100), VelEnd(0, 0), Let(Lm, Trunc(EDir)), If(Lm == 0),
    Col(1, 245 / 255.0f, 24 / 255.0f), Elif(Lm == 1), Col(88 / 255.0f, 1, 1), Elif(Lm == 2),
    Col(64 / 255.0f, 1, 126 / 255.0f), End(), Else(), Cell(3, 10), Scale(1), ScaleEnd(1.5f), End(),
    Row("186"), Sheet(S::kParticles2), Cell(RI(14, 16), 9), Life(1), PosAdd(R(-16, 16), 0), Vel(R(-5, 5), -20),
    VelEnd(0, 0), AlphaEnd(0),
    Row("187"), Sheet(S::kParticles2), Cell(4, 10), Call(Recipe::kShot, 0.4f), Face(), FlipY(EDir != 0),
    Row("188"), Sheet(S::kParticles2), Cell(8, 10), Life(1), Follow(0, -8), Vel(0, 60), Scale(1, 1.6f),
    ScaleEnd(1, 2.2f), AlphaEnd(0), Align(5), Start(189, EPos.x, EPos.y),
    Row("189"), Sheet(S::kParticles2), Life(1), AlphaEnd(0), If(I == 2), Cell(5, 10), Vel(-40, 0), VelEnd(0, 0),
    ScaleEnd(2), Elif(I == 1), Cell(5, 10), Vel(40, 0), VelEnd(0, 0), ScaleEnd(2), FlipX(), Elif(I == 3), Cell(6, 10),
    PosAdd(0, -10), Vel(0, 40), VelEnd(0, 0), ScaleEnd(2), Elif(I == 0), Cell(7, 10), PosAdd(0, -10), ScaleEnd(1.5f),
    Alpha(0), AlphaInOut(0.5f, 0, PLife * 0.1f), End(),
    Row("190, 191"), Sheet(S::kParticles2), If(EType == 190), Cell(9, 10), Else(), Cell(10, 10), End(),
    Call(Recipe::kShot, 0.25f), Face(), FlipY(PVel.x < 0),
    Row("192"), Sheet(S::kParticles2), Cell(11, 10), Call(Recipe::kShot, 0.25f), Face(),
    Row("193"), Sheet(S::kParticles3, 64), Cell(0, 0), Call(Recipe::kFly, 800), Face(), AtEnd(194).AimedBack(),
    Row("194"), Sheet(S::kParticles3, 64), Cell(0, 0), Use(Recipe::kHopBack), Start(195, EPos.x, EPos.y),
    Row("195"), Sheet(S::kParticles2), Cell(RI(14, 16), 10), Use(Recipe::kShatter),
    Row("196"), Sheet(S::kParticles2), Cell(2, 11), Life(0.5f), Follow(0, -30), Scale(3, 1), ScaleEnd(3, 5),
    AlphaEnd(0), Align(5), Start(197, EPos.x, EPos.y),
    Row("197"), Sheet(S::kParticles2), Life(1), Alpha(0.7f), AlphaEnd(0), If(I == 1), Cell(0, 11), Vel(-40, 0),
    VelEnd(0, 0), ScaleEnd(2), Elif(I == 0), Cell(0, 11), Vel(40, 0), VelEnd(0, 0), ScaleEnd(2), FlipX(), Elif(I == 2),
    Cell(1, 11), PosAdd(0, -10), ScaleEnd(1.5f), End(),
    // Ten cells over the life, the first shown for a full frame; a second particle spins; the rest end at once.
    Row("198"), Sheet(S::kDeathFx, 64), Life(1.2f), If(I == 0),
    FramesOverLife<0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2>(), Timer(PLife / 10), Scale(1.5f),
    Blend(0), Elif(I == 1), Cell(2, 2), Life(1.2f * 6 / 9), Sel(Lw, RN(2) != 0, -240, 240), Spin(Lw), Alpha(1),
    AlphaEnd(0.3f), Else(), Life(0), End(),
    Row("199"), Sheet(S::kParticles2), Cell(RI(3, 6), 11), Life(0.3f), Let(Vv, R(-64, 64), R(-64, 64)),
    PosAdd(Vv.x, Vv.y), Fg(), Let(Lx, -Vv.x), Let(Ly, -Vv.y), Vel(Lx / PLife, Ly / PLife), VelEnd(0, 0), Face(),
    Alpha(0.7f), AlphaEnd(0),
    Row("200"), Sheet(S::kParticles2), Cell(RI(3, 6), 11), Life(1), PosAdd(R(-32, 32), 0), Vel(R(-5, 5), -10),
    VelEnd(0, 0), Rot(R(0, 360)), Sel(Lw, RN(2) != 0, -120, 120), Spin(Lw), Alpha(0.7f), AlphaEnd(0),
    Row("201"), Sheet(S::kParticles2), Follow(), If(I > 1), Cell(6, 11), Life(0.1f), Sel(Lx, IOdd == 0, -27, 28),
    Follow(Lx, -16).TimesScale(), Vel(0, 100), Scale(1, R(0.5f, 1)), Alpha(0.5f), AlphaEnd(0), FlipX(RN(2) == 0),
    Align(5), Else(), Cell(7, 11), Life(0.2f), Sel(Lx, IOdd == 0, -28, 28), Follow(Lx, -13).TimesScale(),
    Sel(Lw, IOdd == 0, R(-180, -360), R(180, 360)), Spin(Lw), Let(Ls, R(0.5f, 1)), Scale(Ls), Alpha(0.8f), End(),
    Row("202"), Sheet(S::kParticles2), Cell(15, 8), Life(0.8f), PosSet(ETarget.x + R(-12, 12), ETarget.y + R(0, 8)),
    Vel(0, -50), Let(Ls, R(0.8f, 1.2f)), Scale(Ls), AlphaEnd(0),
    // A beam that holds for 30 seconds, with spinning sparks beside it.
    Row("203"), Life(30), Follow(), Blend(1), If(I != 0), Cell(3, 1), Spin(180), Scale(0.6f, 0.55f), Else(),
    Cell(2, 1), Target(ETarget.x, ETarget.y), Beam(), Align(6), End(),
    Row("204, 206"), Sheet(S::kParticles2), If(EType == 204), Cell(8, 11), Else(), Cell(10, 11), End(),
    Call(Recipe::kFlyAt, 400, ETarget.x + R(-8, 8), ETarget.y + R(-8, 8)), Face(), If(EType == 204),
    AtEnd(205).AimedBack(), Else(), AtEnd(207).AimedBack(), End(),
    Row("205, 207"), Sheet(S::kParticles2), If(EType == 205), Cell(9, 11), Else(), Cell(11, 11), End(),
    Use(Recipe::kHopBack), Start(208, EPos.x, EPos.y),
    Row("208"), Cell(1, 1), Life(0.1f),
    Row("209"), Sheet(S::kParticles2), Cell(13, 11), Call(Recipe::kFly, 400), Face(), Native(PaintByDirection),
    AtEnd(210, EDir, 0),
    Row("210"), Sheet(S::kParticles2), Cell(12, 11), Life(0.3f), AlphaEnd(0), Native(PaintAndSplash),
    Row("211"), Sheet(S::kParticles2), Cell(RI(11, 15), 2), Life(0.1f), Scale(0.5f), Alpha(0),
    AlphaInOut(0.5f, PLife * 0.3f, PLife * 0.7f), Blend(1),
    Row("212"), Sheet(S::kParticles2), Life(0.3f), Follow(), Blend(1), If(I != 0), Cell(1, 12),
    Let(Lx, ETarget.x + R(-8, 8)), Let(Ly, ETarget.y + R(-8, 8)), Target(Lx, Ly), Let(Vd, Lx - Spawn.x, Ly - Spawn.y),
    Rot(Atan2D(Vd.y, Vd.x)), Let(La, Len(Vd)), Scale(La / 32, 1), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.6f),
    FlipY(RN(2) == 0), Align(6), Else(), Cell(0, 12), Spin(180), Scale(0.1f), Let(Ls, R(0.3f, 1)),
    ScaleInOut(Ls, PLife * 0.3f, PLife * 0.6f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.6f), End(),
    Row("213"), Sheet(S::kParticles2), Cell(14, 11), Life(1), Sel(Lk, RN(2) != 0, R(3, 8), R(-8, -3)),
    Follow(Lk, R(-9, -17)).TimesScale(), Sel(Lw, RN(2) != 0, -180, 180), Spin(Lw), Scale(0),
    ScaleInOut(1, PLife * 0.3f, PLife * 0.5f), Alpha(0), AlphaInOut(1, PLife * 0.3f, PLife * 0.7f),
    Row("214"), Sheet(S::kParticles2), Cell(RI(11, 14), 12), Life(1), PosAdd(R(-16, 16), -8).TimesScale(),
    Vel(R(-5, 5), -10), VelEnd(0, 0), Rot(R(0, 360)), Sel(Lw, RN(2) != 0, -120, 120), Spin(Lw), Alpha(0.7f),
    AlphaEnd(0),
    Row("215"), Sheet(S::kParticles2), Cell(RI(9, 11), 12), Life(2), PosAdd(R(-16, 16) * EScale.x, R(-8, 8) * EScale.x),
    Let(Vv, R(-10, 10), R(-1, 1)), Vel(Vv.x, Vv.y), VelEnd(-Vv.x, -Vv.y), ScaleEnd(0.95f), PulseAlpha(0, 2000),
    FlipX(RN(2) == 0), FlipY(RN(2) == 0),
    Row("216"), Sheet(S::kParticles2), Cell(15, 11), Call(Recipe::kFly, 500), Spin(1000),
    Row("217"), Sheet(S::kParticles2), Cell(8, 12), Call(Recipe::kFly, 300), Face(),
    Row("218"), SheetGrid(S::kParticles2, 16, 16), Cell(RI(0, 3), 13), Life(1.2f), PosAdd(R(-16, 16), R(-10, 10)),
    VelEnd(0, 25), Acc(R(-16, 16), 0), Spin(R(-900, 900)), Scale(0.5f), AlphaEnd(0.25f),
    Row("219"), Sheet(S::kParticles2), Cell(14, 12), Call(Recipe::kFlyAt, 400, ETarget.x + R(-8, 8), ETarget.y + R(-8, 8)),
    Face(), AtEnd(220).AimedBack(),
    Row("220"), Sheet(S::kParticles2), Cell(15, 12), Use(Recipe::kHopBack),
    // The emitter's scale x is a sideways speed, damped below 170 either way.
    Row("221"), Sheet(S::kParticles2), Cell(RI(13, 16), 13), Life(0.8f), Call(Recipe::kFling, 0.5f),
    Row("222"), Native(ItemIconThrow), Call(Recipe::kFly, 500), Spin(760), Scale(0.5f),
    Row("223"), Sheet(S::kParticles2), Cell(14, 8), Use(Recipe::kShatter),
    Row("226"), Sheet(S::kParticles2), Cell(14, 15), Call(Recipe::kLob, 0.5f), Face(), FlipX(),
    Row("227"), Sheet(S::kParticles4), Cell(0, 0), Life(0.2f), PosAdd(0, -16),
    Row("228"), Sheet(S::kParticles2), Cell(13, 15), Life(1.5f), Sel(Ls, RN(2) == 1, -1, 1),
    PosAdd(Ls * R(8, 20), -R(5, 20)), Vel(Ls * R(1, 2), -R(1, 5)), VelEnd(Ls * R(3, 4), -R(3, 8)), Rot(180),
    AlphaEnd(0.25f),
    Row("229"), Sheet(S::kParticles2), Cell(13, 15), Life(0.5f), PosAdd(R(-15, 15), R(-2, 2)), Vel(R(-64, 64), -30),
    VelEnd(R(-90, 90), -20), Rot(180), AlphaEnd(0.25f),
    Row("230"), Sheet(S::kParticles4), Cell(8, 1), Use(Recipe::kSlashA),
    Row("231"), Sheet(S::kParticles4), Cell(2, 1), Use(Recipe::kSlashA),
    Row("232"), Sheet(S::kParticles4), Cell(5, 0), Use(Recipe::kSlashA),
    Row("233"), Sheet(S::kParticles4), Cell(11, 0), Use(Recipe::kSlashA),
    // Two cells that alternate at every update.
    Row("234"), Sheet(S::kParticles4), Frames<6, 1, 7, 1>(0), Call(Recipe::kShot, 0.25f), Face(),
    Row("235"), Sheet(S::kParticles4), Frames<0, 1, 1, 1>(0), Call(Recipe::kShot, 0.25f), Face(),
    Row("236"), Sheet(S::kParticles4), Frames<3, 0, 4, 0>(0), Call(Recipe::kShot, 0.25f), Face(),
    Row("237"), Sheet(S::kParticles4), Frames<9, 0, 10, 0>(0), Call(Recipe::kShot, 0.25f), Face(),
    Row("238"), Sheet(S::kParticles4), Cell(9, 1), Use(Recipe::kSlashB), Align(5),
    Row("239"), Sheet(S::kParticles4), Cell(10, 1), Use(Recipe::kSlashB), Align(2),
    Row("240"), Sheet(S::kParticles4), Cell(3, 1), Use(Recipe::kSlashB), Align(5),
    Row("241"), Sheet(S::kParticles4), Cell(4, 1), Use(Recipe::kSlashB), Align(2),
    Row("242"), Sheet(S::kParticles4), Cell(6, 0), Use(Recipe::kSlashB), Align(5),
    Row("243"), Sheet(S::kParticles4), Cell(7, 0), Use(Recipe::kSlashB), Align(2),
    Row("244"), Sheet(S::kParticles4), Cell(12, 0), Use(Recipe::kSlashB), Align(5),
    Row("245"), Sheet(S::kParticles4), Cell(13, 0), Use(Recipe::kSlashB), Align(2),
    Row("246"), Sheet(S::kParticles4), Cell(11, 1), Life(0.8f), Use(Recipe::kRadial), Scale(R(0.5f, 0.8f)),
    ScaleEnd(R(1.5f, 2)), AlphaEnd(0), Blend(1),
    Row("247"), Sheet(S::kParticles4), Cell(5, 1), Life(0.8f), Use(Recipe::kRadial), Scale(R(0.5f, 0.8f)),
    ScaleEnd(R(1.5f, 2)), AlphaEnd(0), Blend(1),
};

}  // namespace

// Gives a view of the table without copying it. The array has static storage, so the span stays
// valid for the whole run, and its elements are const, so a caller can read the ops but not alter
// them. The table itself is local to this source, which leaves this function as the way to reach
// it.
std::span<const Op> BurstRows0167()
{
    // The span takes its length from the array type, so ops can be added or removed without a
    // count to maintain. That length counts ops and not rows: row 208 alone is three entries, its
    // Row, Cell and Life.
    return kRows0167;
}

}  // namespace burst
