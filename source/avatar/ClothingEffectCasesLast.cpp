// Built-in clothing effect cases 98 to 108: pants and hand items that spark, the tip of hand 10052,
// hats and hair that steam, and the breath puffs of the face expressions.
#include "avatar/ClothingEffectFrame.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/NetAvatar.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace clothing_fx {
namespace {

// Decides which particles the pants, hand, hat, hair, back and face items and the face expressions
// give off in a pass. Each function takes the shared Frame, does nothing when its item or state
// does not match, and otherwise works out a point and spawns or starts an effect there. The table
// at the end ties the functions to case numbers and tick gates, and one accessor hands it out as a
// span. Only the breath puffs keep state between passes, in the avatar's render data.
void Case98(Frame& fx)
{
    if (fx.Item(kSlotPants) != 1944 || fx.WornFlag(1))
        return;
    fx.Spawn(102, fx.A.x + RandomRangeFloat(-6, 6), fx.B - 8);
}

void Case99(Frame& fx)
{
    const uint16_t hand = fx.Item(kSlotHand);
    if (hand != 1438 && hand != 4956)
        return;
    const CL_Vec2<float> h = fx.HandPoint(4);
    // x is drawn into a local first because C++ leaves the evaluation order of call arguments
    // open; two draws inside one call could swap.
    const float x = h.x + RandomRangeFloat(-6, 6);
    fx.Spawn(18, x, h.y + RandomRangeFloat(-6, 6));
}

// Cases 100 and 101: sparks at the held item's tip.
void SpawnAtHandTip(Frame& fx, int32_t effect)
{
    const CL_Vec2<float> h = fx.HandPoint(5);
    const float x = h.x + RandomRangeFloat(-2, 2);
    fx.Spawn(effect, x, h.y + RandomRangeFloat(-2, 2), 270, 0, 0, 20);
}

void Case100(Frame& fx)
{
    // The item is tested before the draw, so other hands use up no random number; about half of
    // the passes spark.
    if (fx.Item(kSlotHand) == 1836 && RandomInt(2) != 0)
        SpawnAtHandTip(fx, 93);
}

void Case101(Frame& fx)
{
    if (fx.Item(kSlotHand) == 6756)
        SpawnAtHandTip(fx, 256);
}

// Case 102: the glowing tip of hand 10052, from the arm pivot along the front arm.
CL_Vec2<float> Hand10052Tip(const Frame& fx)
{
    const AvatarRenderData& d = fx.d;
    CL_Vec2<float> q = d.m_armPivot;
    // While the avatar is not seated, base equals fx.A and the later shift by fx.A - base is zero.
    // Seated, it moves the point by the distance from the seat position.
    const CL_Vec2<float> base = fx.Seated() ? d.GetSeatPosition() : fx.A;
    const float aDegrees = ReduceDegrees(fx.f * d.m_frontArmAngle + 90);
    const float a = aDegrees * kAvatarDegreesToRadians;
    // With an arm angle of 0, a is 90 degrees and adds (0, 6). c is then 0 or 180 degrees as
    // Left() is 0 or 1, which adds 4 px to the right or to the left.
    const float c = ReduceDegrees(aDegrees + 180 * fx.Left() - 90) * kAvatarDegreesToRadians;
    q += CL_Vec2<float>(6 * std::cos(a), 6 * std::sin(a));
    q += CL_Vec2<float>(4 * std::cos(c), 4 * std::sin(c));
    q += fx.A - base;
    const float jx = RandomRangeFloat(-2, 2);
    const float jy = RandomRangeFloat(-2, 2);
    CL_Vec2<float> z{q.x + jx + 10 * std::cos(a), q.y + jy + 10 * std::sin(a)};
    // The reach of 10 * cos(a) becomes 4 * cos(a) above scale 1 and 18 * cos(a) below it; at
    // exactly 1 neither branch runs.
    if (fx.s.x > 1)
        z.x -= 6 * std::cos(a);
    else if (fx.s.x < 1)
        z.x += 8 * std::cos(a);
    if (fx.s.y > 1)
        z.y += 8 * std::sin(a) - 1;
    else if (fx.s.y < 1)
        z.y -= 6 * std::sin(a);
    return z;
}

void Case102(Frame& fx)
{
    if (fx.Item(kSlotHand) != 10052 || fx.Item(kSlotShirt) == 10048 || fx.Sleeping())
        return;
    const Tile* under = GetTileUnderAvatar(fx.owner);
    const uint16_t feet = fx.Item(kSlotFeet);
    // The null test has to stay ahead of the seat test, which reads the tile.
    if (!under || (fx.Seated() && under->GetVisibleForeground() == 1604) || feet == 7384 || feet == 9136 ||
        feet == 9138)
        return;
    fx.Start(459, Hand10052Tip(fx));
}

void Case103(Frame& fx)
{
    if (fx.Item(kSlotHat) != 1442 || !fx.bodyVisible)
        return;
    const float x = fx.A.x + RandomRangeFloat(-8, 8) + fx.f * fx.D.x;
    fx.Spawn(58, x, std::floor(fx.T) + RandomRangeFloat(-8, 4) + fx.D.y, 270, 30);
}

void Case104(Frame& fx)
{
    if (fx.Item(kSlotHair) != 1444 || !fx.bodyVisible)
        return;
    const float x = fx.A.x + RandomRangeFloat(-8, 8) + fx.f * fx.D.x;
    fx.Spawn(59, x, std::floor(fx.T) + RandomRangeFloat(-8, 0) + fx.D.y);
}

void Case105(Frame& fx)
{
    if (fx.Item(kSlotHand) != 3214)
        return;
    const float aDegrees = fx.f * fx.d.m_frontArmAngle;
    const float a = aDegrees * kAvatarDegreesToRadians;
    // b is a quarter turn ahead of a. With arm angle 0 and scale 1 the point lies 6 px below the
    // pivot and 13 px to the side the avatar faces.
    const float b = ReduceDegrees(aDegrees + 90) * kAvatarDegreesToRadians;
    const CL_Vec2<float> s = fx.s;
    float x = fx.d.m_armPivot.x + 6 * s.x * std::cos(b);
    float y = fx.d.m_armPivot.y + 6 * s.y * std::sin(b);
    const float sign = fx.FacingLeft() ? -1.0f : 1.0f;
    x += sign * 13 * s.x * std::cos(a);
    y += sign * 13 * s.y * std::sin(a);
    const float px = x + RandomRangeFloat(-6, 6) + fx.f * fx.D.x;
    fx.Spawn(59, px, y + RandomRangeFloat(-6, 6) + fx.D.y);
}

void Case106(Frame& fx)
{
    if (fx.Item(kSlotHair) != 1518)
        return;
    // The factor is 0.75 for Left() 0 and 0.25 for Left() 1, so a width of 20 gives L + 15 or L +
    // 5.
    const float x = std::floor(fx.L + (0.75f - 0.5f * fx.Left()) * (fx.R - fx.L)) + fx.f * fx.D.x;
    fx.Spawn(8, x, std::floor(fx.T) + 8 + fx.D.y);
}

void Case107(Frame& fx)
{
    if (fx.Item(kSlotBack) != 1672 || !fx.Moving() || fx.graphicDetail <= 0.1f || fx.suppressed)
        return;
    const float x = std::floor(fx.L + RandomRangeFloat(0, fx.R - fx.L)) + fx.f * fx.D.x;
    const float y = std::floor(fx.T + RandomRangeFloat(0, fx.B - fx.T)) + fx.D.y;
    fx.Spawn(70, x, y, 0, 0, 1);
}

// Case 108: breath puffs of face expressions 9 and 14, and of face 288 otherwise.
void Case108(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    float& accum = d.m_particleAccum;
    const float mouthX = fx.f * (fx.D.x + 3) + fx.A.x;
    if (d.m_faceExpression == 9) {
        // The cap keeps a long frame from causing a burst: 0.4 pays for one puff and leaves 0.2,
        // which is not above the threshold. The three branches share this accumulator, and nothing
        // here adds to it.
        accum = std::min(accum, 0.4f);
        while (accum > 0.2f) {
            fx.Spawn(4, mouthX - 5 + 10 * static_cast<float>(RandomRangeInt(0, 2)), fx.A.y - 23 + fx.D.y);
            accum -= 0.2f;
        }
    } else if (d.m_faceExpression == 14) {
        accum = std::min(accum, 0.2f);
        while (accum > 0.1f) {
            fx.Spawn(6, mouthX - 5 + 10 * static_cast<float>(d.m_breathToggle), fx.A.y - 28 + fx.D.y);
            // The second puff comes only with toggle 0, so it joins every other puff. The toggle
            // flips between 0 and 1, which moves the first puff from mouthX - 5 to mouthX + 5.
            if (d.m_breathToggle == 0)
                fx.Spawn(7, mouthX, fx.A.y - 8 + fx.D.y);
            d.m_breathToggle = static_cast<uint8_t>(1 - d.m_breathToggle);
            accum -= 0.1f;
        }
    } else if (fx.Item(kSlotFace) == 288 && fx.bodyVisible) {
        accum = std::min(accum, 1.6f);
        if (accum > 0.8f) {
            const float width = fx.R - fx.L;
            // Both sides lie 0.2 of the width outside: L = 100 and R = 120 give 96 or 124.
            const float x = fx.FacingLeft() ? fx.L - 0.2f * width : std::floor(fx.L + 1.2f * width);
            fx.Spawn(8, fx.f * fx.D.x + x, std::floor(fx.T) - 4 + fx.D.y);
            accum -= 0.8f;
        }
    }
}

// Case 108 needs no tick gate because its accumulator sets the pace.
constexpr Step kCases98To108[] = {
    {StepKind::Case, 98, TickGate::T2000, Case98},   {StepKind::Case, 99, TickGate::T2000, Case99},
    {StepKind::Case, 100, TickGate::T100, Case100},  {StepKind::Case, 101, TickGate::None, Case101},
    {StepKind::Case, 102, TickGate::None, Case102},  {StepKind::Case, 103, TickGate::T100, Case103},
    {StepKind::Case, 104, TickGate::T300, Case104},  {StepKind::Case, 105, TickGate::T300, Case105},
    {StepKind::Case, 106, TickGate::T2000, Case106}, {StepKind::Case, 107, TickGate::T100, Case107},
    {StepKind::Case, 108, TickGate::None, Case108},
};

}  // namespace

// The array has static storage, so the span stays valid after the return, and its length follows
// the array.
std::span<const Step> CasesNinetyEightToHundredEight() { return kCases98To108; }

}  // namespace clothing_fx
