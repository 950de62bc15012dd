// Built-in clothing effect cases 67 to 97: the jump window of back items, wing and jetpack exhausts,
// walking dust, head ornaments, the faces and hats that puff, and the face frame of dancing faces.
#include "avatar/ClothingEffectFrame.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemIdSet.h"
#include "items/ItemPredicates.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace clothing_fx {
namespace {

// Turns worn items, movement and pose into particles, from jump and exhaust effects to dust,
// ornaments and puffs. Its functions read one shared Frame, leave early when the item or state
// does not fit, and spawn at points built from the avatar's position, scale and facing. Small
// helpers place the pairs of points that several cases have in common. Some cases also write back:
// one drives the chest emitter, one sets the face frame and one can end the pass. The table at the
// end gives the case numbers and tick gates, and the accessor returns it as a span.
constexpr float kLateAtan2ToDegrees = 180.0f / 3.141592f;

// Spawns `effect` on both sides of the unmoved rectangle at height y.
void SpawnAtBothSides(Frame& fx, int32_t effect, float y, float v1, float v2, float inset)
{
    // A positive inset moves both points outwards, left - inset and right + inset. Both callers
    // pass 0, which puts them right on the edges.
    fx.Spawn(effect, fx.d.m_rect.left - inset + fx.f * fx.D.x, y, 0, v1, v2);
    fx.Spawn(effect, fx.d.m_rect.right + inset + fx.f * fx.D.x, y, 0, v1, v2);
}

void SpawnAcrossWidth(Frame& fx, int32_t effect)
{
    // The detail setting works as a probability here: at 0.5 about half of the calls get through,
    // and at 0 none do.
    if (fx.graphicDetail <= RandomRangeFloat(0, 1))
        return;
    const float w = fx.d.m_rect.right - fx.d.m_rect.left;
    fx.Spawn(effect, fx.d.m_pos.x + RandomRangeFloat(-w / 2, w / 2), fx.d.m_pos.y, 0, 3);
}

// Case 67: what a back item (or shirt 1780, feet 2216) shows in the window after a jump.
void Case67(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    // The timer is only read here, so the window stays open for as long as it is above zero.
    if (d.m_jumpEffectTimer <= 0)
        return;
    const float h = d.m_rect.bottom - d.m_rect.top;
    const float x = d.m_pos.x + fx.f * fx.D.x;
    const float midY = d.m_pos.y - h / 2 + fx.D.y;
    // The back item decides first. Shirt 1780 sits in the default branch, so it shows only when
    // the back item is none of those listed.
    switch (fx.Item(kSlotBack)) {
    case 1550: {
        const float px = x + RandomRangeFloat(-5, 5);
        fx.Spawn(8, px, d.m_pos.y + fx.D.y + RandomRangeFloat(-5, 5));
        break;
    }
    case 1674: SpawnAtBothSides(fx, 43, midY, -1, 0, 0); break;
    case 1824: SpawnAcrossWidth(fx, 91); break;
    case 1936: {
        const CL_Vec2<float> v = d.m_velocity;
        // Points against the movement: a velocity of (0, -50) gives atan2(50, -0), which is 90
        // degrees. At a standstill atan2(-0, -0) would give -180, so that case is set to 90 by
        // hand.
        const float dir = (v.x == 0 && v.y == 0) ? 90.0f : std::atan2(-v.y, -v.x) * kLateAtan2ToDegrees;
        for (const float side : {d.m_rect.left, d.m_rect.right}) {
            // Each side draws its own angle within 20 degrees of dir. It goes into a local so that
            // it is drawn before the 50 to 100 in the call below.
            const float angle = RandomRangeFloat(dir - 20, dir + 20);
            fx.Spawn(100, side + fx.f * fx.D.x, midY, angle, RandomRangeFloat(50, 100));
        }
        break;
    }
    case 1938:
    case 1970:
    case 9114: {
        const float px = x + RandomRangeFloat(-16, 16);
        const float py = d.m_pos.y + fx.D.y + RandomRangeFloat(-5, 5);
        // The three items share the jittered point and differ only in the effect: 93 for 1938, 107
        // for the other two.
        if (fx.Item(kSlotBack) == 1938)
            fx.Spawn(93, px, py);
        else
            fx.Spawn(107, px, py, 0, 1);
        break;
    }
    case 3104: fx.Spawn(43, x + RandomRangeFloat(-10, 10) * fx.s.x, midY, 0, -1); break;
    case 6334: SpawnAtBothSides(fx, 93, midY + 16, 1.2f, 0.5f, 0); break;
    case 9394:
        fx.Spawn(43, d.m_rect.left - 8, midY, 0, -1);
        fx.Spawn(43, d.m_rect.right + 8, midY, 0, -1);
        break;
    case 9422: SpawnAcrossWidth(fx, 365); break;
    default:
        if (fx.Item(kSlotShirt) == 1780 && !fx.suppressed) {
            const CL_Vec2<float> u = d.m_rect.GetCenter();
            // With Left() 0 the two angles are 135 and 145, with Left() 1 they are 45 and 35,
            // mirrored about the vertical.
            fx.Spawn(87, u.x - 20 * fx.f, u.y - 20, 135 - 90 * fx.Left(), 30);
            fx.Spawn(87, u.x - 20 * fx.f, u.y - 20, 145 - 110 * fx.Left(), 30);
        }
        break;
    }
    // Stands outside the switch, so feet 2216 add their effect to whatever the back item or the
    // shirt has just spawned.
    if (fx.Item(kSlotFeet) == 2216 && !fx.suppressed && !d.m_legsExtended && !fx.WornFlag(0)) {
        const float px = RandomRangeFloat(fx.L, fx.R) + fx.f * fx.D.x;
        fx.Spawn(43, px, fx.B - 4 + fx.D.y, 0, -1);
    }
}

// The glide or jump window of cases 68 to 71.
bool InExhaustWindow(const Frame& fx)
{
    // Water or suppression closes the window whatever the other two say. Otherwise a glide in use
    // or a running jump timer is enough to open it.
    return !fx.d.m_inWater && !fx.suppressed && (fx.d.m_itemGlideUsed || fx.d.m_jumpEffectTimer > 0);
}

void SpawnExhaustPair(Frame& fx, int32_t effect, float x1, float x2, float y, float v2)
{
    // Both exhausts get the avatar's velocity as their fourth and fifth arguments, where other
    // cases pass an angle and a single number. The two points share y and the effect.
    const CL_Vec2<float> v = fx.d.m_velocity;
    fx.Spawn(effect, x1, y, v.x, v.y, v2);
    fx.Spawn(effect, x2, y, v.x, v.y, v2);
}

void Case68(Frame& fx)
{
    // Stricter than cases 69 to 71: the avatar must also be in the air pose and have at least two
    // air jumps counted.
    if (fx.Item(kSlotBack) != 9610 || !InExhaustWindow(fx) || fx.d.m_animState != kAnimAir || fx.owner.m_airJumps < 2)
        return;
    // The exhaust sits 10 px higher while the glide is in use, so it starts at B - 14 instead of B
    // - 4.
    const float y = fx.B - 4 + fx.D.y - (fx.d.m_itemGlideUsed ? 10.0f : 0.0f);
    const float x = fx.cx + fx.f * fx.D.x;
    // The second point is x - 9 for Left() 0 and x + 9 for Left() 1, so it changes sides when the
    // avatar turns.
    SpawnExhaustPair(fx, 369, x, x + 18 * fx.Left() - 9, y, 0);
}

void Case69(Frame& fx)
{
    if (fx.Item(kSlotBack) != 1762 || !InExhaustWindow(fx))
        return;
    const float x = fx.cx + fx.f * fx.D.x;
    SpawnExhaustPair(fx, 82, x, x + 18 * fx.Left() - 9, fx.B - 4 + fx.D.y, 0);
}

void Case70(Frame& fx)
{
    if (fx.Item(kSlotBack) != 4880 || !InExhaustWindow(fx))
        return;
    // Facing left gives cx + 10 and cx - 10; facing right gives cx + 9 and cx - 11.
    const float x = fx.cx + (fx.FacingLeft() ? 10.0f : 9.0f);
    SpawnExhaustPair(fx, 238, x + fx.f * fx.D.x, x - 20 + fx.f * fx.D.x, fx.B - 12 + fx.D.y, 1);
}

void Case71(Frame& fx)
{
    const bool hoverFeet = fx.Item(kSlotFeet) == 6372;
    // Pants or feet alone are enough. When both are worn the feet win, which picks effect 253 and
    // the sound. This test must come first, or the sound would play outside the window.
    if ((fx.Item(kSlotPants) != 4946 && !hoverFeet) || !InExhaustWindow(fx) || (fx.d.m_wornObjectFlags & 0x2) != 0)
        return;
    if (hoverFeet)
        fx.d.PlayThrusterSound();
    const float x = fx.cx + (fx.FacingLeft() ? 8.0f : 10.0f);
    // Facing left the points are cx + 8 and cx - 11, facing right cx + 10 and cx - 6.
    const float x2 = x - (fx.FacingLeft() ? 19.0f : 16.0f);
    SpawnExhaustPair(fx, hoverFeet ? 253 : 238, x + fx.f * fx.D.x, x2 + fx.f * fx.D.x, fx.B - 12 + fx.D.y, 1);
}

void Case72(Frame& fx)
{
    if (fx.Item(kSlotBack) != 1738 || !fx.Moving() || fx.suppressed)
        return;
    const float x = fx.RearHalfX() + fx.f * fx.D.x;
    const float y = RandomRangeFloat(fx.cy, fx.B) + fx.D.y;
    fx.Spawn(78, x, y, 0, 1);
}

// Case 73: feet that raise dust as they walk.
bool RaisesWalkingDust(uint16_t feet)
{
    // Built once, on the first call. The set is checked before the tests that accept an item, so a
    // listed item raises no dust even if one of them would take it.
    static const ItemIdSet kNeverDusty{2216, IdSpan(3650, 3666), 4152, 4262, 9434, 10720, 10990, 10992};
    if (feet == 0 || kNeverDusty.Contains(feet))
        return false;
    if (feet == 4990 || feet == 7908 || IsFootwearOffsetGroupA(feet))
        return true;
    // The render object is looked up only for items the tests above leave open. A null object
    // means no dust.
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(feet);
    return object && object->ActsAsFootwearGroupA() && object->AllowsGroupAEffects();
}

void Case73(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    // The item lookup comes last, so avatars that stand still or fail the walk checks skip it.
    if (!fx.Moving() || !fx.WalkChecks() || (fx.Item(kSlotPants) == 3464 && feet == 7384) || !RaisesWalkingDust(feet))
        return;
    // Dust starts on the side the avatar is leaving: R with angle 0 when it faces left, L with
    // angle 180 when it faces right.
    fx.Spawn(20, fx.FacingLeft() ? fx.R : fx.L, fx.A.y, fx.FacingLeft() ? 0.0f : 180.0f);
}

// Case 74: feet 9174 push a wave along the ground; while the avatar dies it ends the pass instead.
void Case74(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 9174 || !fx.Moving() || !fx.WalkChecks())
        return;
    // Comes before the ground and direction tests, so a dying avatar that passes the checks above
    // ends the pass even in mid-air.
    if (fx.Dying()) {
        fx.endPass = true;
        return;
    }
    if (!fx.MovingSideways() || !fx.d.m_onGround)
        return;
    // Start can return null, so the emitter is tested before its scale is set. The scale takes the
    // velocity as it is at this moment.
    if (ParticleEmitter* wave = fx.Start(296, fx.P))
        wave->m_vars.m_scale = fx.d.m_velocity;
}

