/*
 * Checks that an angle given in degrees or radians reads back in either unit, and that Normalize
 * brings it into the range from zero up to, but not including, 2π.
 */
#include "engine/core/Angle.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPi = 3.1415927f;

TEST(Angle, UnitsAndConversions)
{
    EXPECT_EQ(Angle().ToRadians(), 0.0f);
    EXPECT_EQ(Angle(180.0f, kAngleDegrees).ToRadians(), kPi);
    EXPECT_EQ(Angle(1.25f, kAngleRadians).ToRadians(), 1.25f);
    // Every unit other than radians means degrees.
    EXPECT_EQ(Angle(90.0f, 7).ToRadians(), Angle(90.0f, kAngleDegrees).ToRadians());
    EXPECT_FLOAT_EQ(Angle(kPi / 2, kAngleRadians).ToDegrees(), 90.0f);
    EXPECT_FLOAT_EQ((Angle(30.0f, kAngleDegrees) * 3.0f).ToDegrees(), 90.0f);
}

TEST(Angle, NormalizeLandsInZeroToTwoPi)
{
    struct Case {
        Angle angle;
        float want;
    };
    // -90 degrees gains one turn and becomes 270, which is 3π/2; 3π loses one turn; 720 degrees is
    // two whole turns and leaves 0.
    const Case cases[] = {
        {Angle(-90.0f, kAngleDegrees), 3 * kPi / 2},
        {Angle(3 * kPi, kAngleRadians), kPi},
        {Angle(720.0f, kAngleDegrees), 0.0f},
        {Angle(1.0f, kAngleRadians), 1.0f},
        // A remainder too small to survive adding 2π would round up to 2π itself.
        {Angle(-1e-8f, kAngleRadians), 0.0f},
    };
    // Copied by value because Normalize changes the angle in place and the table is const.
    for (Case c : cases) {
        c.angle.Normalize();
        EXPECT_NEAR(c.angle.ToRadians(), c.want, 1e-5f);
        EXPECT_GE(c.angle.ToRadians(), 0.0f);
        EXPECT_LT(c.angle.ToRadians(), 6.2831855f);
    }
}

}  // namespace
