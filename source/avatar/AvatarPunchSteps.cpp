// The per-frame punch steps of the effects that pose the arms, shoot along the punch line while the
// punch is young (paced by the shot countdown m_animTime) and end the punch themselves: raised arms,
// sprays, guns, the pet's shots, turns and stretching limb, beams and the ranged hit.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "avatar/PunchFrameMath.h"
#include "items/ItemPredicates.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Vec = CL_Vec2<float>;

// How long another player's ranged hit waits for the server's record of the shot before the punch
// ends without it.
constexpr float kRangedHitReplySeconds = 5.0f;

// The x offset is multiplied by the facing sign, so it mirrors when the avatar turns, while y is
// added as it is. Callers mostly take angle and length from the unshifted point and shift just the
// spawn position, which moves the shot line sideways without turning it.
Vec StepItemOffset(const AvatarRenderData& d, Vec p)
{
    return {p.x + d.GetFacingSign() * d.m_bodyDrawOffset.x, p.y + d.m_bodyDrawOffset.y};
}

// A beam origin: the item offset with the beam drawn 4 pixels further back.
Vec StepBeamOffset(const AvatarRenderData& d, Vec p)
{
    return {p.x + d.GetFacingSign() * (d.m_bodyDrawOffset.x - 4), p.y + d.m_bodyDrawOffset.y};
}

Vec StepAlong(Vec p, float degrees, float distance) { return MoveAlongAngle(p, degrees, distance); }

// Does nothing without a particle manager, so callers need no test of their own. `length` is the
// distance the effect covers; the beams pass 1.0 for their second effect at the origin. `extra`
// carries the hat id for the hat shot, and `owner` is the net id that the beams hand over.
void StepSpawn(int32_t id, Vec p, float angle, float length, float extra = 0, int32_t owner = 0)
{
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(id, p.x, p.y, angle, length, extra, owner);
}

// An avatar without an owner reports 0, the same value StepSpawn uses when no owner is given.
int32_t StepOwnerId(const AvatarRenderData& d) { return d.m_pNetAvatar ? d.m_pNetAvatar->m_netID : 0; }

// The owner's pet; null without an owner or a pet item.
PetRenderData* StepPet(const AvatarRenderData& d)
{
    // The result points into the owner's own pet record, so changes through it reach the real pet
    // and it must not be kept after the step.
    return d.m_pNetAvatar && d.m_pNetAvatar->m_pet.m_itemId != 0 ? &d.m_pNetAvatar->m_pet : nullptr;
}

// How long the pet keeps the facing a punch turned it to.
constexpr float kStepPetTurnSeconds = 0.1f;

void TurnStepPetToTarget(const AvatarRenderData& d, PetRenderData& pet)
{
    // A pet at x 100 with its target at x 60 gets 1, and with its target at x 100 or beyond gets
    // 0. The hold of 0.1 s outlasts the 0.02 s that a pet shot or turn adds to the countdown, so
    // repeated calls renew the facing before it lapses.
    pet.SetFacing(pet.GetBasePos().x > d.m_targetPos.x ? 1 : 0, kStepPetTurnSeconds);
    pet.SetFollowSpeed(kPetTurnFollowSpeed);
}

void TurnArm(AvatarRenderData& d, float& arm, float target, float rate)
{
    // Rates are in degrees per second, which keeps the speed of the arm independent of the frame
    // rate: 1800 at a frame delta of 0.01 gives a step of 18 degrees.
    TurnAngleTowards(&arm, target, rate * d.m_frameDelta);
}

// The raised front arm: legs settle, the back arm drops and the front arm rises to 200.
void RaiseFrontPose(AvatarRenderData& d)
{
    SettlePunchLegs(d, 100);
    TurnArm(d, d.m_backArmAngle, 0, 900);
    TurnArm(d, d.m_frontArmAngle, 200, 1800);
}

// The first worn object of `itemId` runs its clothing effects and the slot emitter moves on one frame
// (the small-avatar mode, in which the clothing pass does not run).
void RunSmallAvatarItemEffects(AvatarRenderData& d, int32_t itemId, ClothingSlot slot, bool moveToAvatar)
{
    if ((d.m_stateFlags & 0x400) == 0)
        return;
    // The list may hold null entries. The search stops at the first match, so a second object of
    // the same item does not run its effects twice in a frame.
    for (AvatarRenderObject* object : d.m_renderObjects) {
        if (object && object->m_itemId == itemId) {
            object->UpdateEffects(&d, false, false, false, false);
            break;
        }
    }
    // The emitter is stepped even if no object matched. Its position is written before Update so
    // that this frame's particles start at the avatar's present place and not at last frame's.
    ParticleEmitter& emitter = d.m_clothingParticles[slot];
    if (moveToAvatar)
        emitter.m_vars.m_pos = d.m_pos;
    emitter.Update();
}

