// The built-in punch effects: sound and pose rows, bolts and beams, thrown and swung weapons, the
// shots from the owner's side, bows, flames and the music row. Each row function draws the ids listed
// beside it in the table at the end.
#include "avatar/PunchEffectRows.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "world/NoteSequencer.h"
#include "world/NoteSequencerSounds.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <array>
#include <cmath>

namespace {

using Vec = CL_Vec2<float>;

// Each axis is drawn on its own, so the offsets fill a square of side 2k, not a disc. The named
// locals keep the draw order fixed, x before y.
CL_Vec2<float> RandomOffset(float k)
{
    const float dx = PunchRandom(-k, k);
    const float dy = PunchRandom(-k, k);
    return {dx, dy};
}

// The point from which bolts leave the head: from the face item's eye line for some face items.
Vec HeadBoltPoint(const PunchContext& p, float rise)
{
    const AvatarRenderData& d = p.d;
    // The 6 pixels flip with the facing: 6 - 12 * 0 = 6 to the right, 6 - 12 * 1 = -6 to the left,
    // scaled with the body. The horizontal draw offset is mirrored by Sign, the vertical one is
    // not.
    return {(6 - 12 * p.Left()) * d.m_bodyScale.x + d.m_pos.x + p.Sign() * d.m_bodyDrawOffset.x,
            d.m_pos.y - rise * d.m_bodyScale.y + d.m_bodyDrawOffset.y};
}

// Measured from the avatar's box and not scaled. With `across` 8 the point lies 8 pixels to the
// side the avatar faces: +8 facing right, 8 - 16 = -8 facing left.
Vec ChestBoltPoint(const PunchContext& p, float across, float rise)
{
    const AvatarRenderData& d = p.d;
    return {p.CentreX() + across - 2 * across * p.Left() + p.Sign() * d.m_bodyDrawOffset.x,
            p.rect.bottom - rise + d.m_bodyDrawOffset.y};
}

// ---- Rows that only play a sound or set the pose ----

bool PunchMissRow(PunchContext& p)
{
    p.Sound("audio/punch_miss.wav");
    return true;
}

// The pet's own punch: it follows more slowly while it strikes.
bool PetPunchRow(PunchContext& p)
{
    p.owner.m_pet.SetFollowSpeed(kPetPunchFollowSpeed);
    return PunchMissRow(p);
}

// Draws nothing itself. AimFrom must precede FrontArmRule, which reads the angle it stores; origin
// and reach stay in the context for whoever called the row.
bool SquirtSlashPoseRow(PunchContext& p)
{
    p.Sound("audio/squirt.wav");
    p.AimFrom(p.HandPoint());
    p.FrontArmRule();
    return true;
}

bool FlameGoRestartRow(PunchContext& p)
{
    // With the timer at zero the next FireGate call brings it to zero or below, so time left from
    // an earlier shot does not hold back a continuous-fire effect.
    p.d.m_animTime = 0;
    p.Sound("audio/flame_go.wav");
    return true;
}

bool RoarRow(PunchContext& p)
{
    p.d.m_animTime = 0;
    p.Sound("audio/droar.wav");
    return true;
}

bool BlorbRow(PunchContext& p)
{
    p.Sound("audio/blorb.wav");
    p.d.m_animTime = 0;
    return true;
}

bool SoundOnlyRow(PunchContext& p)
{
    switch (p.effect) {
    case 40: p.Sound("audio/laser.wav"); break;
    case 79:
    case 102: p.Sound("audio/spray.wav"); break;
    case 150: p.Sound("audio/lightning.wav"); break;
    case 179: p.Sound("audio/squirt.wav"); break;
    // Reached by 39, 143 and 190 through the table.
    default: p.Sound("audio/flame_go.wav"); break;
    }
    return true;
}

// An item without a sound name gives an empty string, and then only a custom punch sound is heard.
bool HandItemSoundRow(PunchContext& p)
{
    p.Sound(PunchContext::ItemSound(p.Item(kSlotHand)));
    return true;
}

// SoundAlways keeps the owner's custom punch sound from replacing the arrow sound.
bool ArrowAlwaysRow(PunchContext& p)
{
    p.SoundAlways("audio/arrow_thwip.wav");
    return true;
}

bool RestartOnlyRow(PunchContext& p)
{
    p.d.m_animTime = 0;
    return true;
}

// This row and MusicRow are the two here that answer false; the other rows of this file return
// true on every path, also when a disguise keeps them from drawing.
bool EndsPunchRow(PunchContext&) { return false; }

// The punch plays the held instrument for the players around.
bool InstrumentPunchRow(PunchContext& p)
{
    p.d.m_animTime = 0;
    GetAvatarHost().NoteInstrumentMusic(p.rect.GetCenter(), p.Item(kSlotHand));
    return true;
}

bool RaisedArmsRow(PunchContext& p)
{
    p.Sound(p.effect == 47 ? "audio/obelisk.wav" : "audio/blorb.wav");
    // The aim is taken from the hand's side at the bottom of the box and serves only origin, angle
    // and reach. The arm angles below are fixed and ignore it.
    p.AimFrom({p.CentreX() - 7 + 14 * p.Left(), p.rect.bottom});
    p.d.m_backArmAngle = 270;
    p.d.m_frontArmAngle = p.effect == 148 ? 270 : 145;
    p.d.m_animTime = 0;
    return true;
}

// The arm here does not follow FrontArmRule. Facing right it takes the raw aim, which may be
// negative. Facing left it is mirrored and brought to zero or above: aim -90 gives -90 and then
// 270, aim 180 gives -360 and then 0.
bool SprayAimRow(PunchContext& p)
{
    p.Sound("audio/spray.wav");
    p.AimFrom(p.HandPoint());
    float arm = p.angle;
    if (p.FacingLeft()) {
        arm = -p.angle - 180;
        while (arm < 0)
            arm += 360;
    }
    p.d.m_frontArmAngle = arm;
    return true;
}

// The aim starts at the bottom of the box, 14 pixels below the usual hand point, so the front
// arm's angle differs from that of the hand-point rows for the same target. The back arm is reset
// so that an earlier two-armed pose does not remain.
bool BlorbFrontArmRow(PunchContext& p)
{
    p.Sound("audio/blorb.wav");
    p.AimFrom({p.CentreX() - 7 + 14 * p.Left(), p.rect.bottom});
    p.FrontArmRule();
    p.d.m_backArmAngle = 0;
    p.d.m_animTime = 0;
    return true;
}

// The sound and aim of BladeRow without its muzzle step or effects.
bool SlashPoseRow(PunchContext& p)
{
    p.Sound(p.Item(kSlotHand) == 3108 ? "audio/ch_slash.wav" : "audio/slash.wav");
    p.AimFrom(p.HandPoint());
    p.FrontArmRule();
    return true;
}

bool BothArmsPoseRow(PunchContext& p)
{
    p.AimFrom(p.HandPoint());
    p.ArmRule();
    return true;
}

// Unlike BothArmsPoseRow only the front arm follows the aim; clearing the back arm removes the
// angle an earlier punch may have left there.
bool FrontArmPoseRow(PunchContext& p)
{
    p.AimFrom(p.HandPoint());
    p.FrontArmRule();
    p.d.m_backArmAngle = 0;
    return true;
}

bool CoinRow(PunchContext& p)
{
    // Called before this row aims, so FireCoinShot receives origin, angle and reach as they were
    // on entry. The aim and the muzzle step after it set the pose and the final origin.
    p.d.FireCoinShot(p);
    p.AimFrom(p.HandPoint());
    p.MuzzleStep(16, 4);
    return true;
}

// ---- Bolt and beam rows ----

bool HeadLaserRow(PunchContext& p)
{
    p.Sound("audio/laser.wav");
    // Face item 8354 moves the start from the chest to the head, 38 scaled pixels above the
    // avatar's position, and swaps beam 10 for 298. Both cases share the flash 11.
    const bool eyes = p.Item(kSlotFace) == 8354;
    p.AimFrom(eyes ? HeadBoltPoint(p, 38) : ChestBoltPoint(p, 8, 26));
    // Tested after the sound and the aim, so a disguised avatar is still heard and has its origin
    // set, but shows no effect. Most rows below keep this order.
    if (p.Disguised())
        return true;
    p.Legacy(11, p.origin, 0, 1.0f);
    p.LegacyAimed(eyes ? 298 : 10);
    return true;
}

bool HeartRow(PunchContext& p)
{
    p.Sound("audio/heart.wav");
    p.AimFrom(p.HandPoint());
    p.ArmRule();
    // ArmRule has just turned both arms; effect 66 lowers the back one again, so this has to come
    // second.
    if (p.effect == 66)
        p.d.m_backArmAngle = 0;
    if (p.Disguised())
        return true;
    // For this effect the two float slots carry the target's coordinates instead of angle and
    // reach. The same form returns with 339, 164 and 84, so LegacyAimed cannot stand in for these
    // calls.
    if (p.effect == 66)
        p.Legacy(166, {p.origin.x, p.origin.y - 8}, p.target.x, p.target.y);
    else
        p.LegacyAimed(p.Item(kSlotHand) == 1464 ? 60 : 12);
    return true;
}

bool ShotgunRow(PunchContext& p)
{
    p.Sound("audio/shotgun.wav");
    p.AimFrom(p.HandPoint());
    p.MuzzleStep(18, 2);
    // MuzzleStep moves the origin but leaves reach as measured from the hand. It is taken again
    // here so the shots end at the target and not beyond it; the angle stays that of the hand.
    p.reach = p.Reach(p.origin);
    if (p.Disguised())
        return true;
    // Five pellets, each shifted by up to 4 pixels per axis, turned by up to 15 degrees and
    // lengthened or shortened by up to 10. The single effect 16 after the loop uses the exact
    // muzzle values.
    for (int32_t i = 0; i < 5; ++i) {
        const Vec at = p.origin + RandomOffset(4);
        const float a = p.angle + PunchRandom(-15, 15);
        p.Legacy(30, at, a, p.reach + PunchRandom(-10, 10));
    }
    p.LegacyAimed(16);
    return true;
}

bool IsBoltHandItem(uint16_t hand) { return hand == 6350 || hand == 6382 || hand == 9698; }

// First match wins: the custom sound, then effect 69, the hand item, chest item 6368 and last the
// laser. An item whose record names no sound falls through to the next choice. As the custom sound
// is settled here, the caller plays the result with SoundAlways.
std::string BoltSound(const PunchContext& p)
{
    if (p.HasCustomSound())
        return p.owner.m_weaponSounds[0];
    if (p.effect == 69)
        return "audio/forcefield.wav";
    const uint16_t hand = p.Item(kSlotHand);
    if (IsBoltHandItem(hand)) {
        const std::string sound = PunchContext::ItemSound(hand);
        if (!sound.empty())
            return sound;
    }
    if (p.Item(kSlotChest) == 6368) {
        const std::string sound = PunchContext::ItemSound(6368);
        if (!sound.empty())
            return sound;
    }
    return "audio/laser.wav";
}

// The muzzle of hand item 9698 at the end of the turned front arm.
Vec BoltHandItemMuzzle(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    const float sx = d.m_scale.x;
    const float sy = d.m_scale.y;
    Vec base(d.m_pos.x - 7 * sx + 14 * sx * p.Left(), d.m_pos.y - 13 * sy);
    if (d.m_isSeated) {
        // The seat point replaces the scaled standing hand position, and facing right it shifts 12
        // pixels left. The body's draw offset is added further down for the standing case alone.
        base = d.GetSeatPosition() - Vec(0, 15);
        if (!p.FacingLeft())
            base.x -= 12;
    }
    // Needs the angle FrontArmRule stored. Sign undoes the mirroring, and (-sin, cos) of the arm
    // angle is then the aim direction again: aim 0 stored 270, -sin 270 is 1, so the muzzle lies
    // 12 scaled pixels to the right.
    const float radians = p.Sign() * d.m_frontArmAngle * kAvatarDegreesToRadians;
    const float dy = 12 * sy;
    Vec muzzle(base.x - std::sin(radians) * dy, base.y + std::cos(radians) * dy);
    if (!d.m_isSeated)
        muzzle += d.m_bodyDrawOffset;
    return muzzle;
}

bool BoltRow(PunchContext& p)
{
    p.SoundAlways(BoltSound(p));
    p.AimFrom(p.HandPoint());
    p.MuzzleStep(16, 4);
    p.reach = p.Reach(p.origin);
    if (p.Disguised())
        return true;
    const uint16_t hand = p.Item(kSlotHand);
    if (p.effect == 69) {
        p.LegacyAimed(192, p.owner.m_netID);
        p.Legacy(11, p.origin, 0, 1.0f);
    } else if (p.Item(kSlotChest) == 6368) {
        // The chest item is tested before the hand item here, while BoltSound asks the hand first.
        // Wearing both therefore pairs the chest's bolt with the hand item's sound, if that has
        // one.
        p.d.FireChestBolt(p, p.rect);
    } else if (IsBoltHandItem(hand)) {
        const bool own = GetAvatarHost().IsLocalAvatar(&p.owner);
        const bool gun9698 = hand == 9698;
        // Has to follow MuzzleStep, whose front arm angle the muzzle point is built from. Aiming
        // again gives angle and reach from that point, replacing those taken at the hand.
        if (gun9698)
            p.AimFrom(BoltHandItemMuzzle(p));
        // The local player's avatar gets the item's own bolt and flash, 380 and 381 for item 9698
        // and 251 and 252 for the other two. Other players' avatars show the plain 10 and 11.
        p.LegacyAimed(own ? (gun9698 ? 380 : 251) : 10);
        p.Legacy(own ? (gun9698 ? 381 : 252) : 11, p.origin, gun9698 ? p.angle : 0, 1.0f);
        if (gun9698) {
            // The toggle turns this effect by 0 and 45 degrees on alternate shots. It lives in the
            // avatar's data because the context lasts for one call, and it does not advance while
            // the avatar is disguised.
            p.Legacy(379, p.origin, p.d.m_spreadToggle ? 45.0f : 0.0f, 1.0f);
            p.d.m_spreadToggle = p.d.m_spreadToggle ? 0 : 1;
        }
    } else {
        p.LegacyAimed(10);
        p.Legacy(11, p.origin, 0, 1.0f);
    }
    return true;
}

bool JitteredLaserRow(PunchContext& p)
{
    p.Sound("audio/laser.wav");
    const Vec from = p.effect == 10 ? ChestBoltPoint(p, 8, 26) : Vec(p.CentreX(), p.rect.bottom - 26);
    // The jitter comes before AimFrom so that angle and reach match the moved target. The moved
    // point is also stored on the avatar, which keeps the same spot after this call.
    p.Jitter(6);
    p.d.m_targetPos = p.target;
    p.AimFrom(from);
    if (p.Disguised())
        return true;
    p.LegacyAimed(52);
    p.BurstAtTarget();
    return true;
}

bool PistolRow(PunchContext& p)
{
    p.Sound("audio/gunshot.wav");
    const AvatarRenderData& d = p.d;
    const float bx = d.m_bodyScale.x;
    const float by = d.m_bodyScale.y;
    const uint16_t hand = p.Item(kSlotHand);
    // The hand point of HandPoint with its 7 and 14 pixels scaled by the body: right of the centre
    // facing left, left of it facing right.
    Vec o(p.FacingLeft() ? p.CentreX() + 7 * bx : p.CentreX() - 7 * bx, p.rect.bottom - 14 * by);
    if (hand == 8056) {
        // Item 8056 is held differently when seated: the start rises 8 scaled pixels and moves
        // right for both facings. Standing it rises 2 and moves one away from the facing side.
        if (d.m_isSeated) {
            o.y -= 8 * by;
            o.x += p.FacingLeft() ? 2 * bx : bx;
        } else {
            o.y -= 2 * by;
            o.x += p.FacingLeft() ? bx : -bx;
        }
    }
    p.AimFrom(o);
    p.MuzzleStep(18, 2);
    p.reach = p.Reach(p.origin);
    // Added after reach was measured, so the drawing offset shifts where the shot starts without
    // changing its length.
    p.origin += d.m_renderOffset;
    if (hand == 6058)
        p.reach -= 12;
    if (p.Disguised())
        return true;

    int32_t effect = 0;
    if (p.effect == 117) {
        const uint16_t back = p.Item(kSlotBack);
        // Back items win over hat 2510. With none of them the effect stays 0 and no extra shot is
        // drawn, leaving effect 117 with its flash.
        effect = back == 1746 ? 277 : back == 1960 ? 278 : back == 2758 ? 279 : p.Item(kSlotHat) == 2510 ? 368 : 0;
    } else if (p.effect == 62) {
        effect = 160;
    } else if (p.effect == 63) {
        effect = 161;
    }
    if (effect != 0)
        p.LegacyAimed(effect);
    if (p.effect == 9) {
        p.LegacyAimed(30);
        // Item 6058 is a pair: the back arm copies the front one and a second shot leaves from the
        // other side of the body, +9 facing right and -9 facing left. The 18 and 2 repeat the
        // muzzle step by hand, since MuzzleMove would move the shared origin. Both shots use the
        // reach shortened by 12 above.
        if (hand == 6058) {
            p.d.m_backArmAngle = p.d.m_frontArmAngle;
            Vec second = Vec(p.CentreX() + 9 - 18 * p.Left(), p.rect.bottom - 14);
            second = MoveAlongAngle(second, p.angle, 18);
            second = MoveAlongAngle(second, p.FacingLeft() ? p.angle + 90 : p.angle - 90, 2);
            second += d.m_renderOffset;
            p.Legacy(30, second, p.angle, p.reach);
            p.Legacy(16, second, p.angle, p.reach);
        }
    }
    p.LegacyAimed(16);
    return true;
}

bool HissRow(PunchContext& p)
{
    switch (p.effect) {
    case 13:
    case 138: p.Sound("audio/obelisk.wav"); break;
    case 42: p.Sound("audio/flame_go.wav"); break;
    default: p.Sound("audio/lil_hiss.wav"); break;
    }
    p.Jitter(6);
    p.AimFrom({p.CentreX(), p.rect.bottom - 26});
    // Effect 165 ends here on purpose of its id alone: sound, jittered target and aim, with
    // nothing drawn.
    if (p.effect == 165 || p.Disguised())
        return true;
    if (p.effect == 138) {
        // The shot leaves from the pet's point, so the origin is replaced; the target already
        // carries the jitter and is not moved a second time.
        p.AimFrom(PunchPetPoint(p));
        p.Legacy(339, p.origin, p.target.x, p.target.y);
        for (int32_t i = 0; i < 5; ++i) {
            const Vec at = p.target + RandomOffset(4);
            p.Legacy(62, at, PunchRandom(0, 360), 1.0f);
        }
        return true;
    }
    if (p.effect == 65) {
        p.Legacy(164, p.origin, p.target.x, p.target.y);
        p.Legacy(165, p.origin + RandomOffset(3), 0, 0);
        return true;
    }
    // Only 13 and 42 get this far, since 165, 138 and 65 have returned. Each pairs its beam with
    // five matching effects around the target.
    p.LegacyAimed(p.effect == 42 ? 129 : 61);
    for (int32_t i = 0; i < 5; ++i) {
        const Vec at = p.target + RandomOffset(4);
        p.Legacy(p.effect == 42 ? 31 : 62, at, PunchRandom(0, 360), 1.0f);
    }
    return true;
}

bool MissileLauncherRow(PunchContext& p)
{
    p.Sound("audio/mlaunch.wav");
    const AvatarRenderData& d = p.d;
    Vec o(p.CentreX() + p.Sign() * (d.m_bodyDrawOffset.x + 8), p.rect.bottom - 30 + d.m_bodyDrawOffset.y);
    if (p.Disguised())
        return true;
    // The start began 8 pixels ahead of the centre, so this puts the first missile 10 behind it.
    // Effect 20 then moves 26 forward and fires a second one 16 ahead. The origin ends at the last
    // launch point; angle and reach are not set by this row.
    o.x -= 18 * p.Sign();
    p.Legacy(84, o, p.target.x, p.target.y);
    p.Legacy(85, o, 0, 1.0f);
    if (p.effect == 20) {
        o.x += 26 * p.Sign();
        p.Legacy(84, o, p.target.x, p.target.y);
        p.Legacy(85, o, 0, 1.0f);
    }
    p.origin = o;
    return true;
}

bool ObeliskBothArmsRow(PunchContext& p)
{
    p.Sound("audio/obelisk.wav");
    p.AimFrom(p.HandPoint());
    p.ArmRule();
    if (!p.Disguised())
        p.LegacyAimed(105);
    return true;
}

bool BladeRow(PunchContext& p)
{
    const uint16_t hand = p.Item(kSlotHand);
    p.Sound(hand == 3108 ? "audio/ch_slash.wav" : "audio/slash.wav");
    p.AimFrom(p.HandPoint());
    p.MuzzleStep(16, 4);
    if (p.Disguised())
        return true;
    if (p.effect == 43) {
        p.LegacyAimed(131);
        // Scatter spreads its ten effects between a quarter of reach and the full reach. That
        // reach was measured from the hand, as this row does not take it again after the muzzle
        // step.
        p.Scatter(10, 31);
        return true;
    }
    if (p.effect == 136) {
        p.Legacy(333, p.target + RandomOffset(1), PunchRandom(0, 360), 16);
        return true;
    }
    // Hand item 6312 overrides the effect id; otherwise 29 draws 109 and 30 draws 110.
    const int32_t n = hand == 6312 ? 246 : p.effect == 29 ? 109 : 110;
    // These two items add a second, randomly shifted and turned slash before the exact one.
    // Whole-number draws held in named locals keep the order x, y, angle.
    if (hand == 3162 || hand == 3588) {
        const auto dx = static_cast<float>(RandomRangeInt(-10, 10));
        const auto dy = static_cast<float>(RandomRangeInt(-10, 10));
        const auto da = static_cast<float>(RandomRangeInt(-45, 45));
        p.Legacy(n, p.origin + Vec(dx, dy), p.angle + da, p.reach);
    }
    p.LegacyAimed(n);
    return true;
}

bool ArrowRow(PunchContext& p)
{
    p.Sound("audio/arrow_thwip.wav");
    // Effect 54 holds a fixed pose whatever the aim, 44 turns the front arm after aiming, and 55
    // leaves the arms as they were.
    if (p.effect == 54) {
        p.d.m_backArmAngle = 180;
        p.d.m_frontArmAngle = 250;
    }
    p.AimFrom(p.HandPoint());
    if (p.effect == 44)
        p.FrontArmRule();
    if (p.Disguised())
        return true;
    switch (p.effect) {
    case 44:
        p.LegacyAimed(133);
        p.LegacyAimed(134);
        break;
    case 54: p.LegacyAimed(145); break;
    default: p.LegacyAimed(146); break;
    }
    return true;
}

bool ObeliskHandRow(PunchContext& p)
{
    p.Sound("audio/obelisk.wav");
    p.AimFrom(p.HandPoint());
    if (!p.Disguised())
        p.LegacyAimed(154);
    return true;
}

bool HatLaserRow(PunchContext& p)
{
    p.Sound("audio/laser.wav");
    const Vec from = ChestBoltPoint(p, 16, 44);
    p.Jitter(6);
    p.AimFrom(from);
    if (p.Disguised())
        return true;
    const uint16_t hat = p.Item(kSlotHat);
    if (hat == 4748) {
        // Each call aims from the origin the one before it left. The first beam starts 10 pixels
        // below the chest point, the second at that height and 16 pixels back from the facing
        // side.
        p.AimFrom(p.origin + Vec(0, 10));
        p.LegacyAimed(122);
        p.AimFrom(p.origin + Vec(-16 * p.Sign(), 0));
        p.LegacyAimed(122);
    } else if (hat == 4750) {
        // Drops the target to the bottom edge of the punched tile's row: a centre at y = 48 gives
        // floor(1.5) * 32 + 32 = 64. The aim is then taken again because the target moved, and the
        // burst below lands on the new point as well.
        p.target.y = std::floor(p.tile.GetCenterPos().y / 32) * 32 + 32;
        p.AimFrom(p.origin);
        p.Legacy(229, p.target, p.angle, p.reach);
    } else {
        p.LegacyAimed(52);
    }
    p.BurstAtTarget();
    return true;
}

bool HeadBeamRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    const Vec from(p.Sign() * d.m_bodyDrawOffset.x + 6 * d.m_bodyScale.x + d.m_pos.x - 12 * p.Left(),
                   d.m_pos.y - 24 * d.m_bodyScale.y + d.m_bodyDrawOffset.y);
    // The start point does not depend on the target, so it may be worked out before the jitter;
    // the aim may not.
    p.Jitter(6);
    p.AimFrom(from);
    if (!p.Disguised())
        p.LegacyAimed(290);
    return true;
}

