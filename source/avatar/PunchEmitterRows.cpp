// The emitter punch effects: clothing-slot shots, emitters placed at the avatar or the target, and the
// continuous-fire effects that shoot through a cool-down while the punch lasts.
#include "avatar/PunchEffectRows.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "avatar/PunchHitParticles.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/platform/SystemTime.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using Vec = CL_Vec2<float>;

// Accepts null so that rows can pass the result of a spawn call straight in, with no check of
// their own at each call.
void SetEmitterScale(ParticleEmitter* emitter, Vec scale)
{
    if (emitter)
        emitter->m_vars.m_scale = scale;
}

// The pair picks a cell of the emitter's sheet, x first. Like SetEmitterScale it ignores a null
// emitter, and it does not wrap the numbers, so a caller that passes the punch count hands over
// the raw count.
void SetEmitterCells(ParticleEmitter* emitter, int32_t x, int32_t y)
{
    if (emitter)
        emitter->m_vars.m_cell = {x, y};
}

// The owner's custom punch sound, else the sound of item `itemId` (nothing when it has none).
void PlayCustomOrItemSound(PunchContext& p, int32_t itemId)
{
    p.Sound(PunchContext::ItemSound(itemId));
}

// An emitter at `at` aimed along the aim from `at`, aimed at the target, at the avatar's scale.
ParticleEmitter* AimedScaledEmitter(PunchContext& p, int32_t type, Vec at)
{
    // The angle is worked out at the moment of the call, so a row that shifts the target must do
    // so before calling this, or the shot flies toward the old point.
    ParticleEmitter* emitter = p.Emitter(type, at, p.AimAngle(at), true);
    SetEmitterScale(emitter, p.d.m_scale);
    return emitter;
}

// ---- Emitter rows ----

bool CompanionBeamRow(PunchContext& p)
{
    // Starts the beam once and leaves it running. A slot of -1 means that no emitter is held, so a
    // repeated punch finds the slot taken and does not stack a second beam. The beam starts 16
    // pixels behind the avatar, x +16 when facing left, and 16 above.
    AvatarRenderData& d = p.d;
    if (d.m_punchEmitterSlot.m_slot != -1 || !p.particles)
        return true;
    d.m_punchEmitterSlot = p.particles->StartOwnedEmitter(
        52, d.m_pos + d.m_renderOffset + Vec(p.FacingLeft() ? 16 : -16, -16), 0, false, d.GetOwnEmitterOwner());
    return true;
}

// A disguised avatar spawns no arrow, but the row still answers true, so the punch carries on to
// its item particle.
bool ArrowShotRow(PunchContext& p)
{
    if (!p.Disguised())
        SpawnArrowShot(p.rect, p.target, p.FacingLeft(), &p.owner);
    return true;
}

// Effects 83 and 100: the splat shots, which play their own sound.
bool SplatShotRow(PunchContext& p)
{
    if (p.Disguised())
        return true;
    AvatarRenderData& d = p.d;
    // Both spawn functions take the same arguments, so only the function differs: effect 83 uses B
    // and effect 100 uses A.
    const auto shot = p.effect == 83 ? SpawnSplatShotB : SpawnSplatShotA;
    shot(p.rect, p.target, d.m_scale, d.m_frontArmAngle, p.FacingLeft(), d.m_isSeated != 0, d.GetTileAtCenter(),
         &p.owner);
    return true;
}

// Effect 87: one burst from the chest of shirt 6892 toward the target, with the shirt's own sound.
bool TunicBurstRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    // Played before the disguise check, so a disguised avatar is still heard although no burst is
    // drawn.
    p.SoundAlways(PunchContext::ItemSound(6892));
    // The muzzle is mirrored by facing. With no draw offset and a scale of 1, Left() at 0 gives 8
    // pixels right of centre and Left() at 1 gives 8 - 16 = -8, both 26 above the bottom of the
    // rectangle.
    const Vec o((p.Sign() * d.m_bodyDrawOffset.x + 8 - 16 * p.Left()) * d.m_bodyScale.x + p.CentreX(),
                p.rect.bottom - (d.m_bodyDrawOffset.y + 26) * d.m_bodyScale.y);
    if (p.Disguised())
        return true;
    ParticleEmitter* burst = p.Emitter(101, o, 0, false);
    if (!burst)
        return true;
    // The target has to be set before EmitBurst, since the particles leave in that call. Stop then
    // keeps the emitter from producing more, which makes this one burst per punch.
    burst->m_vars.m_targetPos = p.Jittered(6);
    burst->EmitBurst();
    burst->Stop();
    return true;
}

bool FrontPointSlotShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // The render offset is scaled together with the 20 pixel reach and the 10 pixel lift. With no
    // render offset, Sign() 1 and a position of (100, 200), scale 1 gives (120, 190) and scale 2
    // gives (140, 180).
    const Vec front(d.m_pos.x + (20 * p.Sign() + d.m_renderOffset.x) * d.m_scale.x,
                    d.m_pos.y + (-10 + d.m_renderOffset.y) * d.m_scale.y);
    d.FireSlotEmitter(kSlotFeet, 102, p.Jittered(6), front, p.Left(), false, {});
    return true;
}

// Fires through the emitter of the chest slot, from 12 pixels above the avatar's position. The
// lift is not scaled.
bool ChestSlotShotRow(PunchContext& p)
{
    p.d.FireSlotEmitter(kSlotChest, 120, p.Jittered(6), p.d.m_pos - Vec(0, 12), p.Left(), false, {});
    return true;
}

