// Built-in clothing effect cases 28 to 66: hats and feet that spark, the pet's sparkles, the owner's
// lock glow and aura bits, the jets and skids of hand 1876, pants 4946 and feet 6372, the feet
// emitters of the skates, and the dust and prints of walking feet.
#include "avatar/ClothingEffectFrame.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "world/ColorConversion.h"
#include "world/Tile.h"
#include "world/TileExtra.h"

#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace clothing_fx {
namespace {

// Turns worn items, owner flags and movement into particles, and keeps the looping emitters of the
// pants and feet slots in step with the avatar. Plain cases test item and state, pick a point and
// spawn. The jet and skate cases hold an emitter over several passes: they set it up when it is
// idle or runs another effect, refresh its facing, and stop it when the state ends. Jets and
// skates share the feet emitter, so they name the effect number when they stop it. The closing
// table pairs each case with its number and gate, and the accessor returns it.
constexpr float kAtan2ToDegrees = 180.0f / 3.141592f;

void Case28(Frame& fx)
{
    // RandomInt(3) == 0 drops the pass, so about two passes in three spark.
    if (fx.Item(kSlotHat) != 2486 || !fx.bodyVisible || RandomInt(3) == 0)
        return;
    fx.Spawn(87, fx.cx, fx.cy - 32 * fx.s.y, 270, 10);
}

void Case29(Frame& fx)
{
    if (fx.Item(kSlotHat) != 4626 || !fx.bodyVisible || !Chance(4))
        return;
    // Offsets are multiplied by the scale, so the sparks keep their place around the hat of a
    // larger or smaller avatar.
    const float x = fx.cx + RandomRangeFloat(-14, 14) * fx.s.x;
    const float y = fx.cy - RandomRangeFloat(20, 28) * fx.s.y;
    fx.Spawn(223, x, y);
}

void Case30(Frame& fx)
{
    // With the legs extended or worn flag 0 set, the feet give off nothing.
    if (fx.Item(kSlotFeet) != 3696 || fx.d.m_legsExtended || fx.WornFlag(0) || RandomInt(3) == 0)
        return;
    const float x = fx.cx + RandomRangeFloat(-16, 16);
    const float y = fx.cy + RandomRangeFloat(8, 14);
    fx.Spawn(87, x, y, 270, RandomRangeFloat(0, 10));
}

// The pet's point with a whole-pixel jitter (x drawn first).
CL_Vec2<float> JitteredPetPoint(const Frame& fx)
{
    const CL_Vec2<float> pet = fx.PetPoint();
    // Two separate statements fix the order of the draws, which a single braced or call expression
    // would make easy to change by accident.
    const float dx = static_cast<float>(RandomRangeInt(-10, 10));
    const float dy = static_cast<float>(RandomRangeInt(-10, 10));
    return {pet.x + dx, pet.y + dy};
}

// Cases 31 to 33, 35 and 36: an item that makes its wearer's pet sparkle.
template <ClothingSlot slot, uint16_t item, int32_t effect>
void PetSparkleCase(Frame& fx)
{
    // Slot, item and effect are template arguments, so each use in the table becomes a plain
    // function that takes only the Frame.
    if (fx.Item(slot) != item)
        return;
    const CL_Vec2<float> at = JitteredPetPoint(fx);
    fx.Spawn(effect, at.x, at.y, 0, 1);
}

void Case34(Frame& fx)
{
    if (fx.Item(kSlotChest) == 9254)
        fx.Start(304, JitteredPetPoint(fx));
}

void Case37(Frame& fx)
{
    if (fx.Item(kSlotHand) != 7750)
        return;
    // Unlike the neighbouring pet cases, this one uses the pet's point without jitter.
    const CL_Vec2<float> pet = fx.PetPoint();
    fx.Spawn(98, pet.x, pet.y, 0, 0.5f);
}

void Case38(Frame& fx)
{
    // The chance covers spark and sound together, so the sound is not heard without a spark.
    if (fx.Item(kSlotHand) != 7650 || !Chance(3))
        return;
    CL_Vec2<float> point = fx.d.GetFrontArmMountPoint(fx.s, 10, 10);
    point.x += static_cast<float>(RandomRangeInt(-10, 10));
    point.y += static_cast<float>(RandomRangeInt(-10, 10));
    fx.Start(176, point);
    fx.owner.PlayPositionedSound("audio/spark.wav");
}

// Case 39: back 3512 scatters notes, faster while dancing.
void Case39(Frame& fx)
{
    if (fx.Item(kSlotBack) != 3512)
        return;
    // Needs both ticks, so the table leaves the case ungated. When both fall on one frame a
    // dancing avatar takes the beat, with any angle from 0 to 360; the 0.3 s tick alone gives 80
    // to 100.
    const bool dancingBeat = fx.Dancing() && fx.ticks.tick100;
    if (!dancingBeat && !fx.ticks.tick300)
        return;
    const float x = RandomRangeFloat(fx.L, fx.R);
    const float y = RandomRangeFloat(fx.cy, fx.B);
    fx.Spawn(53, x, y, dancingBeat ? RandomRangeFloat(0, 360) : RandomRangeFloat(80, 100));
}

void Case40(Frame& fx)
{
    const uint16_t back = fx.Item(kSlotBack);
    if (back != 3144 && back != 7502)
        return;
    const float x = fx.RearHalfX() + fx.f * fx.D.x;
    const float y = RandomRangeFloat(fx.cy, fx.B) + fx.D.y;
    fx.Spawn(102, x, y, 0, 1);
}

// Case 41: the owner of the world's lock of item 4802 glows in the rainbow's colour.
void Case41(Frame& fx)
{
    AvatarHost& host = GetAvatarHost();
    const Tile* lock = host.GetWorldLockTile();
    // The order matters: the tile is tested before its foreground is read, and the extra data
    // before its flags and owner.
    if (!lock || lock->GetVisibleForeground() != 4802 || !lock->m_extra || (lock->m_extra->m_flags & 0x80) == 0 ||
        lock->m_extra->m_owner != fx.owner.m_userID)
        return;
    // The counter times 4 is brought below 360 by repeated subtraction: a counter of 100 gives 400
    // and then 40.
    float hue = host.GetRainbowCounter() * 4;
    while (hue >= 360)
        hue -= 360;
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    HSVToRGB(hue, 1, 1, &r, &g, &b);
    // Red, green and blue go into the second, third and top byte. With channels up to 255 the sum
    // is at most 4294967040, which fits 32 bits. The low byte stays zero, so 24 significant bits
    // remain and the cast to float below is exact. Using the low byte would lose that.
    const uint32_t packed = static_cast<uint32_t>(r) * 256u + static_cast<uint32_t>(g) * 65536u +
                            static_cast<uint32_t>(b) * 16777216u;
    fx.Spawn(234, 0, 0, 0, 0, static_cast<float>(packed), fx.OwnerId());
}

void Case42(Frame& fx)
{
    // Depends on an owner state flag and not on a worn item. The point is left at 0, 0 and the
    // owner's id is passed instead.
    if ((fx.d.m_ownerStateFlags & 0x40000) != 0)
        fx.Spawn(111, 0, 0, 0, 0, 0, fx.OwnerId());
}

void Case43(Frame& fx)
{
    if (fx.Item(kSlotShirt) == 8488 && !fx.suppressed)
        fx.Spawn(302, 0, 0, 0, 0, 0, fx.OwnerId());
}

void Case44(Frame& fx)
{
    if ((fx.d.m_ownerStateFlags & 0x20000) == 0)
        return;
    const CL_Vec2<float> at = fx.RandomBodyPoint();
    fx.Spawn(2, at.x, at.y, 0, 1);
}

// Case 45, feet 6372: the jets under the hovering feet and their looping emitter.
void RunFeetJets(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    // The glide and the jump window belong to case 71, which gives the same feet their exhaust, so
    // the ground jets stop here first.
    if (d.m_itemGlideUsed || d.m_jumpEffectTimer > 0 || fx.Airborne() || fx.Dying()) {
        StopIfActiveAndRuns(feet, 74);
        return;
    }
    const float e = fx.cx + 11;
    if (Chance(3)) {
        // One jet jitters up to 10 px around cx + 11. The other, below, stays at cx - 13 for
        // Left() 0 or cx - 11 for Left() 1.
        const float x = e + static_cast<float>(RandomRangeInt(-10, 10)) + fx.f * fx.D.x;
        fx.Spawn(53, x, fx.B - 6, RandomRangeFloat(200, 340), 0, 0, fx.OwnerId());
    }
    if (Chance(3))
        fx.Spawn(53, e + 2 * fx.Left() - 24 + fx.f * fx.D.x, fx.B - 6, RandomRangeFloat(200, 340), 0, 0, fx.OwnerId());
    // Sound and setup happen only when the emitter is not yet running effect 74, so the loop is
    // not restarted on each pass.
    if (IdleOrOther(feet, 74)) {
        d.PlayThrusterSound();
        feet.Setup(74, {fx.cx, fx.B}, 0, false);
    }
    // Written on each pass that gets here, because the running emitter has to follow the avatar
    // and its turns.
    feet.m_vars.m_pos = {fx.cx, fx.B + 8};
    feet.m_vars.m_value = fx.FacingLeft() ? 270.0f : 90.0f;
}

// Case 45, pants 4946: jets on the ground and the pants emitter; hand 1876 only sparks.
void RunPantsJets(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    ParticleEmitter& pants = fx.Emitter(kSlotPants);
    // The airborne side of these pants is handled by case 71. Unlike the feet jets, this test does
    // not look at dying.
    if (d.m_itemGlideUsed || d.m_jumpEffectTimer > 0 || fx.Airborne()) {
        StopIfActiveAndRuns(pants, 12);
        return;
    }
    const float e = fx.cx + 11;
    const float x = e + static_cast<float>(RandomRangeInt(-10, 10)) + fx.f * fx.D.x;
    // Both sparks come on each call, without the Chance(3) that thins out the feet jets.
    fx.Spawn(35, x, fx.B - 6, RandomRangeFloat(200, 340), 0, 0, fx.OwnerId());
    fx.Spawn(35, e + 2 * fx.Left() - 24 + fx.f * fx.D.x, fx.B - 6, RandomRangeFloat(200, 340), 0, 0, fx.OwnerId());
    if (IdleOrOther(pants, 12))
        pants.Setup(12, {fx.cx, fx.B}, 0, false);
    pants.m_vars.m_pos = {fx.cx, fx.B + 8};
    pants.m_vars.m_value = fx.FacingLeft() ? 270.0f : 90.0f;
}

void Case45(Frame& fx)
{
    const bool hand = fx.Item(kSlotHand) == 1876;
    // Suppression rules out pants and feet already here, but not the hand item.
    const bool pants = !fx.suppressed && fx.Item(kSlotPants) == 4946;
    const bool feet = !fx.suppressed && fx.Item(kSlotFeet) == 6372;
    // Frames without the 0.1 s tick also end here, so the jets are driven only on tick frames.
    // That is why the table must leave this case ungated.
    if (!fx.ticks.tick100 || !(hand || pants || feet) || fx.WornFlag(1)) {
        ParticleEmitter& pantsEmitter = fx.Emitter(kSlotPants);
        // One emitter is stopped per pass, the pants first. The numbers 12 and 74 protect other
        // effects in these slots, such as the skates of case 46.
        if (pantsEmitter.m_bActive && Runs(pantsEmitter, 12))
            pantsEmitter.Stop();
        else
            StopIfActiveAndRuns(fx.Emitter(kSlotFeet), 74);
        return;
    }
    const bool excluded = fx.Seated() || fx.suppressed || (fx.Sleeping() && fx.d.IsSleepSpotUnder());
    // Feet come before pants, and pants before the hand. The hand branch does not test excluded,
    // so hand 1876 still sparks on a seated avatar or when the jets are ruled out.
    if (feet && !excluded) {
        RunFeetJets(fx);
    } else if (pants && !excluded) {
        RunPantsJets(fx);
    } else if (hand) {
        const float x0 = RandomRangeFloat(fx.L - 4, fx.R + 4);
        fx.Spawn(95, x0 + fx.f * fx.D.x, fx.B + fx.D.y, RandomRangeFloat(0, 360), 0, 0, fx.OwnerId());
    }
}

// Case 46: the skates and boots that keep a sounding feet emitter.
int32_t SkateEffectType(uint16_t feet)
{
    // 0 means that the feet are no skates; the caller relies on it to stop the emitter.
    switch (feet) {
    case 5212: return 33;
    case 7298: return 126;
    case 7296:
    case 7918: return 127;
    default: return 0;
    }
}

void Case46(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    ParticleEmitter& emitter = fx.Emitter(kSlotFeet);
    const uint16_t feet = fx.Item(kSlotFeet);
    const int32_t type = SkateEffectType(feet);
    if (type == 0 || (d.m_wornObjectFlags & 0x1) != 0) {
        // The item worn before is not known here, so all three skate effects are tried. The jets'
        // effect 74 in the same slot is not among them.
        for (const int32_t skate : {33, 126, 127})
            StopIfRuns(emitter, skate);
        return;
    }
    const bool left = fx.FacingLeft();
    // Also true when another effect is running, so a change from feet 5212 to 7298 replaces effect
    // 33 with 126.
    if (IdleOrOther(emitter, type)) {
        if (feet == 7918)
            emitter.Setup(type, {d.m_pos.x + (left ? -34.0f : 34.0f), d.m_pos.y}, left ? 42.0f : 43.0f, true);
        else
            emitter.Setup(type, d.m_pos, 0, true);
    }
    // Repeated after setup, since the avatar can turn while the emitter keeps running.
    if (feet == 7918) {
        emitter.m_vars.m_value = left ? 42.0f : 43.0f;
        emitter.m_vars.m_offset = {left ? -34.0f : 34.0f, 2};
    } else {
        emitter.m_vars.m_value = left ? 270.0f : 90.0f;
    }
    const uint8_t state = d.m_animState;
    // Has to stay last: in these poses the emitter may have been set up just above, and it is
    // stopped within the same pass.
    if (fx.Seated() || state == kAnimSleep || state == kAnimNo || state == kAnimCheer)
        emitter.Stop();
}

void Case47(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 3074 || fx.d.m_legsExtended || fx.WornFlag(0))
        return;
    const float x = RandomRangeFloat(fx.L - 4, fx.R + 4) + fx.f * fx.D.x;
    fx.Spawn(152, x, fx.B + fx.D.y, RandomRangeFloat(0, 360), 0, 0, fx.OwnerId());
}