bool FaceBeamRow(PunchContext& p)
{
    p.Sound("audio/laser.wav");
    // Tested before aiming, so a disguised avatar keeps the origin, angle and reach it came with.
    if (p.Disguised())
        return true;
    p.AimFrom(HeadBoltPoint(p, 24));
    struct FaceBeam {
        uint16_t face;
        int32_t flash;
        int32_t beam;
    };
    // Each face item has its own flash and beam. The face ids differ, so the loop draws one pair
    // at most, and a face item outside the list draws nothing after the sound.
    constexpr std::array<FaceBeam, 4> beams{{{8816, 314, 310}, {8822, 315, 311}, {8820, 316, 312}, {8818, 317, 313}}};
    for (const FaceBeam& beam : beams) {
        if (beam.face != p.Item(kSlotFace))
            continue;
        p.Legacy(beam.flash, p.origin, 0, 1.0f);
        p.LegacyAimed(beam.beam);
    }
    return true;
}

bool NetArrowRow(PunchContext& p)
{
    p.Sound("audio/arrow_thwip.wav");
    p.AimFrom({p.d.m_pos.x - 7 + 14 * p.Left(), p.d.m_pos.y - 14});
    p.FrontArmRule();
    // Drawn without a disguise test, and with the owner's net id as the effect's parameter.
    p.LegacyAimed(329, p.owner.m_netID);
    return true;
}