// Draws two things: the back slot's shot toward the jittered target, and emitter 133 which stays
// at the avatar's position and has no target.
bool BackSlotShotRow(PunchContext& p)
{
    p.d.FireSlotEmitter(kSlotBack, 134, p.Jittered(6), p.d.m_pos - Vec(0, 12), p.Left(), false, {});
    p.SoundAlways("audio/punch_miss.wav");
    p.Emitter(133, p.d.m_pos, 0, false);
    return true;
}

bool SwooshOrFlameRow(PunchContext& p)
{
    // One test drives both the sound and the emitter type, so the two always match. It depends on
    // the system tick and not on the punch count, so the effect changes with time: several quick
    // punches can all get the same variant.
    const bool half = SinPulse(3000, GetAvatarHost().GetSystemTick()) > 0;
    p.Sound(half ? "audio/swoosh.wav" : "audio/flame_go.wav");
    p.d.FireSlotEmitter(kSlotHand, half ? 137 : 136, p.Jittered(6), p.d.m_pos - Vec(0, 12), p.Left(), false, {});
    return true;
}

// Adapts the avatar's own method to the row signature. The shot's state and rules live in
// FireRatatatShot, and the row adds nothing but the answer true.
bool RatatatRow(PunchContext& p)
{
    p.d.FireRatatatShot(p);
    return true;
}

// Hands the punch to StartIonicPulse in the same way as RatatatRow.
bool IonicPulseRow(PunchContext& p)
{
    p.d.StartIonicPulse(p);
    return true;
}

bool SparkSprayRow(PunchContext& p)
{
    if (p.Disguised())
        return true;
    const AvatarRenderData& d = p.d;
    const float by = d.m_bodyScale.y;
    // The spray starts 16 scaled pixels to the facing side. With Left() at 0 the term is 16, with
    // Left() at 1 it is 16 - 32 = -16. The target below is pushed 16 pixels the same way, without
    // scale.
    const Vec o((16 - 32 * p.Left()) * d.m_bodyScale.x + d.m_pos.x + p.Sign() * d.m_bodyDrawOffset.x,
                d.m_pos.y - 6 * by + d.m_bodyDrawOffset.y);
    p.AimFrom(o);
    Vec g(p.target.x + 16 - 32 * p.Left(), p.target.y);
    const int32_t sparks = RandomRangeInt(1, 6);
    for (int32_t i = 0; i < sparks; ++i) {
        // About one roll in ten skips its spark. A skipped spark does not move g either.
        if (RandomRangeInt(0, 100) >= 90)
            continue;
        // The two random numbers go into named values first because C++ does not fix the order in
        // which function arguments are evaluated. Drawn inside the Vec call, x and y could swap
        // between compilers.
        const float dx = PunchRandom(-9, 9);
        const float dy = PunchRandom(-9, 9);
        // The shifts add up, so the spark targets wander step by step instead of scattering around
        // one point. With shifts of (5, -3) and then (4, 2), the second spark aims at (9, -1) from
        // the start. The closing emitter 266 takes one more step from wherever the walk ended.
        g += Vec(dx, dy);
        if (ParticleEmitter* spark = p.Emitter(265, {o.x, o.y + PunchRandom(-2 * by, 2 * by)}, p.angle, false))
            spark->m_vars.m_targetPos = g;
    }
    const float dx = PunchRandom(-9, 9);
    const float dy = PunchRandom(-9, 9);
    g += Vec(dx, dy);
    if (ParticleEmitter* last = p.Emitter(266, o, p.angle, false))
        last->m_vars.m_targetPos = g;
    return true;
}

bool BodyFeetShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // Flipped before it is read below, so successive punches alternate between two muzzle points.
    d.m_punchAlternate = d.m_punchAlternate ? 0 : 1;
    const float f = p.Left();
    const float dir = 180 * f;
    const std::string feet = PunchContext::ItemSound(p.Item(kSlotFeet));
    p.Sound(!feet.empty() ? feet : "audio/galac_mini.wav");
    const bool first = p.effect == 139;
    const float side = first ? 22 - 44 * f : 28 - 56 * f;
    // One punch leaves from the far point ahead, 22 or 28 scaled pixels out by effect, and the
    // next from 7 pixels on the other side of centre. For effect 139 facing right that is +22 and
    // then -7; facing left it is -22 and then +7.
    const float off = d.m_punchAlternate ? side : (p.FacingLeft() ? 7.0f : -7.0f);
    const float lift = first ? 16 : 10;
    Vec o(p.CentreX() + off * d.m_bodyScale.x, p.rect.bottom - lift * d.m_bodyScale.y + d.m_renderOffset.y);
    p.Emitter(first ? 294 : 290, o, dir, false);
    // The second emitter of the pair sits 4 scaled pixels below the first, so the order of the two
    // calls matters.
    o.y += 4 * d.m_bodyScale.y;
    p.Emitter(first ? 293 : 289, o, dir, true);
    return true;
}