void Case75(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 4262 && fx.Moving() && fx.WalkChecks())
        fx.Spawn(20, fx.cx + (fx.FacingLeft() ? -6.0f : 6.0f), fx.A.y - 14, 270);
}

void Case76(Frame& fx)
{
    if (fx.Item(kSlotFace) != 3076 || !fx.bodyVisible || !Chance(8))
        return;
    // This is the side away from the face: R when facing left, L when facing right.
    const float x = (fx.FacingLeft() ? fx.R : fx.L) + fx.f * fx.D.x;
    fx.Spawn(20, x, fx.A.y - 46 * fx.s.y + fx.D.y, RandomRangeFloat(260, 280));
}

void Case77(Frame& fx)
{
    // Reads the ticks itself because it has two rates: a moving avatar puffs on the 0.3 s tick,
    // while one that stands still waits for the 2 s tick.
    if (fx.Item(kSlotFeet) != 2220 || fx.suppressed || fx.d.m_legsExtended ||
        !((fx.Moving() && fx.ticks.tick300) || fx.ticks.tick2000))
        return;
    const float x = fx.FacingLeft() ? fx.R + 4 * fx.b.x : fx.L - 4 * fx.b.x;
    fx.Spawn(20, x, fx.A.y - 8 * fx.b.y, 270);
}