void Case48(Frame& fx)
{
    if (fx.Item(kSlotHat) == 3462)
        fx.Spawn(65, fx.d.m_pos.x + fx.f * fx.D.x, fx.T + fx.D.y - 16);
}

void Case49(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    if ((feet != 2048 && feet != 2064) || fx.Sleeping() || fx.Seated() || fx.d.m_legsExtended || fx.WornFlag(0))
        return;
    // Reaches from 4 px outside to 6 px inside the side the avatar faces. The minus sign for the
    // right side mirrors the range.
    const float x = fx.FacingLeft() ? fx.L + RandomRangeFloat(-4, 6) : fx.R - RandomRangeFloat(-4, 6);
    // The draw and the added 3 put y between B - 6 and B + 1 before the offsets.
    const float y = fx.B - RandomRangeFloat(2, 9) + 3 + fx.d.m_renderOffset.y;
    fx.Spawn(feet == 2064 ? 113 : 112, x + fx.f * fx.D.x, y + fx.D.y, fx.FacingLeft() ? 0.0f : 180.0f, 30);
}

void Case50(Frame& fx)
{
    if (fx.Item(kSlotHand) != 1804)
        return;
    // The argument is random too, so the notes are scattered along the item and then moved by up
    // to 3 px each way.
    const CL_Vec2<float> hand = fx.HandPoint(RandomRangeFloat(-16, 16));
    const float x = hand.x + RandomRangeFloat(-3, 3);
    const float y = hand.y + RandomRangeFloat(-3, 3);
    fx.Spawn(53, x, y, RandomRangeFloat(0, 360));
}