bool SuitShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // Effect 145 takes its sound from the extra item, effect 141 from the hand item.
    PlayCustomOrItemSound(p, p.effect == 145 ? static_cast<int32_t>(d.m_extraItemId) : p.Item(kSlotHand));
    const Vec target = p.Jittered(6);
    ParticleEmitter* emitter = p.Emitter(p.effect == 145 ? 310 : 298, d.m_pos + d.m_renderOffset, 0, false);
    if (!emitter)
        return true;
    // All five pieces must be worn together. One missing piece falls back to the lower and nearer
    // muzzle at (12, -16) instead of (24, -23).
    const bool fullSet = p.Item(kSlotHand) == 9176 && p.Item(kSlotShirt) == 9178 && p.Item(kSlotPants) == 9180 &&
                         p.Item(kSlotFeet) == 9174 && p.Item(kSlotBack) == 9172;
    Vec v = fullSet ? Vec(24, -23) : Vec(12, -16);
    // The offsets are written for an avatar facing right, so only x is mirrored, before the scale
    // is applied.
    if (p.FacingLeft())
        v.x = -v.x;
    emitter->m_vars.m_targetPos = target;
    emitter->m_vars.m_offset = v * d.m_scale;
    return true;
}

bool TargetEmitterRow(PunchContext& p)
{
    p.Emitter(321, p.target, 0, false);
    return true;
}

bool ClawSlashRow(PunchContext& p)
{
    // Heard even when the avatar is disguised or seated. The check further down holds back the
    // drawing only.
    p.SoundAlways("audio/ch_slash.wav");
    const AvatarRenderData& d = p.d;
    const Vec at = d.m_pos + d.m_renderOffset +
                   Vec(p.FacingLeft() ? -32 * d.m_bodyScale.x : 32 * d.m_bodyScale.x, -32 * d.m_bodyScale.y);
    const Vec target = p.Jittered(6);
    if (p.Disguised() || d.m_isSeated)
        return true;
    if (ParticleEmitter* emitter = p.Emitter(325, at, 0, false))
        emitter->m_vars.m_targetPos = target;
    return true;
}

bool TwinCellShotRow(PunchContext& p)
{
    // Under any other protocol the row draws nothing and leaves the alternating shot flag alone,
    // but still answers true.
    if (!IsExtendedServerProtocol())
        return true;
    AvatarRenderData& d = p.d;
    const Vec target = p.Jittered(6);
    ParticleEmitter* emitter = p.Emitter(374, d.m_pos + d.m_renderOffset, 0, false);
    if (!emitter)
        return true;
    // The flag is read first and flipped after, so shots use column 1, then 2, then 1 again, all
    // in row 4. If no emitter was made the flag stays, and the next shot keeps its turn.
    emitter->m_vars.m_cell = {static_cast<int32_t>(d.m_alternateShot) + 1, 4};
    d.m_alternateShot = d.m_alternateShot ? 0 : 1;
    emitter->m_vars.m_targetPos = target;
    emitter->m_vars.m_offset = Vec(p.FacingLeft() ? -12.0f : 12.0f, -16) * d.m_scale;
    return true;
}

bool OwnerCentreShotRow(PunchContext& p)
{
    // AimFrom comes first because it sets the origin and the angle that the emitter call reads.
    p.AimFrom(p.OwnerCentre());
    if (!p.Disguised())
        SetEmitterScale(p.Emitter(470, p.origin, p.angle, true), p.d.m_scale);
    p.Sound("audio/click_8bit.wav");
    return true;
}

bool TripleSprayRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    // Both conditions are needed: a seated avatar without a tile at its centre uses the standing
    // point.
    const Vec base = d.m_isSeated && d.GetTileAtCenter() ? p.SeatBase() : d.m_pos + d.m_renderOffset;
    const Vec o = base + Vec(0, -16 * d.m_scale.y);
    // One jitter is drawn for all three emitters so that they stay together. Emitter 522 aims a
    // fixed 12 pixels below the other two.
    const float jx = PunchRandom(-10, 10);
    const float jy = PunchRandom(-10, 10);
    const Vec j(jx, jy);
    for (const auto& [type, extra] : {std::pair<int32_t, Vec>{520, {}}, {521, {}}, {522, {0, 12}}}) {
        if (ParticleEmitter* emitter = p.Emitter(type, o, p.Sign(), false))
            emitter->m_vars.m_targetPos = p.target + j + extra;
    }
    return true;
}

bool SlashEmitterRow(PunchContext& p)
{
    const bool first = p.effect == 180;
    p.Sound(first && p.Item(kSlotHand) == 3108 ? "audio/ch_slash.wav" : "audio/slash.wav");
    p.AimFrom(p.HandPoint());
    p.FrontArmRule();
    AvatarRenderData& d = p.d;
    p.Emitter(first ? 566 : 763, d.m_pos + Vec(0, -16), 0, true);
    // The hand slot keeps its own emitter between punches. It is set up only when idle, so a slash
    // that is still playing is not restarted by the next punch.
    ParticleEmitter& hand = d.m_clothingParticles[kSlotHand];
    if (!hand.m_bActive)
        hand.Setup(first ? 567 : 764, d.m_pos, p.FacingLeft() ? 1.0f : -1.0f, false);
    return true;
}

