/*
 * Checks small number helpers, largely through tables of inputs and wanted results: clamping,
 * interpolation, signs, modulo, angles, stepping, noise, pulses and fades. The plain pulses take
 * their tick as an argument, while the game and system pulses get it from the running application.
 * For those a fixture moves a test clock by hand and updates the game timer, and a separate test
 * covers the case of no application.
 */
#include "engine/util/MathUtils.h"

#include "engine/core/GameTimer.h"
#include "tests/support/engine/AppTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MathUtils, ClampsAndInterpolation)
{
    EXPECT_EQ(ClampFloat(5, 0, 3), 3);
    EXPECT_EQ(ClampFloat(-1, 0, 3), 0);
    EXPECT_EQ(ClampFloat(2, 0, 3), 2);
    // lo is checked first, so an inverted range gives lo for values below it and hi otherwise.
    EXPECT_EQ(ClampFloat(-1, 3, 0), 3);
    EXPECT_EQ(ClampFloat(5, 3, 0), 0);

    const struct {
        float v, want;
    } inPlace[] = {{-1, 0}, {0.5f, 0.5f}, {4, 3}, {3, 3}};
    for (const auto& c : inPlace) {
        float v = c.v;
        ClampInPlace(&v, 0, 3);
        EXPECT_EQ(v, c.want);
    }

    EXPECT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    // The factor is not held to 0..1: 10 + 10 * 1.5 = 25.
    EXPECT_EQ(Lerp(10, 20, 1.5f), 25);
    const CL_Vec3 mid = LerpVector3(CL_Vec3(0, 10, -4), CL_Vec3(2, 0, 4), 0.5f);
    EXPECT_EQ(mid, CL_Vec3(1, 5, 0));
    EXPECT_EQ(ToUnitRange(-1), 0);
    // The range -1..1 maps to 0..1 as (v + 1) / 2, so 0.5 gives 0.75.
    EXPECT_EQ(ToUnitRange(0.5f), 0.75f);
    EXPECT_EQ(FractionalPart(2.25f), 0.25f);
    // The fraction is measured up from the next lower whole number, -3, so it is not negative.
    EXPECT_EQ(FractionalPart(-2.25f), 0.75f);
}