void Case51(Frame& fx)
{
    if (fx.Item(kSlotHand) != 3578)
        return;
    const CL_Vec2<float> hand = fx.HandPoint(11);
    fx.Spawn(43, hand.x, hand.y - 4, RandomRangeFloat(0, 360), -1);
}

// Cases 52 and 53: streaks along the movement from the unmoved rectangle.
void SpawnAlongMovement(Frame& fx, int32_t effect, float yFrom, float yTo)
{
    const CL_Rect<float>& r = fx.d.m_rect;
    const float x = RandomRangeFloat(r.left, r.right);
    const float y = RandomRangeFloat(yFrom, yTo);
    // The streak takes its angle from the velocity and its length value from the speed: 100
    // becomes 0.5.
    fx.Spawn(effect, x, y, AngleBetweenPointsDeg(fx.d.m_velocity, {0, 0}), fx.Speed() / 200);
}

void Case52(Frame& fx)
{
    if (fx.Item(kSlotChest) == 4988 && fx.Moving() && !fx.suppressed)
        SpawnAlongMovement(fx, 236, fx.d.m_rect.top, fx.d.m_rect.bottom);
}

void Case53(Frame& fx)
{
    if (fx.Item(kSlotHat) != 6782 || !fx.Moving() || fx.suppressed || !fx.bodyVisible)
        return;
    const float top = fx.d.m_rect.top;
    const float h = fx.d.m_rect.bottom - top;
    // The band runs from half a height above the rectangle to a quarter below its top: top 100 and
    // height 40 give y from 80 to 110.
    SpawnAlongMovement(fx, 257, top - h / 2, top + h / 4);
}