bool IsOneOf(uint16_t id, std::initializer_list<uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool LocalPlayerWearsSeeHiddenFace()
{
    // The test is on the player at this screen, not on the punching avatar, so two viewers can see
    // different shots for the same punch. Without a local player the answer is no.
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    return local && IsSeeHiddenItem(local->GetWornClothes()[kSlotFace]);
}

// The legacy effect of a pet shot (0: none), before the face items and the neck item have their say.
int32_t PetShotEffect(const AvatarRenderData& d, uint32_t effect, const PetRenderData& pet)
{
    // The order decides between rules that overlap. The effects of the first switch ignore most
    // items, then hand 3680 picks at random, then four worn items force 55, and just then does the
    // effect have its own shot. Effect 23 with hand 1998 therefore gives 55, not 94.
    const uint16_t hand = d.m_clothes[kSlotHand];
    switch (effect) {
    case 11: return 57;
    case 16: return 68;
    case 32: return hand == 8912 ? 323 : 115;
    case 38: return 128;
    case 143: return 347;
    default: break;
    }
    if (hand == 3680) {
        constexpr std::array<int32_t, 3> kPicks{55, 94, 43};
        return kPicks[static_cast<size_t>(RandomInt(3))];
    }
    if (d.m_clothes[kSlotHair] == 1228 || hand == 1998 || d.m_clothes[kSlotChest] == 3430 || hand == 7754)
        return 55;
    switch (effect) {
    case 23: return 94;
    case 6:
        if (pet.m_itemId == 7750) {
            // A local player who sees hidden things sometimes sees the pet's second shot, from the arm.
            if (LocalPlayerWearsSeeHiddenFace() && RandomInt(5) == 0) {
                // This spawns a shot from inside the lookup, and other paths draw random numbers,
                // so the function must be called once per shot. The extra shot goes from the arm
                // point with its own aim and reach, and 237 is still returned for the pet's shot.
                const Vec q = d.GetFrontArmPoint(d.m_scale, 6, 4);
                StepSpawn(154, q, PunchFrameAim(d, q), PunchFrameReach(d, q));
            }
            return 237;
        }
        if (pet.m_itemId == 7760 || pet.m_itemId == 9086)
            return RandomInt(2) == 0 ? 237 : 94;
        return 43;
    case 92: return 259;
    default: return 0;
    }
}

// Effect 31: two sparks along the line from the pet to the target, the colour by the hand item.
void FirePetSparkLine(AvatarRenderData& d, const PetRenderData& pet, Vec p, float a)
{
    const uint16_t hand = d.m_clothes[kSlotHand];
    int32_t id = 112;
    if (d.m_clothes[kSlotChest] == 4150)
        id = 202;
    else if (hand == 11078)
        id = 393;
    else if (hand == 11080)
        id = 391;
    else if (hand == 11082)
        id = 392;
    // The shift covers the whole id range and is separate from the colour choice: chest 4150 keeps
    // colour 202 but the point still moves for hand 11080. The angle was measured before the shift
    // and is not taken again.
    if (hand >= 11078 && hand <= 11082)
        p += Vec(pet.m_facingLeft ? 6.0f : -6.0f, 6);
    const Vec from = StepItemOffset(d, p);
    for (int spark = 0; spark < 2; ++spark) {
        const float t = RandomRangeFloat(0, 1);
        // The jitter is drawn into named locals because C++ leaves the order in which function
        // arguments are evaluated open. As constructor arguments, the two draws could swap between
        // compilers; the other steps do the same.
        const float jx = RandomRangeFloat(-3, 3);
        const float jy = RandomRangeFloat(-3, 3);
        const Vec point = from + (d.m_targetPos - from) * t + Vec(jx, jy);
        // The length shrinks as the spark lies nearer to the target. At t = 0.25 the spark sits a
        // quarter of the way along and gets 45; at t = 0.9 it gets 6.
        StepSpawn(id, point, a, (1 - t) * 60);
    }
}

void FirePetShot(AvatarRenderData& d, PetRenderData& pet)
{
    const uint32_t effect = d.m_punchEffectId;
    Vec p = pet.GetAnimatedPos();
    // The pet turns before the disguise test below, so a disguised avatar's pet still faces the
    // target although no shot is spawned.
    TurnStepPetToTarget(d, pet);
    const float a = PunchFrameAim(d, p);
    const float length = PunchFrameReach(d, p);
    if (d.m_disguiseActive)
        return;
    if (effect == 31) {
        FirePetSparkLine(d, pet, p, a);
        return;
    }
    int32_t id = PetShotEffect(d, effect, pet);
    if (effect == 21) {
        for (int shot = 0; shot < 3; ++shot) {
            const float jx = RandomRangeFloat(-4, 4);
            const float jy = RandomRangeFloat(-4, 4);
            StepSpawn(89, StepItemOffset(d, p) + Vec(jx, jy), a, length);
        }
        // The three jittered shots replace the usual one, so the id is cleared to keep the last
        // branch from adding a fourth. A face item in the switch below can set it again, and then
        // its shot comes on top of the three.
        id = 0;
    }
    // Runs after the lookup, so these faces override its result, including 0. Effect 206 has no
    // shot of its own, yet with face 5008 it fires 237.
    switch (d.m_clothes[kSlotFace]) {
    case 5004: id = 94; break;
    case 5008: id = 237; break;
    case 5006: id = 55; break;
    default: break;
    }
    // Chest 4340 comes first and takes the place of the shots in the branches below: one effect 8
    // at a random point between the pet and the target, with no angle or length. Effect 31 has
    // already returned, and the three shots of effect 21 are already spawned.
    if (d.m_clothes[kSlotChest] == 4340) {
        StepSpawn(8, StepItemOffset(d, StepAlong(p, a, RandomRangeFloat(0, length))), 0, 0);
    } else if (effect == 84) {
        // This shot starts at the avatar, 20 scaled pixels to its facing side and 12 up, so the
        // angle and reach measured from the pet do not fit and both are taken again from the new
        // point.
        const Vec p84(d.m_pos.x + 20 * d.GetFacingSign() * d.m_scale.x, d.m_pos.y - 12);
        StepSpawn(243, p84, PunchFrameAim(d, p84), PunchFrameReach(d, p84));
    } else if (effect == 143) {
        // Every second shot starts slightly to the side. It keeps the angle and length of the
        // unshifted point, so both lines run parallel. The flag flips only after a shot of effect
        // 143 that was really spawned.
        if (d.m_shotAlternate)
            p += Vec(-2 * d.m_bodyScale.x, 4 * d.m_bodyScale.y);
        StepSpawn(id, StepItemOffset(d, p), a, length);
        GetAvatarHost().PlayPositionedSound(d.m_pos, "audio/Flamego.wav");
        d.m_shotAlternate = d.m_shotAlternate ? 0 : 1;
    } else if (id != 0) {
        StepSpawn(id, StepItemOffset(d, p), a, length);
    }
}

// Whether the pet turn's sparkle belongs to the worn items (hat 3736 first, then the other items).
bool HasPetTurnSparkle(const AvatarRenderData& d)
{
    const uint16_t* c = d.m_clothes.data();
    if (c[kSlotHat] == 3736)
        return true;
    // One matching item is enough. Hat 10232 is the only one that also depends on a state: it
    // counts just while HasOverrideStateFlag is false.
    return IsOneOf(c[kSlotFeet], {6338, 7146, 7976}) || c[kSlotHand] == 10994 || c[kSlotBack] == 10438 ||
           (c[kSlotHat] == 10232 && !d.HasOverrideStateFlag());
}

// The gun shot: the muzzle reach and side step by effect.
struct GunMuzzle {
    // Pixels from the front shoulder along the aim.
    float reach;
    // Pixels at a right angle to the aim, towards the upper side for a level shot whichever way
    // the avatar faces.
    float side;
};

GunMuzzle GunMuzzleOf(uint32_t effect)
{
    switch (effect) {
    case 77: return {6, 0};
    case 33: return {2, 10};
    default: return {16, 4};
    }
}

// The hat shot of effect 19 from above the head (or the seat point on a tile).
void FireHatGunShot(AvatarRenderData& d, uint16_t hat)
{
    Vec o(d.m_pos.x, d.m_pos.y - 32 * d.m_scale.y);
    // The tile is looked up only for a seated avatar. If there is none, the point above the
    // avatar's own position stays in use; the seat point gets the same lift of 32 scaled pixels.
    if (const Tile* tile = d.m_isSeated ? d.GetTileAtCenter() : nullptr) {
        o = ComputeTileAnchoredPosition(d.m_rect, d.m_scale, (tile->m_flags & TILEFLAG_FLIPPED) != 0, true,
                                        tile->GetVisibleForeground(), 10, 8, 2, 10);
        o.y -= 32 * d.m_scale.y;
    }
    StepSpawn(275, StepItemOffset(d, o), PunchFrameAim(d, o), PunchFrameReach(d, o), hat);
}

// `p` is the muzzle that the caller has already moved along the aim, and `length` is measured from
// it. The caller has also set the front arm for this shot, which effect 73 relies on when it
// changes that angle.
void FireGunShot(AvatarRenderData& d, uint32_t effect, Vec p, float a, float length)
{
    const Vec at = StepItemOffset(d, p);
    const uint16_t hat = d.GetClothes(true)[kSlotHat];
    switch (effect) {
    case 28: StepSpawn(55, at, a, length); break;
    case 48: StepSpawn(142, at, a, length); break;
    case 74: StepSpawn(68, at, a, length); break;
    case 125: StepSpawn(301, at, a, length); break;
    case 33:
        StepSpawn(57, at, a, length);
        // One shot in three adds an effect without length at a random angle.
        if (RandomInt(3) == 0)
            StepSpawn(120, at, RandomRangeFloat(0, 360), 0);
        break;
    case 73: {
        // The spread is drawn once and shared by both spawns, so the two effects stay on one line.
        const float angle = a + RandomRangeFloat(-5, 5);
        const float reach = length + RandomRangeFloat(-5, 5);
        StepSpawn(30, at, angle, reach);
        GetAvatarHost().PlayPositionedSound(d.m_pos, "audio/gunshot.wav");
        StepSpawn(16, p, angle, reach);
        // The kick works on the angle the caller has just set, so it must come after that. Facing
        // right, the arm turns back at 200 degrees per second; the 0.06 s added per shot allows
        // about 12 degrees, enough to undo these 10 before the next one.
        d.m_frontArmAngle -= 10;
        break;
    }
    case 77: {
        StepSpawn(43, at, a, length);
        // Effect 77 fires a second shot from its own origin. The term 8 - 16 * facing gives +8
        // facing right and -8 facing left. The point then moves 6 scaled pixels along its aim, and
        // angle and reach are measured again from where it ends up.
        Vec o(d.m_pos.x + (8 - 16 * static_cast<float>(d.m_facingLeft)) * d.m_scale.x, d.m_pos.y - 19 * d.m_scale.y);
        const float aim = PunchFrameAim(d, o) * kAvatarDegreesToRadians;
        o += Vec(6 * std::cos(aim) * d.m_scale.x, 6 * std::sin(aim) * d.m_scale.y);
        StepSpawn(43, StepItemOffset(d, o), PunchFrameAim(d, o), PunchFrameReach(d, o));
        break;
    }
    default:
        // Effect 19 with a hat outside the list shares the plain shot 43 with the effects that
        // have no case of their own.
        if (effect == 19 && IsHatItemListA(hat))
            FireHatGunShot(d, hat);
        else
            StepSpawn(43, at, a, length);
        break;
    }
}

// Beams 47, 49, 148 and 150 (and 131 from further forward) from `forward` pixels ahead of the body.
void RunBeamStep(AvatarRenderData& d, float forward)
{
    const float s = d.GetFacingSign();
    const uint32_t effect = d.m_punchEffectId;
    d.m_faceFrame = 4;
    // Here the countdown is lowered before the window test, whereas the gun and pet steps lower it
    // after their shot.
    d.m_animTime -= d.m_frameDelta;
    if (InPunchShotWindow(d)) {
        Vec p(d.m_pos.x + forward * s, d.m_pos.y - 20);
        const float qx = RandomRangeFloat(-12, 12);
        const float qy = RandomRangeFloat(-12, 12);
        // The end of the beam wanders by up to 12 pixels each way. Angle and length are both taken
        // to this same jittered point, so the beam really ends there.
        const Vec q = d.m_targetPos + Vec(qx, qy);
        float a = AngleBetweenPointsDeg(q, p);
        float length = (p - q).Length();
        const int32_t owner = StepOwnerId(d);
        if (!d.m_disguiseActive) {
            switch (effect) {
            case 148:
                // Lowers the origin by 7 pixels after the angle and length were taken, so the
                // whole beam moves down in parallel and ends 7 pixels lower as well.
                p.y = d.m_pos.y - 13;
                StepSpawn(327, StepBeamOffset(d, p), a, length, 0, owner);
                StepSpawn(328, StepItemOffset(d, p), a, 1.0f, 0, owner);
                break;
            case 49: {
                const float jx = RandomRangeFloat(-3, 3);
                const float jy = RandomRangeFloat(-3, 3);
                p += Vec(jx, jy);
                StepSpawn(71, StepBeamOffset(d, p), a, length);
                break;
            }
            case 150: {
                // While the avatar moves, the origin goes 10 pixels forward: facing left, 10 is
                // subtracted from the staff tip's x; facing right, -10 is subtracted, which adds
                // 10.
                const float lean = d.m_velocity.x != 0 ? (d.m_facingLeft ? 10.0f : -10.0f) : 0.0f;
                p = d.m_staffTipPos - Vec(lean, 0);
                // The origin is now the staff tip, away from the point used above, so angle and
                // length must be taken again or the beam would miss its end point.
                a = AngleBetweenPointsDeg(q, p);
                length = (p - q).Length();
                TurnArm(d, d.m_frontArmAngle, 250, 1800);
                // Until 0.05 s of the punch have passed, the arm already rises but no beam is
                // spawned.
                if (d.m_animAuxTime >= 0.05f) {
                    StepSpawn(363, p, a, length, 0, owner);
                    StepSpawn(364, p, a, 1.0f, 0, owner);
                }
                break;
            }
            default:
                StepSpawn(139, StepBeamOffset(d, p), a, length, 0, owner);
                StepSpawn(140, StepItemOffset(d, p), a, 1.0f, 0, owner);
                break;
            }
        }
        // Added even when a disguise suppressed the shot, so the pacing stays the same. At 0.04 s
        // per shot the rate is about 25 a second.
        d.m_animTime += 0.04f;
    }
}

// The shots of the raised-hand effects: their origin and pacing (the countdown they carry).
struct HandRaisedShot {
    uint16_t effect;
    int32_t legacy;  // 0: none; -1: the emitter of effect 85
    // Seconds added to the countdown per shot; 0.06 allows about 16 shots a second and 0.12 about
    // 8.
    float interval;
};
// Rows with 0 spawn nothing but still pace the countdown. An effect of this step that has no row
// here just holds the raised arm.
constexpr std::array<HandRaisedShot, 8> kHandRaisedShots{{
    {36, 122, 0.06f},
    {50, 57, 0.12f},
    {56, 55, 0.12f},
    {85, -1, 0.06f},
    {154, 0, 0.12f},
    {156, 0, 0.12f},
    {159, 0, 0.12f},
    {160, 0, 0.12f},
}};

void FireHandRaisedShot(AvatarRenderData& d, const HandRaisedShot& shot)
{
    Vec p;
    // Effect 36 starts its shots scattered around the avatar, from 40 pixels above its position to
    // 8 below. The others start 10 pixels behind it and 24 above, give or take 5.
    if (shot.effect == 36) {
        const float dx = RandomRangeFloat(-24, 24);
        const float dy = RandomRangeFloat(-40, 8);
        p = d.m_pos + Vec(dx, dy);
    } else {
        const float dx = RandomRangeFloat(-5, 5);
        const float dy = RandomRangeFloat(-5, 5);
        p = Vec(d.m_pos.x - 10 * d.GetFacingSign() + dx, d.m_pos.y - 24 + dy);
    }
    if (d.m_disguiseActive)
        return;
    if (shot.legacy > 0) {
        StepSpawn(shot.legacy, p, PunchFrameAim(d, p), PunchFrameReach(d, p));
        return;
    }
    ParticleManager* particles = GetWorldParticleManager();
    // The emitter is started only at the very beginning of the punch, since later shots find
    // m_animAuxTime past 0.005. Without that limit each shot of the punch would start one more
    // emitter.
    if (shot.legacy < 0 && d.m_animAuxTime < 0.005f && particles) {
        const Vec at = d.m_pos + d.m_renderOffset - Vec(0, 12);
        if (ParticleEmitter* emitter =
                particles->GetEmitter(particles->StartOwnedEmitter(76, at, 0, false, d.GetOwnEmitterOwner())))
            emitter->m_vars.m_targetPos = d.m_targetPos;
    }
}

}  // namespace

