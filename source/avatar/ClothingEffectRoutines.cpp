// The 24 item-effect routines of the clothing pass, each devoted to one item or one owner state bit:
// recoloured shirts, thrusting back items, emitters started by chance, the punch bursts of two hand
// items, footprints, floating crowns and the timed bursts of hand 9342.
#include "avatar/ClothingEffectFrame.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "items/ItemPredicates.h"

#include <algorithm>
#include <cmath>

namespace clothing_fx {
namespace {

// Sets the hand emitter up at `at` toward the target and fires one burst at once.
void FireHandEmitter(Frame& fx, int32_t type, CL_Vec2<float> at, float angle)
{
    ParticleEmitter& hand = fx.Emitter(kSlotHand);
    // Setup comes first, then the target and a zero offset are written so that they are in place
    // when the burst is emitted. Stop ends the emitter afterwards, so each shot needs a call of
    // its own.
    hand.Setup(type, at, angle, false);
    hand.m_vars.m_targetPos = fx.d.m_targetPos;
    hand.m_vars.m_offset = {};
    hand.EmitBurst();
    hand.Stop();
}

// Routine 1: the state colours of the shirt emitter (and shirt 7584's own emitter).
void Routine1(Frame& fx)
{
    const uint32_t flags = fx.d.m_stateFlags;
    ParticleColor colour;
    // The first set bit wins: with 0x800000 and 0x400000 both set, the colour is (88/255, 1, 1).
    // With none of the three set the routine leaves the shirt emitter as it is and does not stop
    // type 184 either.
    if ((flags & 0x800000) != 0)
        colour = {88 / 255.0f, 1, 1};
    else if ((flags & 0x1000000) != 0)
        colour = {64 / 255.0f, 1, 126 / 255.0f};
    else if ((flags & 0x400000) != 0)
        colour = {1, 245 / 255.0f, 24 / 255.0f};
    else
        return;
    ParticleEmitter& shirt = fx.Emitter(kSlotShirt);
    // Shirt 7584 brings type 184 itself. Any other shirt has 184 stopped, and the colour below
    // then goes to whatever emitter the shirt slot holds.
    if (fx.Item(kSlotShirt) == 7584) {
        if (IdleOrOther(shirt, 184))
            shirt.Setup(184, fx.P, 0, false);
    } else {
        StopIfRuns(shirt, 184);
    }
    shirt.m_vars.m_pos = fx.P;
    shirt.m_vars.m_scale = fx.s;
    shirt.m_vars.m_color = colour;
}

// Routine 2: emitter 175 of chest 7652 while state bit 0x200000 is set, with effect 174 started at
// the same point in every call where the chest is worn and the bit is set.
void Routine2(Frame& fx)
{
    const bool worn = fx.Item(kSlotChest) == 7652;
    const bool on = (fx.d.m_stateFlags & 0x200000) != 0;
    ParticleEmitter& chest = fx.Emitter(kSlotChest);
    // A chest that was just taken off still passes while 175 runs, so the calls below get to deal
    // with the leftover. Once it has ended, the chest slot's emitter is left to other items.
    if (!worn && !Runs(chest, 175))
        return;
    fx.d.DriveSlotEmitter(kSlotChest, 7652, 175, fx.P, 0, false, true, on);
    if (!on)
        StopIfActiveAndRuns(chest, 175);
    else if (worn)
        fx.Start(174, fx.P);
}

// Routine 3: the flame under feet 7384 once the transformation flash has passed.
void Routine3(Frame& fx)
{
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    if (fx.Item(kSlotFeet) != 7384) {
        StopIfRuns(feet, 139);
        return;
    }
    // With pants 3464 the feet emitter is neither started, moved nor stopped here.
    if (fx.Item(kSlotPants) == 3464)
        return;
    const AvatarRenderData& d = fx.d;
    const uint32_t now = GetAvatarHost().GetNowTick();
    // The wait is strict: with m_faceFlashUntilTick at 10000 the first tick that can be ready is
    // 10501.
    const bool ready = (d.m_stateFlags & 0x80000) == 0 && now > d.m_faceFlashUntilTick + 500 && fx.Moving() &&
                       !fx.suppressed;
    // Readiness matters for starting only. An emitter that is already active keeps following the
    // avatar when it stands still or is suppressed, but its direction and offset then stay at
    // their last values.
    if (!feet.m_bActive && ready)
        feet.Setup(139, fx.P, 0, false);
    feet.m_vars.m_pos = fx.P;
    if (ready) {
        // The offset lies on the side the avatar faces away from: 13 to the right when facing
        // left, 13 to the left when facing right.
        feet.m_vars.m_value = fx.FacingLeft() ? 90.0f : 270.0f;
        feet.m_vars.m_offset = {fx.FacingLeft() ? 13.0f : -13.0f, -6};
    }
}

// Routine 4: the rocket boots of the record's own feet 9136 and 9138.
void Routine4(Frame& fx)
{
    // This reads OwnItem where the other routines read Item, so the choice depends on the record's
    // own feet.
    const uint16_t ownFeet = fx.OwnItem(kSlotFeet);
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    if (!IsRenderListItemE(ownFeet)) {
        StopIfRuns(feet, 291);
        StopIfRuns(feet, 287);
        return;
    }
    // Each boot has a pair of effects: the lasting one in the feet slot and, one number higher, a
    // separate one at the start. That is 291 with 292 for 9136, and 287 with 288 otherwise.
    const int32_t type = ownFeet == 9136 ? 291 : 287;
    const float distance = ownFeet == 9136 ? 20.0f : 24.0f;
    const bool left = fx.FacingLeft();
    // The separate effect belongs to the moment of starting and is not repeated while the slot
    // emitter stays active. Example: feet 9136 facing left at P (100, 50) start 292 at (120, 57)
    // with angle 180.
    if (!feet.m_bActive && !fx.suppressed && fx.Moving()) {
        feet.Setup(type, fx.P, 0, false);
        const CL_Vec2<float> at{left ? fx.P.x + distance : fx.P.x - distance, fx.P.y + 7};
        if (ParticleEmitter* started = fx.Start(type + 1, at, left ? 180.0f : 90.0f))
            started->m_vars.m_targetPos = fx.d.m_targetPos;
    }
    // The position follows in every frame, but a suppressed frame keeps the offset written before
    // it.
    feet.m_vars.m_pos = fx.P;
    if (!fx.suppressed)
        feet.m_vars.m_offset = {left ? 32.0f : -32.0f, -15};
}

// Routine 5: hands 7470 and 9738 fire at the target in every frame of their punch.
void Routine5(Frame& fx)
{
    const AvatarRenderData& d = fx.d;
    const uint16_t hand = fx.Item(kSlotHand);
    if ((hand != 7470 && hand != 9738) || d.m_punchEffectId != 102 || d.m_animState != kAnimPunch)
        return;
    const CL_Rect<float>& r = d.m_rect;
    // The muzzle point lies 10 to one side of the middle of the rectangle. With left 100 and right
    // 120, a Left() of 1 gives x 120 and a Left() of 0 gives x 100.
    CL_Vec2<float> q{r.left + (r.right - r.left) / 2 - 10 + 20 * fx.Left(), r.bottom - 24};
    // The angle is measured here, before the seat can move the point, so a seated avatar fires
    // from the seat with the angle of the standing point.
    const float a = AngleBetweenPointsDeg(d.m_targetPos, q);
    // Hand 7470 is served before the suppression test and therefore fires even in suppressed
    // frames; 9738 does not.
    if (hand == 7470) {
        FireHandEmitter(fx, 154, q, a);
        return;
    }
    if (fx.suppressed)
        return;
    if (fx.Seated())
        q = {d.GetSeatPosition().x, q.y - 6};
    // Both bursts go through the same slot emitter. The first is emitted and stopped before the
    // second Setup takes the emitter over, so the slot is left with type 401.
    FireHandEmitter(fx, 35, q, a);
    FireHandEmitter(fx, 401, q, a);
}

// Routine 6: back 7834 sets emitter 163 up again in every frame in which the owner's m_bItemJump
// is set, without asking whether it already runs.
void Routine6(Frame& fx)
{
    if (fx.Item(kSlotBack) == 7834 && fx.owner.m_bItemJump)
        fx.Emitter(kSlotBack).Setup(163, fx.P, 0, false);
}

// Routine 7: back 7734 starts emitter 196 on an item jump and stops it once the avatar falls.
void Routine7(Frame& fx)
{
    if (fx.Item(kSlotBack) != 7734)
        return;
    ParticleEmitter& back = fx.Emitter(kSlotBack);
    // Screen y grows downwards, so a positive velocity means falling. The two branches exclude
    // each other: the frame that starts the emitter never stops it, whatever the velocity.
    if (!back.m_bActive && fx.owner.m_bItemJump)
        back.Setup(196, fx.P, 0, false);
    else if (fx.d.m_velocity.y > 0)
        back.Stop();
}

// Routines 8 to 10: an emitter that starts now and then and keeps the avatar's scale.
void StartByChance(Frame& fx, ClothingSlot slot, int32_t type, int32_t chance)
{
    // The chance is drawn only while the emitter is inactive, so a running one is not restarted.
    // The scale is written in either case, which lets a running emitter follow a change of the
    // avatar's size.
    ParticleEmitter& emitter = fx.Emitter(slot);
    if (!emitter.m_bActive && Chance(chance))
        emitter.Setup(type, fx.P, 0, false);
    emitter.m_vars.m_scale = fx.s;
}

// Routine 8: shirt 7948 with emitter 213.
void Routine8(Frame& fx)
{
    if (fx.Item(kSlotShirt) == 7948)
        StartByChance(fx, kSlotShirt, 213, 20);
}

// Routine 9: face 9314 with emitter 324; it passes 200 as its chance where routines 8 and 10 pass
// 20.
void Routine9(Frame& fx)
{
    if (fx.Item(kSlotFace) == 9314)
        StartByChance(fx, kSlotFace, 324, 200);
}

// Routine 10: hair 8480 with emitter 256. While the body is hidden it starts nothing and leaves a
// running emitter unscaled, but does not stop it.
void Routine10(Frame& fx)
{
    if (fx.Item(kSlotHair) == 8480 && fx.bodyVisible)
        StartByChance(fx, kSlotHair, 256, 20);
}

// Routine 11: hand 7912 keeps emitter 214 going in the hand slot and now and then starts a
// separate 215 beside it.
void Routine11(Frame& fx)
{
    ParticleEmitter& hand = fx.Emitter(kSlotHand);
    if (fx.Item(kSlotHand) != 7912) {
        StopIfActiveAndRuns(hand, 214);
        return;
    }
    // The slot may still hold another item's emitter, so it is stopped before 214 is set up on it.
    if (IdleOrOther(hand, 214)) {
        hand.Stop();
        hand.Setup(214, fx.P, 0, false);
    }
    hand.m_vars.m_scale = fx.s;
    // The separate emitter gets the scale once, at its start, while the slot emitter above gets it
    // in every frame. Start can return null, hence the test.
    if (Chance(20))
        if (ParticleEmitter* started = fx.Start(215, fx.P, 0, true))
            started->m_vars.m_scale = fx.s;
}

// Routines 12 and 13: prints behind feet that walk on the ground.
void SpawnGroundPrint(Frame& fx, int32_t effect)
{
    // State bit 0x1 suppresses the prints. The print lies 15 behind P: a Left() of 1 gives P.x +
    // 15 and a Left() of 0 gives P.x - 15.
    if (fx.d.m_onGround && fx.MovingSideways() && (fx.d.m_stateFlags & 0x1) == 0)
        fx.Spawn(effect, fx.P.x - 15 + 30 * fx.Left(), fx.P.y, fx.FacingLeft() ? 0.0f : 180.0f, 1, 1);
}

// Routine 12: prints of feet 8370 and the trail of hat 9608. The two are independent, so an avatar
// wearing both can spawn both in one frame.
void Routine12(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 8370)
        SpawnGroundPrint(fx, 294);
    // Unlike the prints, the hat's trail does not need the ground. At position (200, 100) with
    // scale 1 and facing left it spawns at (218, 62), behind and above the avatar.
    if (fx.Item(kSlotHat) == 9608 && fx.MovingSideways()) {
        const AvatarRenderData& d = fx.d;
        const float x = d.m_pos.x + (fx.FacingLeft() ? 18 : -18) * fx.s.x;
        fx.Spawn(372, x, d.m_pos.y - 38 * fx.s.y, fx.FacingLeft() ? 0.0f : 180.0f, 1, 1);
    }
}

// Routine 13: feet 8512 leave effect 296 under the same conditions as the prints of routine 12.
void Routine13(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 8512)
        SpawnGroundPrint(fx, 296);
}