bool SeatFlameRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    // The render offset is added to the avatar's own position but not to a seat point. A seated
    // avatar with no tile at its centre counts as standing.
    const Vec base = d.m_isSeated && d.GetTileAtCenter() ? p.SeatBase() : d.m_pos + d.m_renderOffset;
    p.AimFrom(base + Vec(0, -16 * d.m_scale.y));
    p.SoundAlways("audio/flame_go.wav");
    p.LegacyAimed(p.FacingLeft() ? 345 : 346);
    return true;
}

// Works from the target alone: origin, angle and reach are neither read nor set.
bool SlashAtTargetRow(PunchContext& p)
{
    p.Legacy(110, p.target + RandomOffset(8), PunchRandom(0, 360), 16);
    p.SoundAlways("audio/slash.wav");
    return true;
}

// ---- Thrown and swung weapons ----

std::string ThrownWeaponSound(const PunchContext& p)
{
    if (p.HasCustomSound())
        return p.owner.m_weaponSounds[0];
    if (p.effect == 104) {
        const std::string item = PunchContext::ItemSound(7586);
        return !item.empty() ? item : "audio/buster.wav";
    }
    if (p.effect == 46)
        return "audio/obelisk.wav";
    switch (p.Item(kSlotHand)) {
    case 4170: return "audio/ch_slash.wav";
    case 6026: return "audio/cracker_bang.wav";
    case 8942: return "audio/slash.wav";
    default: return "audio/arrow_thwip.wav";
    }
}