bool TileAimedShotRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    Vec base = d.m_pos;
    if (d.m_isSeated) {
        base = d.GetSeatPosition();
        const Tile* under = d.GetTileAtCenter();
        // The seat point moves 4 pixels left when facing left, and on foreground 1604 in either
        // direction. The null test comes before the tile is read, as there may be no tile at the
        // centre.
        if (p.FacingLeft() || (under && under->GetVisibleForeground() == 1604))
            base.x -= 4;
    }
    const Vec tileCentre = p.tile.GetCenterPos();
    Vec at(base.x, base.y - 16);
    // Steps 32 pixels back from the tile along the line of fire. With the tile straight to the
    // right the unit vector is (1, 0), so the shot starts 32 pixels further left.
    at -= UnitVector(tileCentre - at) * 32.0f;
    const bool bow = p.Item(kSlotHand) == 10676;
    if (bow)
        p.SoundAlways("audio/arrow_thwip.wav");
    if (ParticleEmitter* emitter = p.Emitter(bow ? 662 : 438, at, 0, false))
        emitter->m_vars.m_targetPos = tileCentre;
    return true;
}

// Effect 192 takes the variant arm shot; the other id listed for this row, 194, takes the thwoop
// shot.
bool VariantArmShotRow(PunchContext& p)
{
    if (p.effect == 192)
        p.d.FireVariantArmShot(p);
    else
        p.d.FireThwoopShot(p);
    return true;
}

bool AboveHeadShotRow(PunchContext& p)
{
    p.AimFrom(p.HandPoint());
    p.Emitter(779, p.d.m_pos + Vec(0, -16), 0, true);
    return true;
}

// The back-mounted launchers: the muzzle above the shoulder, or above the seat point when seated.
Vec LauncherPoint(const PunchContext& p, float lift, float seatedLift)
{
    const AvatarRenderData& d = p.d;
    const float bx = d.m_bodyScale.x;
    const float by = d.m_bodyScale.y;
    // The minus sign puts the muzzle behind the avatar. With no draw offset and scale 1, Left() at
    // 0 gives 8 pixels left of centre and Left() at 1 gives 8 pixels right of it.
    Vec o(p.CentreX() - (p.Sign() * d.m_bodyDrawOffset.x + 8 - 16 * p.Left()) * bx,
          p.rect.bottom - (d.m_bodyDrawOffset.y + lift) * by);
    // A seated avatar with no tile at its centre keeps the standing muzzle computed above, because
    // the tile stays null.
    const Tile* tile = d.m_isSeated ? d.GetTileAtCenter() : nullptr;
    if (tile) {
        const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        const Vec seat = ComputeSeatPosition(tile->m_rect, flipped, tile->GetVisibleForeground());
        o = {flipped ? seat.x : seat.x - 14 * by, seat.y - seatedLift * by};
    }
    return o;
}

bool LauncherRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    switch (p.effect) {
    case 210: {
        const Vec o = LauncherPoint(p, 42, 42);
        // Emitters 788 and 787 share one muzzle point. The first gets a fixed angle of 270, the
        // second is the one aimed at the target.
        p.Emitter(788, o, 270, false);
        p.Emitter(787, o, 0, true);
        p.Sound("audio/mlaunch.wav");
        break;
    }
    case 224:
        p.Emitter(893, LauncherPoint(p, 16, 16), 0, true);
        d.PlayWornItemSound(kSlotChest);
        break;
    default: {
        // The draw offset is counted here and again inside LauncherPoint. At scale 1 with an
        // offset of 2, the lift is 38 + 3.6 = 41.6 and the muzzle ends up 43.6 above the bottom.
        // The seated lift stays at a plain 42.
        const Vec o = LauncherPoint(p, 38 + 1.8f * d.m_bodyScale.y * d.m_bodyDrawOffset.y, 42);
        if (p.particles) {
            EmitterHandle trail = MakeEmitterHandle(957);
            p.particles->SetEmitterActive(trail, true, {}, d.GetOwnEmitterOwner());
            const Vec target = p.target;
            // The lambda captures by value, so it holds its own copies of the muzzle and the
            // target and does not depend on the locals of this block.
            p.particles->ApplyEmitterVars(trail, [=](ParticleEmitterVars& vars) {
                vars.m_pos = o;
                vars.m_value = 0;
                vars.m_targetPos = target;
            });
            EmitterHandle flash = MakeEmitterHandle(958);
            p.particles->SetEmitterActive(flash, true, {}, d.GetOwnEmitterOwner());
            const float facing = p.FacingLeft() ? 0.0f : 1.0f;
            p.particles->ApplyEmitterVars(flash, [=](ParticleEmitterVars& vars) {
                vars.m_pos = o;
                vars.m_value = facing;
            });
        }
        p.Sound("audio/mlaunch.wav");
        break;
    }
    }
    return true;
}

bool HandSlashEmitterRow(PunchContext& p)
{
    p.Sound("audio/slash.wav");
    p.AimFrom(p.HandPoint());
    p.Emitter(825, p.origin, p.angle, true);
    return true;
}