// The base of the floating crowns: the seat or bed point on a tile, else `standing`.
CL_Vec2<float> CrownBase(const Frame& fx, CL_Vec2<float> standing)
{
    const AvatarRenderData& d = fx.d;
    // The tile is looked up only for a seated or sleeping avatar. When none is found, the caller's
    // standing point serves as well.
    const Tile* tile = (fx.Seated() || fx.Sleeping()) ? GetTileUnderAvatar(fx.owner) : nullptr;
    if (!tile)
        return standing;
    const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
    // Seated is tested first, so it decides if both states hold; what remains below is the
    // sleeping case.
    if (fx.Seated())
        return ComputeTileAnchoredPosition(d.m_rect, fx.s, flipped, true, tile->GetVisibleForeground(), 10, 8, 2, 10);
    return ComputeGridAnchor(d.m_rect, {0, 0}, fx.s, flipped);
}

// Four points of a crown over the head (routines 14 and 16); `value` is the spawns' second value;
// `scaledSteps`: the steps between the points grow with the avatar's scale.
void SpawnCrown(Frame& fx, int32_t effect, CL_Vec2<float> base, float lift, float shift, float value,
                bool scaledSteps)
{
    const CL_Vec2<float> s = fx.s;
    // Each pair of points shares one sway and one random shift, so the gap within a pair stays
    // fixed while the pairs drift against each other. With pulses, random shifts and render offset
    // at 0, scale 1, no lift or shift and base (100, 200), the points are (91, 166), (107, 166),
    // (98, 164) and (106, 164).
    const float x1 = base.x + (2 * SinPulseSystem(1800) + RandomRangeFloat(-2, 2) - 9) * s.x + shift;
    const float y = std::floor(base.y) + (2 * SinPulseSystem(1000) - 34 + fx.d.m_renderOffset.y) * s.y - lift;
    const float x2 = base.x - (2 * SinPulseSystem(1800) + RandomRangeFloat(-2, 2) + 4) * s.x / 2 + shift;
    // At scale 2 the scaled steps are 32 and 16 with a drop of 4; unscaled they stay 16, 8 and 2,
    // although the points' distance from the base still grows.
    const float step = scaledSteps ? s.x : 1.0f;
    const float drop = scaledSteps ? 2 * s.y : 2.0f;
    fx.Spawn(effect, x1, y, 0, 1, value);
    fx.Spawn(effect, x1 + 16 * step, y, 0, 1, value);
    fx.Spawn(effect, x2, y - drop, 0, 1, value);
    fx.Spawn(effect, x2 + 8 * step, y - drop, 0, 1, value);
}