void Case54(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 760 && fx.Moving() && fx.WalkChecks())
        fx.Spawn(25, fx.A.x, fx.A.y, 0, 1);
}

void Case55(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 4662 && fx.Moving() && fx.WalkChecks())
        fx.Spawn(24, fx.A.x, fx.A.y);
}

void Case56(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 4536 || !fx.MovingSideways() || fx.d.m_legsExtended || fx.WornFlag(0))
        return;
    const float x = fx.RearHalfX() + fx.f * fx.D.x;
    const float y = RandomRangeFloat(fx.cy, fx.B) + fx.D.y;
    fx.Spawn(102, x, y, 0, 1);
}

void Case57(Frame& fx)
{
    // Needs no movement, so seat and sleep are ruled out by hand next to the walk checks.
    if (fx.Item(kSlotFeet) != 1496 || fx.Seated() || fx.Sleeping() || !fx.WalkChecks())
        return;
    // Each side has its own chance, so a pass may show none, one or both.
    if (Chance(4))
        fx.Spawn(25, fx.A.x - 8, fx.A.y, 0, 1);
    if (Chance(4))
        fx.Spawn(25, fx.A.x + 8, fx.A.y, 0, 1);
}

void Case58(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    if ((feet != 1758 && feet != 4152) || !fx.MovingSideways() || !fx.WalkChecks())
        return;
    // Centred on the direction the avatar comes from: 0 degrees when facing left, 180 when facing
    // right, with 20 degrees of spread.
    const float angle = RandomRangeFloat(-20, 20) + (fx.FacingLeft() ? 0.0f : 180.0f);
    // The point is 15 px behind the avatar. The absolute value keeps the last argument positive in
    // both directions, so -150 gives 15.
    fx.Spawn(43, fx.A.x - 15 + 30 * fx.Left(), fx.A.y - 7, angle, std::fabs(fx.d.m_velocity.x) * 0.1f);
}