// Effect 221: the blade's three emitters from a point 7 pixels out along the front arm; the zodiac
// sign of today's date picks the cell of the second.
bool ZodiacBladeRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    PlayCustomOrItemSound(p, 11084);
    Vec b = ComputeBodyAnchor(d.m_handAnchor.x, d.m_handAnchor.y, d.m_scale, p.FacingLeft());
    // The arm angle is mirrored by facing before the quarter turn is added, so the step out along
    // the arm goes the right way on both sides.
    b = MoveAlongAngle(b, WrapDegrees(p.Sign() * d.m_frontArmAngle + 90), 7);
    const Vec tileCentre = p.tile.GetCenterPos();
    if (ParticleEmitter* slash = p.Emitter(864, b, 0, false))
        slash->m_vars.m_targetPos = tileCentre;
    if (ParticleEmitter* sign = p.Emitter(860, b, 0, false)) {
        int month = 0;
        int day = 0;
        int year = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        GetDateAndTime(month, day, year, hour, minute, second);
        // Starts at 0 so that the emitter gets a defined column even if the lookup leaves the
        // value as it was.
        int32_t cell = 0;
        ZodiacCellForDate(month, day, cell);
        sign->m_vars.m_targetPos = tileCentre;
        sign->m_vars.m_cell = {cell, 6};
    }
    p.Emitter(865, b, 0, false);
    return true;
}

bool AnchoredItemShotRow(PunchContext& p)
{
    const Vec base = p.d.GetAnchoredBase();
    // The owner's first weapon sound wins over the sound of item 11116. Either one goes through
    // SoundAlways.
    if (p.HasCustomSound())
        p.SoundAlways(p.owner.m_weaponSounds[0]);
    else
        p.SoundAlways(PunchContext::ItemSound(11116));
    p.Emitter(846, base + Vec(0, -33 * p.d.m_scale.y), 0, true);
    return true;
}

// ---- Continuous-fire rows ----

// One shot through the cool-down gate (the shooting face unless `keepFace`), then the stop rule.
template <typename Shot>
void ShootThroughGate(PunchContext& p, Shot shot, bool keepFace = false)
{
    // FireGate runs on every call, and the shot with its FiredThroughGate only when it opens.
    // StopRule runs either way, so a punch that is still cooling down can be ended too. The shot
    // is called right here, which is why the rows can capture their locals by reference.
    if (p.FireGate(!keepFace)) {
        shot();
        p.FiredThroughGate();
    }
    p.StopRule();
}

bool CrackerGunRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // Punches 10, 20, 30 and so on bang. The test for at least 1 is needed because 0 % 10 is also
    // 0.
    const bool tenth = d.m_punchCount >= 1 && d.m_punchCount % 10 == 0;
    p.Sound(tenth ? "audio/cracker_bang.wav" : "audio/punch_miss.wav");
    const float side = p.FacingLeft() ? -6.0f : 6.0f;
    const Vec at = d.m_muzzlePos + Vec(side, 0);
    p.AimFrom(at);
    // A disguised avatar's gate still counts its shots; nothing is drawn.
    p.FireGate(true);
    // The row reads the timers itself instead of using the gate's answer, so that a disguised
    // avatar still reaches FiredThroughGate and keeps the same rhythm while its drawing is
    // skipped.
    if (d.m_animTime <= 0 && d.m_animAuxTime < 0.2f) {
        if (!p.Disguised()) {
            p.Emitter(543, at, p.angle, false);
            SetEmitterScale(p.Emitter(529, at, p.angle, true), d.m_scale);
            if (p.particles) {
                d.m_muzzleEmitterSlot =
                    p.particles->StartOwnedEmitter(530, d.m_muzzlePos, p.angle, false, d.GetOwnEmitterOwner());
                if (ParticleEmitter* muzzle = p.particles->GetEmitter(d.m_muzzleEmitterSlot)) {
                    muzzle->m_vars.m_offset = {side, 0};
                    muzzle->m_vars.m_targetPos = p.target;
                    muzzle->m_vars.m_scale = d.m_scale;
                }
            }
        }
        p.FiredThroughGate();
    }
    p.StopRule();
    return true;
}

bool GrowingBeamRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    const Vec at = d.m_pos + Vec(-4, -16);
    p.AimFrom(at);
    ShootThroughGate(p, [&] {
        // The beam grows by a tenth for each full 2000 of punch time, up to 1.9. A time of 5000
        // gives floor(2.5) = 2 and a scale of 1.2; the cap is reached at 18000.
        const float grown = std::min(1.9f, std::floor(static_cast<float>(d.m_punchTime) / 2000) * 0.1f + 1);
        SetEmitterScale(p.Emitter(537, at, p.angle, true), {grown, grown});
    });
    return true;
}

bool FireballRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/fireball.wav");
    // Effect 178 fires emitter 549 from 54 scaled pixels above the avatar's position, effect 184
    // fires 595 from 7.5 above the hand anchor. When seated on a tile both start from the seat
    // base but keep their own lift.
    const bool high = p.effect == 178;
    // The direction is the aim from the avatar's own base point toward the target.
    Vec base = high ? d.m_pos : d.m_handAnchor;
    if (d.m_isSeated && d.GetTileAtCenter())
        base = p.SeatBase();
    const float dir = p.AimAngle(base);
    const Vec at = base + Vec(16 * p.Sign() * d.m_scale.x, (high ? -54 : -7.5f) * d.m_scale.y);
    ShootThroughGate(p, [&] {
        SetEmitterScale(p.Emitter(high ? 549 : 595, at, dir, true), d.m_scale);
    });
    return true;
}