// Legacy effect by the thrown weapon's effect id, for the ids whose effect does not depend on more.
struct ThrownLegacy {
    uint16_t effect;
    int32_t legacy;
};
constexpr std::array<ThrownLegacy, 7> kThrownLegacyEffects{{
    {15, 64},
    {35, 121},
    {37, 123},
    {46, 138},
    {71, 209},
    {81, 241},
    {105, 266},
}};

// The `aimed` emitters start at the origin and receive the target. The others only get the
// direction and start further along the aim, `far` 40 pixels out and the `near` ones 24, so the
// origin, angle and target must be final before the call.
void FireEmitterFan(PunchContext& p, std::initializer_list<int32_t> aimed, int32_t far,
                    std::initializer_list<int32_t> near)
{
    for (const int32_t type : aimed)
        p.Emitter(type, p.origin, p.angle, true);
    p.Emitter(far, MoveAlongAngle(p.origin, p.angle, 40), p.angle, false);
    for (const int32_t type : near)
        p.Emitter(type, MoveAlongAngle(p.origin, p.angle, 24), p.angle, false);
}

bool ThrownWeaponRow(PunchContext& p)
{
    p.SoundAlways(ThrownWeaponSound(p));
    // Repeats the conditions under which ThrownWeaponSound chose by hand item, so the second sound
    // joins the first only when item 6026 really picked it.
    if (!p.HasCustomSound() && p.effect != 104 && p.effect != 46 && p.Item(kSlotHand) == 6026)
        p.SoundAlways("audio/swoosh.wav");
    const AvatarRenderData& d = p.d;
    const float width = p.rect.right - p.rect.left;
    // The hand point measured from the left edge and scaled from there. With a box 20 wide at
    // scale 1 it lies 3 pixels in facing right and 14 + 10 - 7 = 17 facing left.
    p.AimFrom(Vec((14 * p.Left() + width * 0.5f - 7) * d.m_scale.x + p.rect.left, p.rect.bottom - 14 * d.m_scale.y) +
              d.m_bodyDrawOffset);
    if (p.Disguised())
        return true;
    // An id found in this list is finished here; the switch below handles those whose effect
    // depends on the held item, the state flags or emitters.
    for (const ThrownLegacy& row : kThrownLegacyEffects) {
        if (row.effect == p.effect) {
            p.LegacyAimed(row.legacy);
            return true;
        }
    }
    const uint16_t hand = p.Item(kSlotHand);
    switch (p.effect) {
    case 53:
        if (hand == 4278)
            p.LegacyAimed(207, p.owner.m_netID);
        else
            p.LegacyAimed(hand == 2888 ? 144 : hand == 4126 ? 200 : hand == 4170 ? 203 : 147);
        break;
    case 60:
        if (hand == 9734)
            p.d.FireOffsetShot(p, p.target, {-8, -16}, 393, 13, 6);
        else
            p.LegacyAimed(hand == 9194 ? 344 : hand == 4506 ? 218 : 158);
        break;
    case 76:
        p.LegacyAimed(226, p.owner.m_netID);
        if (hand == 6026)
            p.Scatter(10, 31);
        break;
    case 101: p.Emitter(148, p.origin, p.angle, true); break;
    case 130: p.Emitter(267, p.origin, p.angle, true); break;
    case 103: FireEmitterFan(p, {155}, 157, {158, 159}); break;
    case 104: FireEmitterFan(p, {166, 165}, 169, {170, 171}); break;
    case 110: {
        const uint32_t flags = d.m_stateFlags;
        const bool any = (flags & 0x800000) != 0 || (flags & 0x1000000) != 0 || (flags & 0x400000) != 0;
        // With none of the three flags set no emitter starts. When several are set, 0x800000 wins
        // over 0x1000000, and that over 0x400000.
        if (!any)
            break;
        ParticleColor color = (flags & 0x800000) != 0    ? ParticleColor{88, 255, 255}
                              : (flags & 0x1000000) != 0 ? ParticleColor{64, 255, 126}
                                                         : ParticleColor{255, 245, 24};
        if (ParticleEmitter* emitter = p.Emitter(187, p.origin, 0, true))
            emitter->m_vars.m_color = {color.r / 255, color.g / 255, color.b / 255};
        break;
    }
    // Like 152 below, this id draws for a single hand item; holding anything else it has only
    // played its sound and aimed.
    case 146:
        if (hand == 9342)
            p.LegacyAimed(362);
        break;
    case 152:
        if (hand == 9606)
            p.Emitter(524, p.origin, p.angle, true);
        break;
    case 153:
        p.Emitter(370, p.origin, p.angle, true);
        p.Scatter(10, 383);
        break;
    default: break;
    }
    return true;
}