void AvatarRenderData::UpdatePunchRaiseFront()
{
    RaiseFrontPose(*this);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchHatEmitter()
{
    constexpr int32_t kHatShotEffect = 565;
    RaiseFrontPose(*this);
    ParticleEmitter& hat = m_clothingParticles[kSlotHat];
    const Vec at = m_pos + m_renderOffset;
    // Set up only when the slot is idle or runs another effect; doing it each frame would restart
    // the stream. The variables below are written on every frame so that a running emitter follows
    // the avatar and its target.
    if (!hat.m_bActive || hat.m_vars.m_effectType != kHatShotEffect)
        hat.Setup(kHatShotEffect, at, static_cast<float>(m_facingLeft), false);
    hat.m_vars.m_pos = at;
    hat.m_vars.m_targetPos = m_targetPos;
    hat.m_vars.m_offset = {};
    hat.m_vars.m_scale = m_bodyScale;
    EndPunchAfter(0.25f);
    RunSmallAvatarItemEffects(*this, 10392, kSlotHat, true);
}

void AvatarRenderData::UpdatePunchRaiseFrontByFace()
{
    SettlePunchLegs(*this, 100);
    TurnArm(*this, m_backArmAngle, 0, 900);
    // With face 8354 the front arm goes down like the back arm instead of rising to 200.
    if (GetClothes(true)[kSlotFace] == 8354)
        TurnArm(*this, m_frontArmAngle, 0, 900);
    else
        TurnArm(*this, m_frontArmAngle, 200, 1800);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchRaiseFrontWithItem()
{
    RaiseFrontPose(*this);
    EndPunchAfter(0.25f);
    RunSmallAvatarItemEffects(*this, 5206, kSlotHand, true);
}

void AvatarRenderData::UpdatePunchSpinFront()
{
    // At 1500 degrees per second, a punch of 0.25 s turns the arm by 375 degrees, a little more
    // than one full turn.
    SpinPunchArm(m_frontArmAngle, 1500, m_frameDelta);
    TurnArm(*this, m_backArmAngle, 0, 450);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchAimBackArm()
{
    // An arm at 0 hangs down, while an aim of 0 points right, hence the 90 degrees. An aim of -150
    // gives -240, which wraps to 120. The result is negated when facing left because the pose is
    // mirrored, and it is set directly, so the arm follows the target without delay.
    float back = PunchFrameAim(*this, PunchBackShoulder(*this)) - 90;
    if (back < -180)
        back += 360;
    m_backArmAngle = m_facingLeft ? -back : back;
    TurnArm(*this, m_frontArmAngle, 20, 900);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchHop()
{
    // The first 0.2 s lift arms and legs, the rest of the punch brings them back. At 600 degrees
    // per second the arms reach 30 in 0.05 s and then hold.
    const bool rising = m_animAuxTime < 0.2f;
    const float armTarget = rising ? 30.0f : 0.0f;
    const float armRate = rising ? 600.0f : 200.0f;
    TurnArm(*this, m_backArmAngle, armTarget, armRate);
    TurnArm(*this, m_frontArmAngle, armTarget, armRate);
    m_backLegTarget = m_frontLegTarget = rising ? 2.0f : 0.0f;
    const float legStep = (rising ? 100.0f : 600.0f) * m_frameDelta;
    MoveTowards(&m_backLegOffset, m_backLegTarget, legStep);
    MoveTowards(&m_frontLegOffset, m_frontLegTarget, legStep);
    m_animTime -= m_frameDelta;
    EndPunchAfter(0.25f);
    // When EndPunchAfter has just left the punch state, this step will not run again to finish the
    // way down, so the legs are put back to 0 at once.
    if (m_animState != kAnimPunch)
        m_backLegOffset = m_frontLegOffset = 0;
}

void AvatarRenderData::UpdatePunchSpray()
{
    TurnArm(*this, m_backArmAngle, 0, 900);
    TurnArm(*this, m_frontArmAngle, 200, 1800);
    EndPunchAfter(0.25f);
    const bool water = m_punchEffectId == 39;
    if (InPunchShotWindow(*this)) {
        const float s = GetFacingSign();
        if (water) {
            Vec p(m_pos.x + 8 * s + s * m_bodyDrawOffset.x, m_pos.y - 26 * m_scale.y + m_bodyDrawOffset.y);
            const float qx = RandomRangeFloat(-6, 6);
            const float qy = RandomRangeFloat(-6, 6);
            const Vec q = m_targetPos + Vec(qx, qy);
            const uint16_t* shown = GetClothes(true);
            // Hair 4208 wins over face 10336 when both are worn.
            const int32_t id = shown[kSlotHair] == 4208 ? 94 : shown[kSlotFace] == 10336 ? 386 : 43;
            if (!m_disguiseActive) {
                // Two sprays leave 8 scaled pixels apart. At scale 1 facing right the shifts are
                // +1 and then -7; facing left they are +7 and then -1. Each takes its own angle to
                // the jittered point, while its length is the reach to the true target.
                p.x += 4 * m_scale.x - 3 * s * m_scale.x;
                StepSpawn(id, p, AngleBetweenPointsDeg(q, p), PunchFrameReach(*this, p));
                p.x -= 8 * m_scale.x;
                StepSpawn(id, p, AngleBetweenPointsDeg(q, p), PunchFrameReach(*this, p));
            }
        } else {
            const float px = RandomRangeFloat(-16, 16);
            const float py = RandomRangeFloat(0, 32);
            const Vec p(m_pos.x + px, m_pos.y - py);
            const float qx = RandomRangeFloat(-6, 6);
            const float qy = RandomRangeFloat(-6, 6);
            const Vec q = m_targetPos + Vec(qx, qy);
            if (!m_disguiseActive) {
                StepSpawn(52, p, AngleBetweenPointsDeg(q, p), PunchFrameReach(*this, p));
                const float bx = RandomRangeFloat(-4, 4);
                const float by = RandomRangeFloat(-4, 4);
                // Effect 40 also puts a burst without length at the target, up to 4 pixels off,
                // for each shot.
                StepSpawn(53, m_targetPos + Vec(bx, by), RandomRangeFloat(0, 360), 0);
            }
        }
        // Effect 39 sprays twice as often as effect 40, about 50 against 25 shots a second.
        m_animTime += water ? 0.02f : 0.04f;
    }
    m_animTime -= m_frameDelta;
}

void AvatarRenderData::UpdatePunchDoubleShot()
{
    SettlePunchLegs(*this, 100);
    if (InPunchShotWindow(*this)) {
        const Vec p = PunchFrontShoulder(*this);
        const float a = PunchFrameAim(*this, p);
        float front = a;
        if (m_facingLeft) {
            // Mirrors the aim for the left side, and the loop lifts it to 0 or above: an aim of
            // 150 gives -330 and then 30.
            front = -a - 180;
            while (front < 0)
                front += 360;
        }
        m_frontArmAngle = front;
        const float b = m_facingLeft ? a + 90 : a - 90;
        // Goes 16 pixels along the aim and then 8 below it. `b` points to the upper side for a
        // level aim on either side, so the negative distance leads down.
        const Vec muzzle = StepAlong(StepAlong(p, a, 16), b, -8);
        if (!m_disguiseActive) {
            const Vec at = StepItemOffset(*this, muzzle);
            StepSpawn(71, at, PunchFrameAim(*this, muzzle), PunchFrameReach(*this, muzzle));
            // The second shot lies on the same line as the first but covers three quarters of its
            // length.
            StepSpawn(71, at, PunchFrameAim(*this, muzzle), 0.75f * PunchFrameReach(*this, muzzle));
        }
        m_animTime += 0.02f;
    }
    if (m_animAuxTime >= 0.2f)
        TurnArm(*this, m_frontArmAngle, 0, 200);
    m_animTime -= m_frameDelta;
    TurnArm(*this, m_backArmAngle, 0, 900);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchGunShot()
{
    const uint32_t effect = m_punchEffectId;
    SettlePunchLegs(*this, 100);
    if (effect == 73) {
        // Effect 73 keeps turning the arm towards the aim on frames without a shot too; the other
        // guns set the angle only when they fire.
        float aim = PunchFrameAim(*this, PunchFrontShoulder(*this)) - 90;
        if (aim < 0)
            aim += 360;
        TurnArm(*this, m_frontArmAngle, aim, 200);
    }
    if (InPunchShotWindow(*this)) {
        Vec p = PunchFrontShoulder(*this);
        const float a = PunchFrameAim(*this, p);
        m_frontArmAngle = a - 90 < 0 ? a - 90 + 360 : a - 90;
        const GunMuzzle muzzle = GunMuzzleOf(effect);
        // The muzzle rises 5 pixels after the aim was taken from the shoulder, so the arm still
        // points by the shoulder's line.
        if (effect == 77)
            p.y -= 5;
        p = StepAlong(p, a, muzzle.reach);
        // The side step flips with the facing so that it stays on the upper side: a level aim to
        // the right is 0 and gives -90, one to the left is 180 and gives 270, and both point up.
        p = StepAlong(p, m_facingLeft ? a + 90 : a - 90, muzzle.side);
        // The mirroring has to come before FireGunShot, which may still change this angle for the
        // kick of effect 73.
        if (m_facingLeft)
            m_frontArmAngle = -m_frontArmAngle;
        if (!m_disguiseActive)
            FireGunShot(*this, effect, p, a, PunchFrameReach(*this, p));
        m_animTime += effect == 73 ? 0.06f : 0.02f;
    }
    if (m_animAuxTime >= 0.2f)
        TurnArm(*this, m_frontArmAngle, 0, 200);
    m_animTime -= m_frameDelta;
    // Effect 77 fires from both hands, so the back arm copies the front arm once that has its
    // final angle for the frame.
    if (effect == 77)
        m_backArmAngle = m_frontArmAngle;
    else
        TurnArm(*this, m_backArmAngle, 0, 900);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchPetShot()
{
    SettlePunchLegs(*this, 100);
    if (InPunchShotWindow(*this)) {
        if (PetRenderData* pet = StepPet(*this))
            FirePetShot(*this, *pet);
        // The countdown moves on even without a pet or under a disguise, so a pet that appears
        // during the punch does not release a burst of overdue shots.
        m_animTime += 0.02f;
    }
    m_animTime -= m_frameDelta;
    TurnArm(*this, m_backArmAngle, 0, 900);
    m_frontArmAngle = PunchArmAim(*this, PunchFrontShoulder(*this));
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchPetTurn()
{
    SettlePunchLegs(*this, 10);
    // Effect 75 skips the window altogether: it neither turns the pet nor shows the sparkle, and
    // just poses the arms.
    if (m_punchEffectId != 75 && InPunchShotWindow(*this)) {
        if (PetRenderData* pet = StepPet(*this))
            TurnStepPetToTarget(*this, *pet);
        // Two out of three turns show the sparkle, and it does not need a pet.
        if (HasPetTurnSparkle(*this) && RandomInt(3) != 0) {
            const float dx = RandomRangeFloat(-8, 8);
            const float dy = RandomRangeFloat(-8, 8);
            StepSpawn(110, m_targetPos + Vec(dx, dy), RandomRangeFloat(0, 360), 16);
        }
        m_animTime += 0.02f;
    }
    m_animTime -= m_frameDelta;
    if (m_punchEffectId == 52) {
        TurnArm(*this, m_backArmAngle, 30, 900);
        TurnArm(*this, m_frontArmAngle, 30, 900);
    } else {
        TurnArm(*this, m_backArmAngle, 0, 900);
        m_frontArmAngle = PunchArmAim(*this, PunchFrontShoulder(*this));
    }
    EndPunchAfter(0.25f);
    // Runs after the punch may have ended, so the last frame gets its item effects too. The false
    // leaves the emitter at its own position.
    if (m_clothes[kSlotFace] == 7748)
        RunSmallAvatarItemEffects(*this, 7748, kSlotFace, false);
}

void AvatarRenderData::UpdatePunchPetStretch()
{
    SettlePunchLegs(*this, 100);
    PetRenderData* pet = StepPet(*this);
    if (!pet) {
        // Nothing to stretch: the punch ends on time instead of waiting for a limb.
        EndPunchAfter(0.25f);
        return;
    }
    const Vec base = pet->GetBasePos();
    // The limb starts 9 pixels below the pet's base point and 2 to the side it faces: +2 facing
    // right, 2 - 4 = -2 facing left.
    const Vec o(base.x + 2 - 4 * static_cast<float>(pet->m_facingLeft), base.y + 9);
    pet->SetFacing(o.x > m_targetPos.x ? 1 : 0, kStepPetTurnSeconds);
    m_petPunchAngle = PunchFrameAim(*this, o) - 90;
    if (m_petPunchAngle < -180)
        m_petPunchAngle += 360;
    const float reach = PunchFrameReach(*this, o);
    // With a pet, this step never calls EndPunchAfter. It counts the time itself and ends the
    // punch when the limb has shrunk, however long that takes.
    m_animAuxTime += m_frameDelta;
    if (m_animStep == 0) {
        // Grows from 0 to 1 over 0.2 s, with a scale of 1 standing for 48 pixels of length. For a
        // target 96 pixels away the limb has scale 1 after 0.1 s and 2 at the end. The floor of
        // 0.01 keeps both scales off zero, since the way back divides by them.
        const float j = m_animAuxTime / 0.2f;
        m_armScale.y = std::max(0.01f, reach / 48 * j);
        m_armScale.x = std::max(0.01f, 1.5f * j);
        if (m_animAuxTime >= 0.2f) {
            m_animStep = 1;
            return;
        }
    } else {
        if (m_armScale.x == 0)
            m_armScale.x = 0.01f;
        // A limb of no length shrinks at the slowest pace rather than dividing by zero.
        const float j = std::max(m_armScale.y / m_armScale.x, 0.01f);
        // The ratio of length to width splits the pace, so a long limb loses length faster than
        // width. With scales 2 and 1.5 the ratio is 1.33; at a frame delta of 0.01 the length step
        // is 1.33 and the width step 0.75.
        MoveTowards(&m_armScale.x, 0.3f, 100 * m_frameDelta / j);
        MoveTowards(&m_armScale.y, 0.20833333f, 100 * m_frameDelta * j);
        TurnArm(*this, m_petPunchAngle, 0, 100);
        // Both scales must have arrived before the avatar stands again; the one that finishes
        // first waits at its end value.
        if (m_armScale.x <= 0.3f && m_armScale.y <= 0.20833333f)
            m_animState = kAnimStand;
    }
    TurnArm(*this, m_backArmAngle, 0, 900);
    TurnArm(*this, m_frontArmAngle, 235, 900);
}

void AvatarRenderData::UpdatePunchChestShot()
{
    SettlePunchLegs(*this, 100);
    if (InPunchShotWindow(*this)) {
        const Vec p(m_pos.x + 8 * GetFacingSign(), m_pos.y - 20);
        if (!m_disguiseActive)
            StepSpawn(163, StepItemOffset(*this, p), PunchFrameAim(*this, p), PunchFrameReach(*this, p));
        m_animTime += 0.06f;
    }
    m_animTime -= m_frameDelta;
    m_frontArmAngle = PunchArmAim(*this, PunchFrontShoulder(*this));
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchBeam()
{
    RunBeamStep(*this, 5);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchTwinBeam131()
{
    RunBeamStep(*this, 10);
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchTwinBeams()
{
    m_faceFrame = 4;
    m_animTime -= m_frameDelta;
    if (InPunchShotWindow(*this)) {
        const float s = GetFacingSign();
        const float kx = SinPulseSystem(3000) * 0.05f + 1.3f;
        const float ky = SinPulseSystem(2500) * 0.05f + 1.3f;
        // Vertical speed stretches the figure and narrows it by the same amount, at most 0.5,
        // reached at a speed of 1000. At speed 400 the 0.2 turns a base of 1.3 by 1.3 into 1.5
        // high and 1.1 wide.
        const float w = std::min(0.5f, std::fabs(m_velocity.y / 2000));
        const float gy = m_scale.y * (ky + w);
        const float gx = m_scale.x * (kx - w);
        const float y = m_pos.y + m_renderOffset.y - 14 * gy - 40 * gy;
        const float x = m_pos.x + m_renderOffset.x;
        if (!m_disguiseActive && !m_isSeated) {
            // One beam from each of two points beside the centre, 6 and 8 pixels out before
            // scaling and swapped with the facing. Each point takes its own aim, so the two lines
            // meet at the target.
            for (const Vec p : {Vec(x - 6 * s * gx, y), Vec(x + 8 * s * gx, y)}) {
                StepSpawn(330, p, PunchFrameAim(*this, p), PunchFrameReach(*this, p));
                StepSpawn(331, p, PunchFrameAim(*this, p), 1.0f);
            }
        }
        m_animTime += 0.04f;
    }
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchHandRaised()
{
    SettlePunchLegs(*this, 100);
    TurnArm(*this, m_backArmAngle, 0, 900);
    TurnArm(*this, m_frontArmAngle, 250, 1800);
    const uint16_t hand = m_clothes[kSlotHand];
    if (IsOneOf(hand, {9532, 9550, 9552, 9954, 10018, 10722, 11120})) {
        TurnArm(*this, m_backArmAngle, 0, 900);
        TurnArm(*this, m_frontArmAngle, 270, 1800);
    } else if (hand == 9546) {
        TurnArm(*this, m_backArmAngle, 0, 900);
        TurnArm(*this, m_frontArmAngle, 295, 1800);
    }
    const auto shot = std::find_if(kHandRaisedShots.begin(), kHandRaisedShots.end(),
                                   [this](const HandRaisedShot& row) { return row.effect == m_punchEffectId; });
    // The lookup is tested first because the iterator must not be read when the effect has no row.
    if (shot != kHandRaisedShots.end() && InPunchShotWindow(*this)) {
        FireHandRaisedShot(*this, *shot);
        // Paced by the shot's interval so that the number of shots does not follow the frame rate.
        m_animTime += shot->interval;
    }
    m_animTime -= m_frameDelta;
    EndPunchAfter(0.25f);
}

void AvatarRenderData::UpdatePunchRangedHit()
{
    m_backArmAngle = Lerp(m_backArmAngle, -105, 0.2f);
    if (m_backArmAngle < 100)
        m_backArmAngle = SinPulseGame(500) * 5 - 105;
    // The owner's aim counters: the charge level is the aim step, the charge time and the armed flag
    // are the two pending counts, the aiming value the shot count.
    NetAvatar* owner = m_pNetAvatar;
    const auto aimStep = owner ? static_cast<int32_t>(owner->m_chargeLevel) : 0;
    const Vec muzzle(m_pos.x + m_renderOffset.x + (m_facingLeft ? 16.0f : -16.0f), m_pos.y + m_renderOffset.y - 16);
    ParticleManager* particles = GetWorldParticleManager();
    if (ParticleEmitter* emitter = particles ? particles->GetEmitter(m_punchEmitterSlot) : nullptr) {
        emitter->m_vars.m_pos = muzzle;
        // Aim steps 1, 2 and 3 give 45, 90 and 135 degrees, any other step 0. Facing left adds
        // half a turn, so step 2 becomes 270.
        const float dir = aimStep >= 1 && aimStep <= 3 ? 45.0f * static_cast<float>(aimStep) : 0.0f;
        emitter->m_vars.m_value = dir + (m_facingLeft ? 180.0f : 0.0f);
    }
    if (owner && (owner->m_chargeTime != 0 || owner->m_bChargeArmed != 0)) {
        // The shot waits for its release: the local player's button (which the controller lets go
        // after a while) or another player's state record. A charge left without either (a record
        // lost, a charge disarmed without a shot) ends after a while and the counters are cleared,
        // so the avatar can punch again.
        if (!owner->GetPacketReceiver() && owner->IsAiming())
            return;
        m_animAuxTime += m_frameDelta;
        if (m_animAuxTime <= kRangedHitReplySeconds)
            return;
        m_animState = kAnimStand;
        owner->ResetChargedPunch();
        return;
    }
    // From here nothing is pending, so the punch ends on this frame whether or not a tile, an
    // emitter or an owner is found below.
    m_animState = kAnimStand;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    // Null without a map or when no tile lies at the target; then there is no hit emitter and no
    // shot.
    Tile* tile = map ? map->GetTileAtPixel(m_targetPos) : nullptr;
    if (tile && particles) {
        if (ParticleEmitter* emitter =
                particles->GetEmitter(particles->StartOwnedEmitter(55, muzzle, aimStep > 1 ? 180.0f : 0.0f, false,
                                                                   GetOwnEmitterOwner())))
            emitter->m_vars.m_targetPos = m_targetPos;
    }
    if (!owner)
        return;
    // Only the local player's avatar fires the shot at the tile. Another player's avatar has just
    // drawn the hit and clears its counters, as does a local shot that found no tile.
    if (tile && !owner->GetPacketReceiver())
        owner->FireChargedShot(tile);
    else
        owner->ResetChargedPunch();
}