// Routine 14: crown effect 231 for bit 0x1 of m_stateFlags2. It depends on no item and does not
// ask whether the body is visible.
void Routine14(Frame& fx)
{
    if ((fx.d.m_stateFlags2 & 0x1) != 0)
        SpawnCrown(fx, 231, CrownBase(fx, fx.d.m_pos), 0, 0, 0, true);
}

// Routine 15: bit 0x2 of m_stateFlags2 starts effect 227 in every call made while the avatar is on
// the ground.
void Routine15(Frame& fx)
{
    if ((fx.d.m_stateFlags2 & 0x2) != 0 && fx.d.m_onGround)
        fx.Start(227, fx.P);
}

// Routine 16: the crown of the hats in item list A, effect 274, hidden with the body and while
// dying. The step table gives it tick gate T100.
void Routine16(Frame& fx)
{
    const uint16_t hat = fx.Item(kSlotHat);
    if (!IsHatItemListA(hat) || !fx.bodyVisible || fx.Dying())
        return;
    // Feet 7384 without pants 3464, the pair that routine 3 gives its flame, raise the crown by 6
    // scaled units. The items alone decide, whether or not the flame is burning.
    const float lift = fx.Item(kSlotFeet) == 7384 && fx.Item(kSlotPants) != 3464 ? 6 * fx.s.y : 0.0f;
    const float shift = (fx.FacingLeft() ? -5.0f : 5.0f) * fx.s.x;
    // The hat's item id travels as the spawns' second value. The standing base mixes two points: x
    // from P and y from the avatar's position.
    SpawnCrown(fx, 274, CrownBase(fx, {fx.P.x, fx.d.m_pos.y}), lift, shift, static_cast<float>(hat), false);
}