void Case78(Frame& fx)
{
    if (fx.Item(kSlotFeet) != 1176 || !fx.Moving() || fx.graphicDetail <= 0.1f || !fx.WalkChecks())
        return;
    for (const bool first : {true, false})
        if (fx.graphicDetail > 0.5f || Chance(2))
            fx.Spawn(43, fx.FootX(first), fx.A.y, 0, -1);
}

// Two points beside the head that sway with the system clock.
void SpawnHeadPair(Frame& fx, int32_t effect)
{
    const float h1 = SinPulseSystem(1800);
    const float h2 = SinPulseSystem(1000);
    // h1 is added on one side and taken away on the other, so the points move towards and away
    // from each other. Without jitter they are 9 px from A.x at h1 = 0 and 7 px at h1 = 1.
    const float x1 = fx.A.x - 9 + RandomRangeFloat(-2, 2) + 2 * h1;
    const float x2 = fx.A.x + 9 + RandomRangeFloat(-2, 2) - 2 * h1;
    const float y = std::floor(fx.d.m_pos.y) + 2 * h2;
    fx.Spawn(effect, x1, y, 0, 1);
    fx.Spawn(effect, x2, y, 0, 1);
}

void Case79(Frame& fx)
{
    if (fx.Item(kSlotFeet) == 5012 && fx.graphicDetail > 0.1f && fx.WalkChecks())
        SpawnHeadPair(fx, 231);
}