// ---- Shots from the owner's pet ----

std::string SideShotSound(const PunchContext& p)
{
    if (p.HasCustomSound())
        return p.owner.m_weaponSounds[0];
    switch (p.effect) {
    case 61: return "audio/swoosh.wav";
    case 70: return "audio/slash.wav";
    case 99: return "audio/arrow_thwip.wav";
    case 121: return "audio/jelly_squelch.wav";
    default: return p.Item(kSlotHand) == 9714 ? "audio/slash.wav" : "audio/laser.wav";
    }
}

bool SideShotRow(PunchContext& p)
{
    p.SoundAlways(SideShotSound(p));
    const AvatarRenderData& d = p.d;
    // The avatar's pet fires these shots (but for 99), turning toward the target; without a pet they
    // leave from the owner's centre.
    PetRenderData& pet = p.owner.m_pet;
    Vec from = p.OwnerCentre();
    if (pet.m_itemId != 0 && p.effect != 99) {
        // Read before the pet is turned, so the sideways shift for item 10996 follows the facing
        // the pet has now: 12 pixels behind it and 12 up. With other items the shot starts 8
        // pixels below the pet's point.
        from = pet.GetAnimatedPos();
        if (p.Item(kSlotHand) == 10996)
            from += Vec(pet.m_facingLeft ? 12.0f : -12.0f, -12.0f);
        else
            from.y += 8;
    }
    TurnPunchPetToTarget(p);
    // Effect 121 replaces the pet's point with the owner's own: the centre of the tile sat on less
    // its seat offset, or else a point 16 scaled pixels above the drawn position.
    if (p.effect == 121) {
        const Tile* under = d.m_isSeated ? d.GetTileAtCenter() : nullptr;
        from = under ? under->GetCenterPos() - d.GetSeatOffset(under->GetVisibleForeground())
                     : Vec(d.m_pos.x + d.m_renderOffset.x, d.m_pos.y + d.m_renderOffset.y - 16 * d.m_scale.y);
    }
    // Skipping the jitter takes both items, while either one alone already suppresses the shot of
    // effect 12 below.
    const bool quietPair = p.Item(kSlotFace) == 7748 && p.Item(kSlotHand) == 9654;
    if (!quietPair)
        p.Jitter(6);
    p.AimFrom(from);
    if (p.Disguised())
        return true;
    const uint16_t hand = p.Item(kSlotHand);
    switch (p.effect) {
    case 12:
        if (hand == 4294) {
            p.LegacyAimed(52);
            p.BurstAtTarget();
        } else if (p.Item(kSlotFace) != 7748 && hand != 9654) {
            p.LegacyAimed(10);
            p.Legacy(11, p.origin, 0, 1.0f);
        }
        break;
    case 14: p.LegacyAimed(63); break;
    case 25: p.LegacyAimed(103); break;
    case 61: p.LegacyAimed(159); break;
    case 70: p.LegacyAimed(hand == 4252 ? 109 : 110); break;
    case 99: p.Emitter(147, p.origin, p.angle, true); break;
    case 121: p.Emitter(226, p.origin, p.angle, true); break;
    // Effect 31 ends here: it plays its sound, turns the pet and aims, but draws nothing.
    default: break;
    }
    return true;
}