// Routine 17: feet 8834 run emitter 259 in fits. A roll of 30 or more takes the same path as
// missing feet and stops the emitter, so it lasts only as long as the rolls keep succeeding.
void Routine17(Frame& fx)
{
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    if (fx.Item(kSlotFeet) == 8834 && RandomInt(100) < 30) {
        if (IdleOrOther(feet, 259)) {
            feet.Stop();
            feet.Setup(259, fx.P, 0, false);
        }
        feet.m_vars.m_scale = fx.s;
        return;
    }
    StopIfActiveAndRuns(feet, 259);
}

// Routine 18: back 9172 trails behind the movement, its offset against the velocity.
void Routine18(Frame& fx)
{
    ParticleEmitter& back = fx.Emitter(kSlotBack);
    // Standing still or being suppressed ends the trail just as taking the item off does.
    if (fx.Item(kSlotBack) != 9172 || !fx.Moving() || fx.suppressed) {
        StopIfActiveAndRuns(back, 295);
        return;
    }
    if (IdleOrOther(back, 295))
        back.Setup(295, fx.P, 0, false);
    back.m_vars.m_value = fx.FacingLeft() ? 0.0f : 180.0f;
    const CL_Vec2<float> v = fx.d.m_velocity;
    // Velocity (100, -50) gives offset (-30, 22). At a sideways speed of 200 the raw -60 is held
    // at -36, so a fast avatar does not leave its trail far behind.
    back.m_vars.m_offset = {std::clamp(-0.3f * v.x, -36.0f, 36.0f), std::clamp(7 - 0.3f * v.y, -36.0f, 36.0f)};
}