void Case80(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    if ((feet != 2214 && feet != 2868 && feet != 3118) || !fx.Moving() || fx.graphicDetail <= 0.5f ||
        !fx.WalkChecks())
        return;
    for (const bool first : {true, false})
        if (Chance(3))
            fx.Spawn(93, fx.FootX(first), fx.A.y);
}

void Case81(Frame& fx)
{
    if (fx.Item(kSlotShirt) != 814)
        return;
    const float x = fx.A.x + RandomRangeFloat(-10, 10) + fx.f * fx.D.x;
    fx.Spawn(28, x, std::floor(fx.T) + 16 + fx.D.y, 0, 1);
}

void Case82(Frame& fx)
{
    // Does not depend on the jump window, so the same feet can show this effect and the one of
    // case 67 in one pass.
    if (fx.Item(kSlotFeet) != 2216 || fx.d.m_legsExtended || fx.WornFlag(0) || !Chance(2))
        return;
    fx.Spawn(116, fx.A.x + fx.f * fx.D.x, std::floor(fx.T) + 20 + fx.D.y, 0, 1);
}

// Cases 83, 85 and 86: two points by the ears, each shown now and then.
template <uint16_t backItem, int32_t effect, int32_t dy>
void EarPairCase(Frame& fx)
{
    if (fx.Item(kSlotBack) != backItem)
        return;
    // Jitter and sway are drawn once for the pair, so the two points keep a distance of 35 px and
    // move together, from A.x - 20 and A.x + 15.
    const float x0 = fx.A.x - 20 + RandomRangeFloat(-4, 4) + 2 * SinPulseSystem(1800);
    const float y = std::floor(fx.d.m_pos.y) + static_cast<float>(dy) + 4 * SinPulseSystem(1000);
    for (const float x : {x0, x0 + 35})
        if (Chance(4))
            fx.Spawn(effect, x, y, 0, 1);
}