// The wake behind an avatar moving sideways (cases 59 and 60).
void SpawnWake(Frame& fx, int32_t effect)
{
    fx.Spawn(effect, fx.A.x - 15 + 30 * fx.Left(), fx.A.y, fx.FacingLeft() ? 0.0f : 180.0f, 1, 1);
}

void Case59(Frame& fx)
{
    if (fx.d.m_legsExtended && fx.d.m_inWater && fx.MovingSideways())
        SpawnWake(fx, 232);
}

void Case60(Frame& fx)
{
    // Without a tick gate the wake is spawned on each pass in which the move flag is set, state
    // bit 0x1 is clear and the avatar moves sideways.
    if (fx.d.m_ownerMoveFlag && fx.MovingSideways() && (fx.d.m_stateFlags & 0x1) == 0)
        SpawnWake(fx, 281);
}

void Case61(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 2574 || !fx.MovingSideways() || !fx.WalkChecks())
        return;
    // Leans against the movement: a velocity of 200 gives 250 and -200 gives 290. At 1000 the 170
    // is raised to 181, which keeps the middle of the spray pointing upwards.
    const float a = std::clamp(270 - fx.d.m_velocity.x * 0.1f, 181.0f, 359.0f);
    const float x = fx.A.x + RandomRangeFloat(-15, 15);
    // The spread is added after the clamp, so the final angle may pass the limits by up to 20
    // degrees.
    fx.Spawn(130, x, fx.A.y - 12, a + RandomRangeFloat(-20, 20), std::fabs(fx.d.m_velocity.x) * 0.1f);
}

void Case62(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 1740 || fx.Seated() || fx.Sleeping() || fx.suppressed || fx.d.m_legsExtended)
        return;
    if (Chance(3))
        fx.Spawn(80, fx.A.x - 8, fx.A.y);
    if (Chance(3))
        fx.Spawn(80, fx.A.x + 8, fx.A.y);
}

void Case63(Frame& fx)
{
    // Chance comes last, so only an avatar that meets the other conditions uses up a draw.
    if (fx.Item(kSlotBack) != 1958 || fx.suppressed || fx.Seated() || fx.Sleeping() || !Chance(8))
        return;
    const float x = RandomRangeFloat(fx.L - 10, fx.R + 10);
    fx.Spawn(102, x, fx.cy + RandomRangeFloat(-5, 5), 0, 1);
}