// Routine 19: shirt 9178 drives emitter 303 and keeps it at the avatar's scale.
void Routine19(Frame& fx)
{
    if (fx.Item(kSlotShirt) != 9178)
        return;
    ParticleEmitter& shirt = fx.d.DriveSlotEmitter(kSlotShirt, 9178, 303, fx.P, 0, false, false, true);
    shirt.m_vars.m_scale = fx.s;
    // Only the complete set of hand 9176, pants 9180, feet 9174 and back 9172 together with the
    // shirt lifts the emitter by 13 scaled units.
    if (fx.Item(kSlotHand) == 9176 && fx.Item(kSlotPants) == 9180 && fx.Item(kSlotFeet) == 9174 &&
        fx.Item(kSlotBack) == 9172)
        shirt.m_vars.m_offset = {0, -13 * fx.s.y};
}

// Routine 20: hand 9342 bursts from the front arm now and then.
void Routine20(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    // Leaving here also skips the countdown below, so the burst timer stands still in the air and
    // during a punch.
    if (fx.Item(kSlotHand) != 9342 || d.m_animState == kAnimAir || d.m_animState == kAnimPunch)
        return;
    const CL_Vec2<float> z = ComputeRotatedArmOffsetEx(d.m_pos, d.m_renderOffset, fx.FacingLeft(), d.m_frontArmAngle,
                                                       fx.s, true, 9, 6, true, -7, -12);
    // Adding to the timer instead of setting it carries the overshoot into the next wait: -0.01
    // with a random part of 0.4 becomes 0.89. A wait is between 0.75 and 1.25, and it is set even
    // when Start returns null.
    if (d.m_handBurstTimer <= 0) {
        if (ParticleEmitter* started = fx.Start(318, z + fx.D, d.m_frontArmAngle))
            started->m_vars.m_scale = fx.s;
        d.m_handBurstTimer += 0.5f + RandomRangeFloat(0.25f, 0.75f);
    }
    d.m_handBurstTimer -= d.m_frameDelta;
}