bool SlowPulseRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // This row runs its own countdown in place of FireGate, so it has to take the frame time off
    // itself.
    d.m_animTime -= d.m_frameDelta;
    Vec at = d.m_pos + d.m_renderOffset;
    if (d.m_isSeated && d.GetTileAtCenter())
        at = p.SeatBase() - Vec(6, 0);
    at.y -= 40 * d.m_scale.y;
    if (d.m_animTime <= 0 && d.m_animAuxTime < 0.2f) {
        p.Emitter(612, at, 0, false);
        // Adding 0.4 instead of setting it carries the overshoot on: a timer at -0.05 becomes
        // 0.35, so the average rate does not drift with the frame rate. Emitter 613 and the sound
        // below are outside the check and run on every call.
        d.m_animTime += 0.4f;
    }
    p.Emitter(613, at, 0, true);
    p.SoundAlways("audio/punch_miss.wav");
    return true;
}

bool HarpRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/harp.wav");
    // With shirt 10048 the shot leaves from the avatar's position, otherwise from the body anchor
    // worked out from the hand.
    const Vec base = p.Item(kSlotShirt) == 10048
                         ? d.m_pos
                         : ComputeBodyAnchor(d.m_handAnchor.x, d.m_handAnchor.y, d.m_scale, p.FacingLeft());
    const Vec at = base + d.m_renderOffset;
    ShootThroughGate(p, [&] {
        if (ParticleEmitter* emitter = AimedScaledEmitter(p, 630, at))
            emitter->m_vars.m_value = p.Sign();
    });
    return true;
}

bool TimedFireballRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/fireball.wav");
    const Vec at = p.SeatBase() + Vec(8 * p.Sign() * d.m_scale.x, -50 * d.m_scale.y);
    const uint32_t now = GetAvatarHost().GetNowTick();
    // The cool-down is held in ticks on the avatar and not in the animation timers: at least 600
    // must pass between shots. The target is jittered only when a shot is really fired.
    if (now >= d.m_lastTimedShotTick + 600) {
        d.m_lastTimedShotTick = now;
        p.Jitter(6);
        AimedScaledEmitter(p, 448, at);
    }
    p.StopRule();
    return true;
}

bool SideSprayRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    if (p.effect == 193)
        p.Sound("audio/fireball.wav");
    else
        PlayCustomOrItemSound(p, 11084);
    Vec at = p.SeatBase() + Vec(8 * p.Sign() * d.m_scale.x, -16 * d.m_scale.y);
    // Spreads the muzzle around the line to the target. With Sign() 1 and a target level to the
    // right, n is (1, 0), so x stays and y moves by -16 to 0. With a target straight below, n is
    // (0, 1), so only x moves, by up to 16 either way.
    const Vec n = UnitVector(p.target - at);
    at.x += PunchRandom(-16, 16) * -n.y;
    at.y += PunchRandom(-16, 0) * (p.Sign() * n.x);
    ShootThroughGate(p, [&] {
        AimedScaledEmitter(p, p.effect == 193 ? 683 : 827, at);
    });
    return true;
}

bool SheepGunRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.m_faceFrame = 17;
    p.Sound("audio/sheep_machine_gun2.wav");
    Vec base = d.m_handAnchor;
    const Tile* tile = d.m_isSeated ? d.GetTileAtCenter() : nullptr;
    if (tile)
        base = ComputeTileAnchoredPosition(p.rect, d.m_scale, p.FacingLeft(), true, tile->GetVisibleForeground(), 10, 8,
                                           2, 10);
    const Vec at = base + Vec(20 * p.Sign() * d.m_scale.x, -16 * d.m_scale.y);
    // The shifted target is stored back on the avatar too, so both hold the same point. This
    // happens for a disguised avatar as well, which only skips the emitters.
    p.target.y += PunchRandom(-12, 12);
    d.m_targetPos = p.target;
    if (!p.Disguised()) {
        p.Emitter(708, at, p.Sign(), false);
        SetEmitterScale(p.Emitter(709, at, p.Sign(), true), d.m_scale);
    }
    p.StopRule();
    return true;
}

// Shifts the target by up to 6 scaled pixels on each axis and keeps it.
void JitterTargetScaled(PunchContext& p)
{
    const float dx = PunchRandom(-6, 6) * p.d.m_scale.x;
    const float dy = PunchRandom(-6, 6) * p.d.m_scale.y;
    p.target += Vec(dx, dy);
    p.d.m_targetPos = p.target;
}

bool HandCannonRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/fireball.wav");
    const Vec at = d.m_handAnchor + Vec(24 * p.Sign() * d.m_scale.x, -20 * d.m_scale.y);
    if (!p.Disguised()) {
        // The muzzle flash takes the facing sign and no aim. The jitter must come between it and
        // the shot, since AimedScaledEmitter reads the target when it is called.
        SetEmitterScale(p.Emitter(728, at, p.Sign(), false), d.m_scale);
        JitterTargetScaled(p);
        AimedScaledEmitter(p, 727, at);
    }
    p.StopRule();
    return true;
}

bool CellShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    PlayCustomOrItemSound(p, 10886);
    const Vec at = p.SeatBase() + Vec(8 * p.Sign() * d.m_scale.x, -16 * d.m_scale.y);
    if (!p.Disguised()) {
        JitterTargetScaled(p);
        // The punch count is used directly as the column, in row 0, so each counted punch shows
        // the next cell.
        SetEmitterCells(AimedScaledEmitter(p, 747, at), d.m_punchCount, 0);
    }
    p.StopRule();
    return true;
}