// The first matching item decides, so feet item 6338 hides a worn hat's sound even when its
// cooldown refuses. An empty result is silence and does not fall back to the peep; a blocked hat
// 10232 relies on that.
std::string CompanionCallSound(PunchContext& p)
{
    const uint16_t feet = p.Item(kSlotFeet);
    const uint16_t hat = p.Item(kSlotHat);
    if (feet == 6338) {
        if (!p.owner.CheckEffectCooldown())
            return {};
        return RandomInt(2) != 0 ? "audio/notes/spooky_20.wav" : "audio/notes/spooky_22.wav";
    }
    if (hat == 3736)
        return "audio/hiss3.wav";
    if (feet == 7146)
        return PunchContext::ItemSound(7146);
    if (hat == 10232)
        return p.hatBlocked ? std::string() : PunchContext::ItemSound(10232);
    if (feet == 7976)
        return PunchContext::ItemSound(7976);
    if (p.Item(kSlotBack) == 10438)
        return PunchContext::ItemSound(10438);
    return "audio/peep.wav";
}

bool CompanionCallRow(PunchContext& p)
{
    if (p.HasCustomSound()) {
        p.SoundAlways(p.owner.m_weaponSounds[0]);
        if (p.effect == 52)
            p.d.m_frontLegOffset = -2;
    } else if (p.effect == 52) {
        p.SoundAlways("audio/metal_hit.wav");
        p.d.m_frontLegOffset = -2;
    } else {
        p.SoundAlways(CompanionCallSound(p));
    }
    // The pet answers the call: it turns toward the target, its point the origin.
    if (p.owner.m_pet.m_itemId != 0)
        p.AimFrom(p.owner.m_pet.GetAnimatedPos() + Vec(0, 8));
    TurnPunchPetToTarget(p);
    // Comes after the aim here, unlike in the rows above: the origin, angle and reach belong to
    // the exact target and only the stored target moves.
    p.Jitter(6);
    return true;
}