// Routine 21: skates that trail in their own colour while sliding.
void Routine21(Frame& fx)
{
    const uint16_t feetItem = fx.Item(kSlotFeet);
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    const bool skates = feetItem == 7518 || feetItem == 7530 || feetItem == 10404;
    // Sliding needs sideways movement plus either extended legs or the ground. Otherwise both
    // skate types are stopped, whichever of them was running.
    if (!skates || !(fx.d.m_legsExtended || fx.d.m_onGround) || !fx.MovingSideways()) {
        StopIfRuns(feet, 150);
        StopIfRuns(feet, 568);
        return;
    }
    const int32_t type = feetItem == 10404 ? 568 : 150;
    if (IdleOrOther(feet, type))
        feet.Setup(type, fx.P, 0, false);
    // Skates 10404 are white. The other two take the base colour of the item whose id is one
    // higher, 7519 for 7518 and 7531 for 7530; without such an item the emitter's colour is left
    // alone.
    if (feetItem == 10404) {
        if (fx.suppressed)
            feet.m_vars.m_offset = {0, -10};
        SetColor(feet, 1, 1, 1);
    } else if (const ItemInfo* colour = GetItemInfoManager()->GetItem(feetItem + 1)) {
        SetColorFromValue(feet, colour->baseColor);
    }
    // The trail's angle tilts away from 90 by h: skates 7530 get 103 facing left and 77 facing
    // right, the others 100 and 80.
    const float h = feetItem == 7530 ? 13.0f : 10.0f;
    feet.m_vars.m_value = fx.FacingLeft() ? 90 + h : 90 - h;
}

// Routine 22: faces 7396, 7402 and 7404 share emitter 151.
void Routine22(Frame& fx)
{
    const uint16_t face = fx.Item(kSlotFace);
    ParticleEmitter& emitter = fx.Emitter(kSlotFace);
    if (face != 7396 && face != 7402 && face != 7404) {
        StopIfRuns(emitter, 151);
        return;
    }
    // A hidden body leaves the emitter untouched: it is not stopped, moved or rescaled.
    if (!fx.bodyVisible)
        return;
    const AvatarRenderData& d = fx.d;
    // Moving is needed only to start; afterwards the emitter also follows an avatar at rest. The
    // point given to Setup is replaced by P in the same call.
    if (IdleOrOther(emitter, 151) && fx.Moving() && !fx.suppressed)
        emitter.Setup(151, {d.m_pos.x + fx.s.x * d.m_renderOffset.x, d.m_pos.y + fx.s.y * d.m_renderOffset.y}, 0,
                      false);
    emitter.m_vars.m_pos = fx.P;
    emitter.m_vars.m_scale = fx.s;
}