TEST(MathUtils, SignsParityAndModulo)
{
    EXPECT_EQ(SignOf(0.0f), 0);
    EXPECT_EQ(SignOf(-0.0f), 0);
    // NaN is neither above nor below 0, so it counts as no sign.
    EXPECT_EQ(SignOf(std::numeric_limits<float>::quiet_NaN()), 0);
    // There is no tolerance around zero; a tiny value still has its sign.
    EXPECT_EQ(SignOf(1e-30f), 1);
    EXPECT_EQ(SignOf(-7), -1);
    EXPECT_EQ(BoolToSign(true), 1);
    EXPECT_EQ(BoolToSign(false), -1);
    EXPECT_TRUE(IsEven(0));
    EXPECT_FALSE(IsEven(7));
    EXPECT_TRUE(IsEven(0xFFFFFFFE));

    // C++ gives -1 % 5 as -1, so the modulus is added once to reach 4. The sign of the modulus
    // does not matter. In the last row its magnitude, 2^31, does not fit 32 signed bits, yet the
    // result 2^31 - 1 does.
    const struct {
        int32_t a, b, want;
    } modulo[] = {
        {-1, 5, 4},  {-1, -5, 4}, {7, 5, 2},  {7, -5, 2}, {-10, 5, 0}, {0, 3, 0},
        // A zero modulus and the one quotient that overflows 32 bits have no fault here.
        {5, 0, 0},   {std::numeric_limits<int32_t>::min(), -1, 0},
        {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : modulo)
        EXPECT_EQ(PositiveModulo(c.a, c.b), c.want) << c.a << " mod " << c.b;
}

TEST(MathUtils, AnglesBetweenPoints)
{
    // The second argument is the centre: (10, 20) lies towards greater y from it and gives 90, and
    // (10, 0) gives -90.
    const CL_Vec2<float> origin(10, 10);
    EXPECT_EQ(AngleBetweenPointsDeg(CL_Vec2<float>(20, 10), origin), 0.0f);
    EXPECT_FLOAT_EQ(AngleBetweenPointsDeg(CL_Vec2<float>(10, 20), origin), 90.0f);
    EXPECT_FLOAT_EQ(AngleBetweenPointsDeg(CL_Vec2<float>(10, 0), origin), -90.0f);
    EXPECT_FLOAT_EQ(AngleBetweenPoints(CL_Vec2<float>(0, 10), origin), 3.1415927f);
}

TEST(MathUtils, WrapDegreesTakesOneStepEachWay)
{
    // One turn at most is added or taken away: 725 - 360 = 365 and -400 + 360 = -40, so only
    // inputs less than one turn outside the range end up in 0..360. 360 itself becomes 0.
    const struct {
        float in, want;
    } cases[] = {{-10, 350}, {725, 365}, {360, 0}, {0, 0}, {359.5f, 359.5f}, {-400, -40}};
    for (const auto& c : cases)
        EXPECT_EQ(WrapDegrees(c.in), c.want) << c.in;
}

TEST(MathUtils, TurnAngleTowards)
{
    // The turn takes the shorter way, through 0 if need be: 350 towards 10 by 5 gives 355. A step
    // that crosses 0 is wrapped but not held at the target, so by 30 it gives 380 - 360 = 20,
    // whereas 10 towards 20 by 30 stops at 20. Exactly half a turn apart, the angle goes down: 0
    // towards 180 gives 350.
    const struct {
        float angle, target, step, want;
    } cases[] = {
        {350, 10, 5, 355},   {350, 10, 30, 20},   {10, 350, 30, 340}, {10, 350, 5, 5},
        {10, 20, 30, 20},    {20, 10, 3, 17},     {90, 90, 5, 90},    {0, 180, 10, 350},
        // A huge angle still ends up below 360 instead of stepping down for ever.
        {1e30f, 10, 1, std::fmod(1e30f, 360.0f)},
    };
    for (const auto& c : cases) {
        float angle = c.angle;
        TurnAngleTowards(&angle, c.target, c.step);
        EXPECT_FLOAT_EQ(angle, c.want) << c.angle << " towards " << c.target << " by " << c.step;
    }
}

TEST(MathUtils, MoveTowardsStopsAtTheTarget)
{
    // The step is a size without direction; the target decides the sign. 10 towards 9 by 3 would
    // pass it and is held at 9.
    const struct {
        float value, target, step, want;
    } cases[] = {{0, 1, 5, 1}, {0, 10, 3, 3}, {10, 0, 3, 7}, {10, 9, 3, 9}, {4, 4, 2, 4}};
    for (const auto& c : cases) {
        float v = c.value;
        MoveTowards(&v, c.target, c.step);
        EXPECT_EQ(v, c.want) << c.value << " towards " << c.target;
    }
}

TEST(MathUtils, PositionNoiseIsRepeatableAndInUnitRange)
{
    for (float x = -500; x < 500; x += 37.5f) {
        for (float y = -300; y < 300; y += 41.25f) {
            const float n = PositionNoise(CL_Vec2<float>(x, y));
            ASSERT_GE(n, 0.0f);
            ASSERT_LT(n, 1.0f);
            // Exact equality is wanted: the value may depend on nothing but the position.
            ASSERT_EQ(n, PositionNoise(CL_Vec2<float>(x, y)));
        }
    }
    EXPECT_NE(PositionNoise(CL_Vec2<float>(1, 2)), PositionNoise(CL_Vec2<float>(2, 1)));
}

TEST(MathUtils, PulsesFollowTheTickWithinThePeriod)
{
    EXPECT_EQ(SinPulse(1000, 0), 0.0f);
    // 250 of 1000 is a quarter period, the sine's peak; 1750 is three quarters into the second
    // period, its trough.
    EXPECT_NEAR(SinPulse(1000, 250), 1.0f, 1e-6f);
    EXPECT_NEAR(SinPulse(1000, 1750), -1.0f, 1e-6f);
    // Comparing exactly works because the tick is reduced by the period before it becomes an
    // angle.
    EXPECT_EQ(SinPulse(1000, 3250), SinPulse(1000, 250));
    EXPECT_NEAR(CosPulse(1000, 500), -1.0f, 1e-6f);
    EXPECT_EQ(CosPulse(1000, 1000), 1.0f);
    // The pulse's π is a little short, so half way round the sine is still just above 0.
    EXPECT_GT(SinPulse(1000, 500), 0.0f);
    EXPECT_LT(SinPulse(1000, 500), 1e-6f);
    // The largest tick still has a phase.
    EXPECT_EQ(SinPulse(7, 0xFFFFFFFFu), SinPulse(7, 0xFFFFFFFFu % 7));
    // No period: no wave.
    EXPECT_EQ(SinPulse(0, 1234), 0.0f);
    EXPECT_EQ(CosPulse(0, 1234), 1.0f);
}

TEST(MathUtils, FadeInOutFactor)
{
    // The ramps are t / fadeIn and (length - t) / fadeOut, so 95 of 100 gives 5 / 10. A fade
    // length of 0 means no ramp, not a division by zero. In the last row the subtraction must be
    // done in integers: as floats both numbers round to 2^31 and the difference of 1 is lost.
    const struct {
        int32_t t, length, fadeIn, fadeOut;
        float want;
    } cases[] = {
        {0, 100, 10, 10, 0},    {5, 100, 10, 10, 0.5f}, {95, 100, 10, 10, 0.5f}, {100, 100, 10, 10, 0},
        {50, 100, 10, 10, 1},   {1, 100, 10, 10, 0.1f}, {99, 100, 10, 10, 0.1f}, {-5, 100, 10, 10, 0},
        {5, 100, 0, 0, 1},      {50, 100, 0, 0, 1},
        {2147483646, 2147483647, 0, 10, 0.1f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FadeInOutFactor(c.t, c.length, c.fadeIn, c.fadeOut), c.want)
            << c.t << " of " << c.length;
}

}  // namespace

namespace {

class AppPulseTest : public testsupport::AppTest {
protected:
    // Runs frames of 50 ms through the application's game timer.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The clock has to move first, since the timer update picks up the time that has
            // passed.
            m_system.Clock().AdvanceMs(50);
            m_app->GetGameTimer()->Update();
        }
    }
};

// A plain TEST, without the fixture, so that no application supplies a tick.
TEST(MathUtils, PulsesWithoutAnApplicationStandAtPhaseZero)
{
    EXPECT_EQ(SinPulseGame(1000), 0.0f);
    EXPECT_EQ(SinPulseSystem(1000), 0.0f);
}

TEST_F(AppPulseTest, GamePulseStandsStillWhileTheGameIsPaused)
{
    // 5 * 50 ms = 250 ms of a 1000 ms period.
    RunFrames(5);  // a quarter period on both ticks
    EXPECT_NEAR(SinPulseGame(1000), 1.0f, 1e-3f);
    EXPECT_NEAR(SinPulseSystem(1000), 1.0f, 1e-3f);

    m_app->GetGameTimer()->SetPaused(true);
    RunFrames(5);  // the system tick goes on to half a period
    EXPECT_NEAR(SinPulseGame(1000), 1.0f, 1e-3f);
    EXPECT_NEAR(SinPulseSystem(1000), 0.0f, 1e-3f);
}

}  // namespace