bool DelayedTripleRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/fireball.wav");
    const Vec at = d.m_handAnchor + Vec(-3 * p.Sign() * d.m_scale.x, -19.5f * d.m_scale.y);
    if (!p.Disguised()) {
        for (int32_t i = 0; i < 3; ++i) {
            // The three shots leave the same point with delays of 0, 0.1 and 0.2, so one call
            // draws a short volley.
            if (ParticleEmitter* emitter = p.Emitter(755, at, p.AimAngle(at), true))
                emitter->m_vars.m_startDelay = 0.1f * static_cast<float>(i);
        }
        if (ParticleEmitter* flash = p.Emitter(757, at, p.Sign(), false))
            flash->m_vars.m_targetPos = at;
    }
    p.StopRule();
    return true;
}

bool BubbleRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.m_faceFrame = 0;
    // Only the timer is run down here. The shot itself does not wait for it, and the row calls
    // neither the gate nor the stop rule.
    d.m_animTime -= d.m_frameDelta;
    p.SoundAlways(PunchContext::ItemSound(10890));
    if (!p.Disguised()) {
        const Vec at = d.m_pos + Vec(22 * p.Sign() * d.m_scale.x, -21 * d.m_scale.y);
        SetEmitterCells(AimedScaledEmitter(p, 759, at), d.m_punchCount, 0);
    }
    return true;
}

bool ReturningShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    PlayCustomOrItemSound(p, 10914);
    const Vec at = p.SeatBase() + Vec(8 * p.Sign() * d.m_scale.x, -16 * d.m_scale.y);
    if (!p.Disguised()) {
        JitterTargetScaled(p);
        // The roles are swapped: the emitter sits at the jittered target and its target position
        // is the avatar's muzzle, so the effect runs back toward the avatar. The angle is still
        // the one from the muzzle outward.
        if (ParticleEmitter* emitter = p.Emitter(766, p.target, p.AimAngle(at), false)) {
            emitter->m_vars.m_targetPos = at;
            emitter->m_vars.m_scale = d.m_scale;
            emitter->m_vars.m_cell = {d.m_itemVariantIndex, 0};
        }
    }
    p.StopRule();
    return true;
}

bool ObjectOriginShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/fireball.wav");
    if (!p.Disguised()) {
        // A moving avatar uses its direction of travel, even against its facing. At a horizontal
        // speed of 0.05 or less the facing decides, so tiny drifts do not flip the effect.
        const float dir = std::fabs(d.m_velocity.x) > 0.05f ? (d.m_velocity.x > 0 ? 1.0f : -1.0f) : p.Sign();
        AvatarRenderObject* object = GetAvatarHost().GetRenderObject(10990);
        const Vec at = object ? object->GetPunchOrigin(&d) : Vec();
        if (p.particles) {
            // This is the same slot that CompanionBeamRow tests: while it holds anything but -1,
            // that row starts no beam.
            d.m_punchEmitterSlot = p.particles->StartOwnedEmitter(770, at, dir, false, d.GetOwnEmitterOwner());
            SetEmitterScale(p.particles->GetEmitter(d.m_punchEmitterSlot), d.m_scale);
        }
        AimedScaledEmitter(p, 768, at);
    }
    p.StopRule();
    return true;
}

bool SpinningCellShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    PlayCustomOrItemSound(p, 11052);
    Vec k = Vec(18 * p.Sign(), PunchRandom(-12, -7)) * d.m_scale;
    if (d.m_isSeated)
        k.y -= 10 * d.m_scale.y;
    const Vec at = d.m_pos + d.m_renderOffset + k;
    // The last argument keeps the current face, unlike the other rows that use this helper.
    ShootThroughGate(p, [&] {
        if (ParticleEmitter* emitter = AimedScaledEmitter(p, 797, at)) {
            emitter->m_vars.m_value = p.Sign();
            // Cycles through columns 3 to 6 of row 14: punch count 5 gives 1 + 3 = 4, and count 8
            // gives 0 + 3 = 3.
            emitter->m_vars.m_cell = {PositiveModulo(d.m_punchCount, 4) + 3, 14};
        }
    }, true);
    return true;
}

bool ItemSoundGateRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    // Played through the owner on every call, whether or not the gate then lets a shot out.
    p.owner.PlayActionSound(PunchContext::ItemSound(11250));
    const Vec at = p.SeatBase() + Vec(8 * p.Sign() * d.m_scale.x, -16 * d.m_scale.y);
    ShootThroughGate(p, [&] {
        AimedScaledEmitter(p, 907, at);
    });
    return true;
}

bool HandObjectShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotHand);
    Vec at = d.m_pos;
    // Only hand item 11316 asks its render object for the muzzle. If that object is not there, the
    // avatar's position is used.
    if (p.Item(kSlotHand) == 11316) {
        if (AvatarRenderObject* object = GetAvatarHost().GetRenderObject(11316))
            at = object->GetPunchOrigin(&d);
    }
    ShootThroughGate(p, [&] {
        if (ParticleEmitter* emitter = AimedScaledEmitter(p, 964, at))
            emitter->m_vars.m_value = p.FacingLeft() ? -1.0f : 1.0f;
        SetEmitterScale(p.Emitter(965, at, p.AimAngle(at), true), d.m_scale);
    });
    return true;
}

bool JitteredPunchEmitterRow(PunchContext& p)
{
    p.d.StartJitteredPunchEmitter(p, 799, p.target);
    return true;
}