// Routine 23: chest 8924 spawns effect 91 on one of three random values while moving, at a height
// between P and 32 scaled units above it.
void Routine23(Frame& fx)
{
    if (fx.Item(kSlotChest) != 8924 || !fx.Moving() || RandomInt(3) != 1)
        return;
    fx.Spawn(91, fx.P.x, fx.P.y + RandomRangeFloat(-32, 0) * fx.s.y, 0, 2);
}

// Routine 24: chest 8614 lets the pet leave a wake as it runs.
void Routine24(Frame& fx)
{
    if (fx.Item(kSlotChest) != 8614)
        return;
    CL_Vec2<float> g = fx.PetPoint();
    g.x += static_cast<float>(RandomRangeInt(-10, 10));
    g.y += static_cast<float>(RandomRangeInt(-10, 10));
    const float v = fx.owner.m_pet.m_velocity.x;
    // Speeds from -20 to 20 leave no wake. Running right places it 12 to the left and running left
    // 12 to the right, each with a spread of 10: from g.x 300 a pet running right gets x between
    // 278 and 298.
    if (v > 20) {
        const float x = g.x - 12 - RandomRangeFloat(-10, 10);
        fx.Spawn(8, x, g.y + RandomRangeFloat(-10, 10), 180, 1);
    } else if (v < -20) {
        const float x = g.x + 12 - RandomRangeFloat(-10, 10);
        fx.Spawn(8, x, g.y + RandomRangeFloat(-10, 10), 0, 1);
    }
}

// Several routines write to the same slot's emitter: 3, 4, 17 and 21 share the feet, 1, 8 and 19
// the shirt. When steps run in table order the later routine has the last word, so reordering can
// change what is seen. Only 16 is gated here.
constexpr Step kRoutines1To20[] = {
    {StepKind::Routine, 1, TickGate::None, Routine1},   {StepKind::Routine, 2, TickGate::None, Routine2},
    {StepKind::Routine, 3, TickGate::None, Routine3},   {StepKind::Routine, 4, TickGate::None, Routine4},
    {StepKind::Routine, 5, TickGate::None, Routine5},   {StepKind::Routine, 6, TickGate::None, Routine6},
    {StepKind::Routine, 7, TickGate::None, Routine7},   {StepKind::Routine, 8, TickGate::None, Routine8},
    {StepKind::Routine, 9, TickGate::None, Routine9},   {StepKind::Routine, 10, TickGate::None, Routine10},
    {StepKind::Routine, 11, TickGate::None, Routine11}, {StepKind::Routine, 12, TickGate::None, Routine12},
    {StepKind::Routine, 13, TickGate::None, Routine13}, {StepKind::Routine, 14, TickGate::None, Routine14},
    {StepKind::Routine, 15, TickGate::None, Routine15}, {StepKind::Routine, 16, TickGate::T100, Routine16},
    {StepKind::Routine, 17, TickGate::None, Routine17}, {StepKind::Routine, 18, TickGate::None, Routine18},
    {StepKind::Routine, 19, TickGate::None, Routine19}, {StepKind::Routine, 20, TickGate::None, Routine20},
};

constexpr Step kRoutines21To23[] = {
    {StepKind::Routine, 21, TickGate::None, Routine21},
    {StepKind::Routine, 22, TickGate::None, Routine22},
    {StepKind::Routine, 23, TickGate::None, Routine23},
};

// Routine 24 is gated by T100, unlike the three in the table above.
constexpr Step kRoutine24[] = {{StepKind::Routine, 24, TickGate::T100, Routine24}};

}  // namespace

// The spans point into constexpr arrays with static storage, so callers may keep them for the life
// of the program.
std::span<const Step> RoutinesOneToTwenty() { return kRoutines1To20; }
std::span<const Step> RoutinesTwentyOneToTwentyThree() { return kRoutines21To23; }
std::span<const Step> RoutineTwentyFour() { return kRoutine24; }

}  // namespace clothing_fx