bool HeadEmitterRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    // The point lies 40 scaled pixels above the avatar's position and 7 to the side it faces away
    // from. It goes straight to the emitter, leaving the context's origin unchanged.
    const Vec at(d.m_pos.x - 7 * d.m_scale.x + 14 * d.m_scale.x * p.Left(), d.m_pos.y - 40 * d.m_scale.y);
    p.Emitter(541, at, 0, true);
    return true;
}

// ---- Bows, flames and music ----

Vec CrossbowBoltPoint(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    // Turns the stored arm angle back into the aim direction, so ArmRule must have run. Aim 180
    // facing left was stored as -90; -1 * -90 + 90 = 180.
    const float a = WrapDegrees(p.Sign() * d.m_frontArmAngle + 90);
    if (d.m_isSeated && d.GetTileAtCenter()) {
        Vec q = d.GetSeatPosition() + Vec(0, -16 * d.m_scale.y);
        if (!p.FacingLeft())
            q.x -= 12;
        return MoveAlongAngle(q, a, 12);
    }
    Vec q = MoveAlongAngle(d.m_armPivot, a, 6);
    // The sideways step follows the rule of MuzzleMove: a - 90 facing right and a + 90 facing
    // left.
    q = MoveAlongAngle(q, a + 180 * p.Left() - 90, 4);
    const Vec base = d.m_isSeated ? d.GetSeatPosition() + Vec(0, 4) : d.m_pos;
    // Zero for a standing avatar. It matters only for one that is seated without a tile at its
    // centre, since the seated case with a tile has returned above.
    q += d.m_pos - base;
    q += RandomOffset(2);
    q = MoveAlongAngle(q, a, 10);
    const float radians = a * kAvatarDegreesToRadians;
    // Corrects the muzzle for a scaled avatar along the aim; a scale of exactly 1 skips both axes.
    // For a level aim to the right, a larger avatar pulls the point 6 pixels back and a smaller
    // one pushes it 8 forward.
    if (d.m_scale.x > 1)
        q.x -= 6 * std::cos(radians);
    else if (d.m_scale.x < 1)
        q.x += 8 * std::cos(radians);
    if (d.m_scale.y > 1)
        q.y += 8 * std::sin(radians) - 1;
    else if (d.m_scale.y < 1)
        q.y -= 6 * std::sin(radians);
    return q;
}

bool BowRow(PunchContext& p)
{
    p.Sound("audio/arrow_thwip.wav");
    p.AimFrom(p.HandPoint());
    p.ArmRule();
    AvatarRenderData& d = p.d;
    const Vec body = ComputeBodyAnchor(d.m_handAnchor.x, d.m_handAnchor.y, d.m_scale, p.FacingLeft()) + d.m_renderOffset;
    if (p.Disguised())
        return true;
    // The side opposite the hand point, at the same height.
    const Vec beside(p.CentreX() + 7 - 14 * p.Left(), p.origin.y);
    switch (p.Item(kSlotHand)) {
    case 5424: p.Emitter(43, body, 0, true); break;
    case 5456: p.Emitter(50, body, 0, true); break;
    case 9480: p.Emitter(379, body, 0, true); break;
    case 10130: p.Emitter(478, body, 0, true); break;
    case 9490:
        if (ParticleEmitter* emitter = p.Emitter(385, beside, 0, true)) {
            // Quarter seconds of punch time, rounded to the nearest. Every third step picks cell 1
            // and the others cell 0: at 0.7 s, 2.8 + 0.5 truncates to 3 and gives 1; at 0.5 s, 2.5
            // truncates to 2 and gives 0.
            const auto step = static_cast<int64_t>(static_cast<double>(d.m_punchTime) * 4 + 0.5);
            emitter->m_vars.m_cell = {step % 3 == 0 ? 1 : 0, 0};
        }
        p.Emitter(386, beside, 0, true);
        break;
    case 9504:
        p.Emitter(388, beside, 0, true);
        p.Emitter(389, beside, 0, true);
        break;
    case 10052: {
        const Vec bolt = CrossbowBoltPoint(p);
        p.Emitter(457, bolt, 0, true);
        p.Emitter(458, bolt, 0, true);
        break;
    }
    default: p.Legacy(p.Item(kSlotHand) == 4136 ? 201 : 21, body, p.angle, p.reach); break;
    }
    return true;
}

bool FlameRow(PunchContext& p)
{
    p.d.m_animTime = 0;
    p.Sound("audio/flame_go.wav");
    AvatarRenderData& d = p.d;
    const uint16_t hand = p.Item(kSlotHand);
    // These four items fire only under the extended protocol; without it they still restart the
    // timer and play the sound. The chain below tests other items, so no item fires twice in one
    // call.
    if (IsExtendedServerProtocol()) {
        switch (hand) {
        case 9544: d.FireAlternatingArmShot(p, 372); break;
        case 9552: d.FireFlatArmShot(p, 440); break;
        case 10018: d.FireFlatArmShot(p, 450); break;
        case 9550: d.FireAlternatingArmShot(p, 377); break;
        default: break;
        }
    }
    if (hand == 10722)
        d.FireAlternatingArmShot(p, 711);
    else if (hand == 11120)
        d.FireAlternatingArmShot(p, 838);
    else if (hand == 7754 || hand == 9086)
        p.Emitter(hand == 7754 ? 202 : 277, PunchPetPoint(p), 0, true);
    return true;
}