// Effect 197: slaps through the gate while the punched tile can take six more hits before it breaks.
// The slap leaves from the hand point.
bool TileSlapRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    p.Sound("audio/slap.wav");
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* shown = items ? items->GetItem(p.tile.GetForegroundOrBackground()) : nullptr;
    // With a break count of 10, a tile at 3 hits passes, as 9 < 10, and one at 4 hits does not.
    // Without item data the answer is false and no slap is drawn.
    const bool holds = shown && p.tile.m_hits + 6 < shown->breakHits;
    // FireGate stands first on purpose: with the operands swapped, a tile that is nearly broken
    // would short-circuit the test and the gate would not run on that call.
    if (p.FireGate(true) && holds) {
        SetEmitterCells(p.Emitter(719, p.HandPoint(), 0, true), d.m_punchCount, 0);
        p.FiredThroughGate();
    }
    p.StopRule();
    return true;
}

bool SideStepBeamRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotHand);
    const Vec at = d.m_isSeated && d.GetTileAtCenter() ? p.SeatBase() : p.rect.GetCenter();
    if (p.particles) {
        EmitterHandle handle = MakeEmitterHandle(832);
        p.particles->StartEmitterForHandle(handle, d.GetOwnEmitterOwner());
        const Vec n = UnitVector(p.target - at);
        const float k = PunchRandom(-12, 12);
        // The side vector is perpendicular to the aim and is added to both ends, so the beam moves
        // sideways and stays parallel. With n at (1, 0) and k at 5, both ends move by (0, 5).
        const Vec side = Vec(-n.y, n.x) * k;
        const Vec target = p.target;
        const Vec scale = d.m_scale;
        p.particles->ApplyEmitterVars(handle, [=](ParticleEmitterVars& vars) {
            vars.m_pos = at + side;
            vars.m_targetPos = target + side;
            vars.m_scale = scale;
        });
    }
    p.StopRule();
    return true;
}

// ---- Rows that only play a worn item's sound ----

// Effects 111, 119, 126 and 127: the punch told by the options of the hand, hat, feet or hair item.
bool PunchPatternRow(PunchContext& p)
{
    // Hair is the starting value and so serves effect 127, which has no case of its own. An empty
    // slot or missing item data gives null, and then no pattern is fired.
    ClothingSlot slot = kSlotHair;
    switch (p.effect) {
    case 111: slot = kSlotHand; break;
    case 119: slot = kSlotHat; break;
    case 126: slot = kSlotFeet; break;
    default: break;
    }
    const ItemInfoManager* items = GetItemInfoManager();
    if (const ItemInfo* item = items ? items->GetItem(p.d.m_clothes[slot]) : nullptr)
        p.d.FirePunchPattern(item);
    return true;
}

// Effect 230 plays the back item's sound, effect 226 the hand item's. Nothing is drawn.
bool WornHandSoundRow(PunchContext& p)
{
    p.d.PlayWornItemSound(p.effect == 230 ? kSlotBack : kSlotHand);
    return true;
}

// Each id appears once, but they are not in ascending order, so a search must not rely on sorting.
// Shared rows branch on the effect id, and an id added to one of them falls into its last branch:
// a new LauncherRow id, for example, would behave like 233.
constexpr PunchRowEntry kEmitterPunchRows[] = {
    {80, CompanionBeamRow},
    {82, ArrowShotRow},
    {83, SplatShotRow}, {100, SplatShotRow},
    {87, TunicBurstRow},
    {88, FrontPointSlotShotRow},
    {91, ChestSlotShotRow},
    {95, BackSlotShotRow},
    {96, SwooshOrFlameRow},
    {112, RatatatRow},
    {113, IonicPulseRow},
    {129, SparkSprayRow},
    {139, BodyFeetShotRow}, {140, BodyFeetShotRow},
    {141, SuitShotRow}, {145, SuitShotRow},
    {147, TargetEmitterRow},
    {149, ClawSlashRow},
    {155, TwinCellShotRow},
    {169, OwnerCentreShotRow},
    {172, TripleSprayRow},
    {180, SlashEmitterRow}, {203, SlashEmitterRow},
    {191, TileAimedShotRow},
    {192, VariantArmShotRow}, {194, VariantArmShotRow},
    {209, AboveHeadShotRow},
    {210, LauncherRow}, {224, LauncherRow}, {233, LauncherRow},
    {216, HandSlashEmitterRow},
    {220, AnchoredItemShotRow},
    {221, ZodiacBladeRow},
    {173, CrackerGunRow},
    {174, GrowingBeamRow},
    {178, FireballRow}, {184, FireballRow},
    {186, SlowPulseRow},
    {188, HarpRow},
    {189, TimedFireballRow},
    {193, SideSprayRow}, {217, SideSprayRow},
    {195, SheepGunRow},
    {198, HandCannonRow},
    {200, CellShotRow},
    {201, DelayedTripleRow},
    {202, BubbleRow},
    {204, ReturningShotRow},
    {205, ObjectOriginShotRow},
    {211, SpinningCellShotRow},
    {228, ItemSoundGateRow},
    {234, HandObjectShotRow},
    {213, JitteredPunchEmitterRow},
    {197, TileSlapRow},
    {218, SideStepBeamRow},
    {111, PunchPatternRow}, {119, PunchPatternRow}, {126, PunchPatternRow}, {127, PunchPatternRow},
    {226, WornHandSoundRow}, {230, WornHandSoundRow},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const PunchRowEntry> GetEmitterPunchRows() { return kEmitterPunchRows; }