// Case 84: chest 9376 sounds only in the frames of the 0.1 s tick.
void Case84(Frame& fx)
{
    ParticleEmitter& chest = fx.Emitter(kSlotChest);
    // Frames without the tick stop the emitter too, which is why the table gives this case no
    // gate. StopIfRuns gets the effect number, so a different chest effect is left alone.
    if (fx.Item(kSlotChest) != 9376 || !fx.ticks.tick100) {
        StopIfRuns(chest, 127);
        return;
    }
    if (!IdleOrOther(chest, 127))
        return;
    chest.Setup(127, fx.d.m_pos, 0, true);
    // Offset and value follow the facing only here, at setup. A turn shows once the emitter has
    // been stopped and set up again.
    chest.m_vars.m_offset = {fx.FacingLeft() ? 2.0f : -2.0f, -26};
    chest.m_vars.m_value = fx.FacingLeft() ? 270.0f : 90.0f;
    const uint8_t state = fx.d.m_animState;
    if (fx.Seated() || state == kAnimSleep || state == kAnimNo || state == kAnimCheer)
        chest.Stop();
}

// The 6 px lift of the hat effects while feet 7384 show without pants 3464.
float LauncherLift(const Frame& fx)
{
    return fx.Item(kSlotFeet) == 7384 && fx.Item(kSlotPants) != 3464 ? 6.0f : 0.0f;
}

void Case87(Frame& fx)
{
    if (fx.Item(kSlotHat) != 4820 || fx.Dying() || !fx.bodyVisible)
        return;
    const float y = std::floor(fx.d.m_pos.y) - 34 + 2 * SinPulseSystem(1000) + fx.d.m_renderOffset.y - LauncherLift(fx);
    const float x1 = fx.A.x - 9 + RandomRangeFloat(-2, 2) + 2 * SinPulseSystem(1800);
    // The inner pair moves at half the jitter and sway. With both at zero it sits at A.x - 2 and
    // A.x + 6, inside the outer pair at A.x - 9 and A.x + 7.
    const float x2 = fx.A.x - (RandomRangeFloat(-2, 2) + 4 + 2 * SinPulseSystem(1800)) / 2;
    fx.Spawn(231, x1, y, 0, 1);
    fx.Spawn(231, x1 + 16, y, 0, 1);
    fx.Spawn(231, x2, y - 2, 0, 1);
    fx.Spawn(231, x2 + 8, y - 2, 0, 1);
}

void Case88(Frame& fx)
{
    if (fx.Item(kSlotHand) != 4996)
        return;
    const AvatarRenderData& d = fx.d;
    const float y0 = fx.A.y - 12 + d.m_renderOffset.y - LauncherLift(fx);
    // Each point lies 6 px along its arm. An arm angle of 0 becomes 90 degrees and puts it
    // straight below the arm's base.
    const float front = ReduceDegrees(fx.f * d.m_frontArmAngle + 90) * kAvatarDegreesToRadians;
    const float back = ReduceDegrees(fx.f * d.m_backArmAngle + 90) * kAvatarDegreesToRadians;
    // The bases swap sides with the facing: A.x - 7 and A.x + 8 for Left() 0, A.x + 7 and A.x - 8
    // for Left() 1.
    fx.Spawn(231, fx.A.x - 7 + 14 * fx.Left() + d.m_renderOffset.x + 6 * std::cos(front), y0 + 6 * std::sin(front), 0, 1);
    fx.Spawn(231, fx.A.x + 8 - 16 * fx.Left() + d.m_renderOffset.x + 6 * std::cos(back), y0 + 6 * std::sin(back), 0, 1);
}

void Case89(Frame& fx)
{
    if (fx.Item(kSlotHand) != 7940 || fx.suppressed)
        return;
    const float y = fx.A.y - 2;
    const float x1 = fx.A.x - 9 + RandomRangeFloat(-2, 2) + 2 * SinPulseSystem(1800);
    const float x2 = fx.A.x + 9 + RandomRangeFloat(-2, 2) - 2 * SinPulseSystem(1800);
    fx.Spawn(272, x1, y, 0, 1);
    fx.Spawn(272, x2, y, 0, 1);
}