// The trumpet (hand 9620) plays the note of the target's place: its row gives the pitch, shifted by
// the columns between the avatar and the target.
void PlayTrumpetNote(PunchContext& p)
{
    // Both divisions truncate toward zero. A target at y = 100 is in row 3. With the avatar at x =
    // 200 and the target at 296, columns is -3 and the shift +3; facing left with the target at
    // 104 it is 3, giving -3 - 1 = -4.
    const auto row = static_cast<int32_t>(p.target.y / 32);
    const auto columns = static_cast<int32_t>((p.d.m_pos.x - p.target.x) / 32);
    const int32_t note = GetMusicNoteIndex(row, -columns - (p.FacingLeft() ? 1 : 0), false);
    GetAvatarHost().PlayNote(notesounds::MakeNoteFile(notesounds::kMexicanTrumpet, note), 1.0f);
}

bool MusicRow(PunchContext& p)
{
    p.Legacy(77, p.tile.GetCenterPos(), 0, 0);
    if (p.Item(kSlotHand) == 9620) {
        p.Emitter(741, p.target, 0, false);
        PlayTrumpetNote(p);
    }
    // The end tick is set before the emote starts, so the dance begins with its end already in
    // place. This happens for every hand item; only the note and emitter 741 belong to the
    // trumpet.
    p.d.SetDanceEndTick(1500);
    p.d.StartDanceEmote();
    return false;
}

// ---- The table ----

constexpr PunchRowEntry kSoundAndBoltPunchRows[] = {
    {7, PetPunchRow},
    {17, SquirtSlashPoseRow},
    {19, FlameGoRestartRow}, {28, FlameGoRestartRow}, {33, FlameGoRestartRow}, {48, FlameGoRestartRow},
    {74, FlameGoRestartRow}, {125, FlameGoRestartRow},
    {21, RoarRow},
    {36, BlorbRow}, {50, BlorbRow},
    {39, SoundOnlyRow}, {143, SoundOnlyRow}, {190, SoundOnlyRow}, {40, SoundOnlyRow}, {79, SoundOnlyRow},
    {102, SoundOnlyRow}, {150, SoundOnlyRow}, {179, SoundOnlyRow},
    {144, HandItemSoundRow},
    {167, ArrowAlwaysRow},
    {73, RestartOnlyRow}, {64, InstrumentPunchRow},
    {158, EndsPunchRow},
    {47, RaisedArmsRow}, {49, RaisedArmsRow}, {131, RaisedArmsRow}, {148, RaisedArmsRow},
    {57, SprayAimRow},
    {135, BlorbFrontArmRow},
    {163, SlashPoseRow},
    {164, BothArmsPoseRow},
    {177, FrontArmPoseRow},
    {114, CoinRow},
    {1, HeadLaserRow},
    {2, HeartRow}, {66, HeartRow},
    {5, ShotgunRow},
    {8, BoltRow}, {69, BoltRow},
    {10, JitteredLaserRow}, {22, JitteredLaserRow},
    {9, PistolRow}, {62, PistolRow}, {63, PistolRow}, {117, PistolRow},
    {13, HissRow}, {42, HissRow}, {65, HissRow}, {138, HissRow}, {165, HissRow},
    {20, MissileLauncherRow}, {98, MissileLauncherRow},
    {27, ObeliskBothArmsRow},
    {29, BladeRow}, {30, BladeRow}, {43, BladeRow}, {136, BladeRow},
    {44, ArrowRow}, {54, ArrowRow}, {55, ArrowRow},
    {58, ObeliskHandRow},
    {75, HatLaserRow},
    {122, HeadBeamRow},
    {128, FaceBeamRow},
    {134, NetArrowRow},
    {142, SeatFlameRow},
    {181, SlashAtTargetRow},
    {15, ThrownWeaponRow}, {35, ThrownWeaponRow}, {37, ThrownWeaponRow}, {46, ThrownWeaponRow},
    {53, ThrownWeaponRow}, {60, ThrownWeaponRow}, {71, ThrownWeaponRow}, {76, ThrownWeaponRow},
    {81, ThrownWeaponRow}, {101, ThrownWeaponRow}, {103, ThrownWeaponRow}, {104, ThrownWeaponRow},
    {105, ThrownWeaponRow}, {110, ThrownWeaponRow}, {130, ThrownWeaponRow}, {146, ThrownWeaponRow},
    {152, ThrownWeaponRow}, {153, ThrownWeaponRow},
    {12, SideShotRow}, {14, SideShotRow}, {25, SideShotRow}, {31, SideShotRow}, {61, SideShotRow},
    {70, SideShotRow}, {99, SideShotRow}, {121, SideShotRow},
    {41, CompanionCallRow}, {52, CompanionCallRow},
    {176, HeadEmitterRow},
    {4, BowRow},
    {6, FlameRow}, {11, FlameRow}, {16, FlameRow}, {23, FlameRow}, {32, FlameRow}, {38, FlameRow},
    {56, FlameRow}, {77, FlameRow}, {84, FlameRow}, {92, FlameRow}, {154, FlameRow}, {156, FlameRow},
    {159, FlameRow}, {160, FlameRow}, {161, FlameRow}, {196, FlameRow}, {219, FlameRow},
    {18, MusicRow},
};

// Valid ids run from 0 to 235. The builder indexes the array without a bounds check, so a row with
// a higher id needs this raised first.
constexpr uint32_t kPunchEffectTableSize = 236;

// Starts with every entry null and copies the five row lists in order, so an id listed twice keeps
// the row copied last. A new list of rows takes effect only once it is named here.
std::array<PunchEffectRow, kPunchEffectTableSize> BuildPunchEffectTable()
{
    std::array<PunchEffectRow, kPunchEffectTableSize> table{};
    for (const auto rows : {GetSoundAndBoltPunchRows(), GetGunPunchRows(), GetEmitterPunchRows(), GetHandlePunchRows(),
                            GetPetPunchRows()}) {
        for (const PunchRowEntry& entry : rows)
            table[entry.effect] = entry.row;
    }
    return table;
}

}  // namespace

std::span<const PunchRowEntry> GetSoundAndBoltPunchRows() { return kSoundAndBoltPunchRows; }

PunchEffectRow FindPunchEffectRow(uint32_t effect)
{
    // Built once, on the first call. The result is null for an id without a row as well as for one
    // past the table's end, so callers must test it before calling.
    static const std::array<PunchEffectRow, kPunchEffectTableSize> table = BuildPunchEffectTable();
    return effect < table.size() ? table[effect] : nullptr;
}