void Case64(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 1954 || !fx.Moving() || fx.graphicDetail <= 0.1f || !fx.WalkChecks())
        return;
    // Points along the movement, so (100, 0) gives 0 degrees. Both feet share this angle.
    const float angle = std::atan2(fx.d.m_velocity.y, fx.d.m_velocity.x) * kAtan2ToDegrees;
    if (Chance(2))
        fx.Spawn(80, fx.FootX(true), fx.A.y, angle, fx.Speed() / 10);
    if (Chance(2))
        fx.Spawn(80, fx.FootX(false), fx.A.y, angle, fx.Speed() / 10);
}

void Case65(Frame& fx)
{
    if (fx.Item(kSlotShirt) != 4518 || !fx.Moving() || fx.graphicDetail <= 0.1f || fx.suppressed)
        return;
    const float x = RandomRangeFloat(fx.L, fx.R);
    const float y = RandomRangeFloat(fx.T, fx.B);
    fx.Spawn(6, x, y);
}

void Case66(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    // The detail limit drops these prints at 0.1 or below, even if the avatar passes the walk
    // checks.
    if ((feet != 1822 && feet != 1978) || !fx.Moving() || fx.graphicDetail <= 0.1f || !fx.WalkChecks())
        return;
    if (Chance(2))
        fx.Spawn(18, fx.FootX(true), fx.A.y);
    if (Chance(2))
        fx.Spawn(18, fx.FootX(false), fx.A.y);
}

// Cases 39, 45, 46 and 60 have no gate. Cases 39 and 45 test the ticks themselves, and 46 has to
// follow turns and poses on each pass.
constexpr Step kCases28To66[] = {
    {StepKind::Case, 28, TickGate::T100, Case28},
    {StepKind::Case, 29, TickGate::T100, Case29},
    {StepKind::Case, 30, TickGate::T100, Case30},
    {StepKind::Case, 31, TickGate::T300, PetSparkleCase<kSlotHand, 2450, 78>},
    {StepKind::Case, 32, TickGate::T300, PetSparkleCase<kSlotHand, 7574, 18>},
    {StepKind::Case, 33, TickGate::T300, PetSparkleCase<kSlotHand, 7760, 107>},
    {StepKind::Case, 34, TickGate::T300, Case34},
    {StepKind::Case, 35, TickGate::T300, PetSparkleCase<kSlotHand, 7998, 102>},
    {StepKind::Case, 36, TickGate::T300, PetSparkleCase<kSlotChest, 9048, 332>},
    {StepKind::Case, 37, TickGate::T300, Case37},
    {StepKind::Case, 38, TickGate::T300, Case38},
    {StepKind::Case, 39, TickGate::None, Case39},
    {StepKind::Case, 40, TickGate::T300, Case40},
    {StepKind::Case, 41, TickGate::T100, Case41},
    {StepKind::Case, 42, TickGate::T300, Case42},
    {StepKind::Case, 43, TickGate::T300, Case43},
    {StepKind::Case, 44, TickGate::T100, Case44},
    {StepKind::Case, 45, TickGate::None, Case45},
    {StepKind::Case, 46, TickGate::None, Case46},
    {StepKind::Case, 47, TickGate::T300, Case47},
    {StepKind::Case, 48, TickGate::T2000, Case48},
    {StepKind::Case, 49, TickGate::T100, Case49},
    {StepKind::Case, 50, TickGate::T300, Case50},
    {StepKind::Case, 51, TickGate::T100, Case51},
    {StepKind::Case, 52, TickGate::T100, Case52},
    {StepKind::Case, 53, TickGate::T100, Case53},
    {StepKind::Case, 54, TickGate::T100, Case54},
    {StepKind::Case, 55, TickGate::T300, Case55},
    {StepKind::Case, 56, TickGate::T300, Case56},
    {StepKind::Case, 57, TickGate::T100, Case57},
    {StepKind::Case, 58, TickGate::T100, Case58},
    {StepKind::Case, 59, TickGate::T100, Case59},
    {StepKind::Case, 60, TickGate::None, Case60},
    {StepKind::Case, 61, TickGate::T300, Case61},
    {StepKind::Case, 62, TickGate::T100, Case62},
    {StepKind::Case, 63, TickGate::T100, Case63},
    {StepKind::Case, 64, TickGate::T300, Case64},
    {StepKind::Case, 65, TickGate::T100, Case65},
    {StepKind::Case, 66, TickGate::T300, Case66},
};

}  // namespace

// Refers to static data, so the span outlives the call, and a step added to the array is included
// without a change here.
std::span<const Step> CasesTwentyEightToSixtySix() { return kCases28To66; }

}  // namespace clothing_fx