void Case90(Frame& fx)
{
    if (fx.Item(kSlotHair) != 1186)
        return;
    const float x = fx.A.x + RandomRangeFloat(-13, 13) + fx.f * fx.D.x;
    fx.Spawn(31, x, std::floor(fx.T) + RandomRangeFloat(0, 6) + fx.D.y, 0, 1);
}

void Case91(Frame& fx)
{
    if (fx.Item(kSlotHat) != 710)
        return;
    const float x = RandomRangeFloat(fx.L, fx.R) + fx.f * fx.D.x;
    fx.Spawn(24, x, std::floor(fx.T) - 10 + fx.D.y, 0, 1);
}

void Case92(Frame& fx)
{
    if (fx.Item(kSlotFace) != 470 || !fx.bodyVisible)
        return;
    const float x = (fx.FacingLeft() ? fx.L + 14 : fx.R - 14) + fx.f * fx.D.x;
    fx.Spawn(17, x, std::floor(fx.T) + 10 + fx.D.y, 0, 0, 0, fx.OwnerId());
}

void Case93(Frame& fx)
{
    if (fx.Item(kSlotHat) != 9608 || !fx.bodyVisible)
        return;
    const CL_Vec2<float> s = fx.s;
    float x = 0;
    float k = 0;
    float m = 0;
    if (fx.Sleeping()) {
        const Tile* tile = fx.d.GetTileAtCenter();
        // A sleeper spreads the effect over the tile it lies on, 32 px times the scale. Without a
        // tile the spread starts at fx.L.
        const float tileX = tile ? tile->GetPixelPos().x : fx.L;
        x = RandomRangeFloat(tileX, tileX + 32 * s.x);
        k = 8;
        m = 5;
    } else {
        x = RandomRangeFloat(fx.L - 5 * s.x, fx.R + 5 * s.x);
    }
    // The shift against fx.f is 0 for an awake, standing avatar, 4 when seated and 8 when asleep,
    // each times the scale.
    x = x - (fx.Seated() ? k + 4 : k) * s.x * fx.f + fx.f * fx.D.x;
    float y = std::floor(fx.T) - 13 * s.y - m * s.y + fx.D.y;
    // Scale 1 gives T - 13 awake and T - 18 asleep. Awake at scale 2 it is T - 26 - 15 = T - 41,
    // and at scale 0.5 it is T - 6.5 + 5 = T - 1.5.
    if (s.y > 1)
        y -= 15;
    if (s.y < 1)
        y += 5;
    fx.Spawn(17, x, y, 0, 0, 0, fx.OwnerId());
}

void Case94(Frame& fx)
{
    const uint16_t face = fx.Item(kSlotFace);
    if ((face != 792 && face != 2406 && face != 8720) || !fx.bodyVisible)
        return;
    const float x = (fx.FacingLeft() ? fx.L - 3 : fx.R + 3) + fx.f * fx.D.x;
    fx.Spawn(17, x, std::floor(fx.T) + 7 + fx.D.y, 0, 0, 0, fx.OwnerId());
}

void Case95(Frame& fx)
{
    if (fx.Item(kSlotFace) != 576 || !fx.bodyVisible)
        return;
    const float x = (fx.FacingLeft() ? fx.L + 5 : fx.R - 5) + fx.f * fx.D.x;
    // The puff leaves in the facing direction, 180 degrees for left and 0 for right.
    fx.Spawn(20, x, std::floor(fx.T) + 10 + fx.D.y, fx.FacingLeft() ? 180.0f : 0.0f);
}

// Case 96: the dancing faces show their second frame on the 0.3 s tick.
void Case96(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    // Cleared before any test, so the second frame lasts only for passes with the tick, and it
    // also goes away when the face comes off or the dance ends. A tick gate on this case would
    // leave the frame set in between.
    d.m_faceItemAltFrame = 0;
    const uint16_t face = fx.Item(kSlotFace);
    if ((face != 9660 && face != 602) || !fx.Dancing() || !fx.ticks.tick300)
        return;
    d.m_faceItemAltFrame = 1;
    if (face != 602)
        return;
    // Chooses one of two columns at random; the line below measures from the opposite side when
    // the avatar faces left, which mirrors them.
    const float dx = RandomInt(2) != 0 ? 27.0f : 6.0f;
    const float x = (fx.FacingLeft() ? fx.R - dx : fx.L + dx) + fx.f * fx.D.x;
    fx.Spawn(22, x, std::floor(fx.T) + 7 + fx.D.y, fx.Left());
}

void Case97(Frame& fx)
{
    if (fx.Item(kSlotHat) != 574 || !fx.bodyVisible)
        return;
    const float x = fx.A.x + fx.f * fx.D.x;
    const float y = fx.T - 8 + fx.D.y;
    const float vx = fx.d.m_velocity.x;
    // Puffs trail the movement: to the right they start 2 to 22 px left of x with angle 180, to
    // the left it is the reverse. Between -20 and 20 nothing shows.
    if (vx > 20) {
        const float px = x - 12 - RandomRangeFloat(-10, 10);
        fx.Spawn(8, px, y + RandomRangeFloat(-10, 10), 180, 1);
    } else if (vx < -20) {
        const float px = x + 12 - RandomRangeFloat(-10, 10);
        fx.Spawn(8, px, y + RandomRangeFloat(-10, 10), 0, 1);
    }
}

// Cases 77, 84 and 96 have no gate because they read fx.ticks themselves; 84 and 96 also have work
// to do on frames without a tick.
constexpr Step kCases67To97[] = {
    {StepKind::Case, 67, TickGate::T100, Case67},
    {StepKind::Case, 68, TickGate::T50, Case68},
    {StepKind::Case, 69, TickGate::T50, Case69},
    {StepKind::Case, 70, TickGate::T50, Case70},
    {StepKind::Case, 71, TickGate::T50, Case71},
    {StepKind::Case, 72, TickGate::T100, Case72},
    {StepKind::Case, 73, TickGate::T100, Case73},
    {StepKind::Case, 74, TickGate::T100, Case74},
    {StepKind::Case, 75, TickGate::T300, Case75},
    {StepKind::Case, 76, TickGate::T100, Case76},
    {StepKind::Case, 77, TickGate::None, Case77},
    {StepKind::Case, 78, TickGate::T100, Case78},
    {StepKind::Case, 79, TickGate::T100, Case79},
    {StepKind::Case, 80, TickGate::T100, Case80},
    {StepKind::Case, 81, TickGate::T300, Case81},
    {StepKind::Case, 82, TickGate::T100, Case82},
    {StepKind::Case, 83, TickGate::T100, EarPairCase<820, 32, -26>},
    {StepKind::Case, 84, TickGate::None, Case84},
    {StepKind::Case, 85, TickGate::T100, EarPairCase<1934, 98, -26>},
    {StepKind::Case, 86, TickGate::T100, EarPairCase<7670, 22, -40>},
    {StepKind::Case, 87, TickGate::T100, Case87},
    {StepKind::Case, 88, TickGate::T100, Case88},
    {StepKind::Case, 89, TickGate::T100, Case89},
    {StepKind::Case, 90, TickGate::T300, Case90},
    {StepKind::Case, 91, TickGate::T300, Case91},
    {StepKind::Case, 92, TickGate::T300, Case92},
    {StepKind::Case, 93, TickGate::T300, Case93},
    {StepKind::Case, 94, TickGate::T2000, Case94},
    {StepKind::Case, 95, TickGate::T2000, Case95},
    {StepKind::Case, 96, TickGate::None, Case96},
    {StepKind::Case, 97, TickGate::T100, Case97},
};

}  // namespace

// The span points into a static array, so callers may keep it.
std::span<const Step> CasesSixtySevenToNinetySeven() { return kCases67To97; }

}  // namespace clothing_fx
