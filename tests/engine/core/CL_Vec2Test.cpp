/*
 * Covers the two-component vector in its float and int forms: conversion between them, arithmetic,
 * length, and angles and rotation. Operations that change the vector in place are tested beside
 * those that return a new one, and the latter must leave their source alone. Inputs that could
 * produce NaN or overflow, such as zero vectors and huge floats, have fixed results that callers
 * can rely on.
 */
#include "engine/core/CL_Vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kVecPi = 3.1415927f;

TEST(CL_Vec2, ConvertsToIntRoundingHalvesUpwards)
{
    struct Case {
        float x, y;
        int wantX, wantY;
    };
    // Halves go towards positive infinity, not away from zero: 2.5 gives 3, but -2.5 gives -2 and
    // -0.5 gives 0.
    const Case cases[] = {
        {2.5f, -2.5f, 3, -2},
        {-0.5f, 0.49f, 0, 0},
        {1.49f, -1.51f, 1, -2},
        {-3.0f, 7.0f, -3, 7},
    };
    for (const Case& c : cases) {
        const CL_Vec2<int> v(CL_Vec2<float>(c.x, c.y));
        EXPECT_EQ(v, CL_Vec2<int>(c.wantX, c.wantY)) << c.x << ", " << c.y;
    }
}

TEST(CL_Vec2, ConversionToIntSaturatesOutOfRangeAndNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A plain cast of a float outside the int range is undefined in C++, so the conversion has to
    // clamp to the limits. NaN becomes 0 without disturbing the other component.
    const CL_Vec2<int> big(CL_Vec2<float>(1e20f, -1e20f));
    EXPECT_EQ(big, CL_Vec2<int>(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
    EXPECT_EQ(CL_Vec2<int>(CL_Vec2<float>(nan, 1.0f)), CL_Vec2<int>(0, 1));
}

TEST(CL_Vec2, IntToFloatAndIntegerArithmetic)
{
    // 16777217 is 2^24 + 1, one more than a float can hold exactly, so it rounds to 16777216.
    const CL_Vec2<float> f(CL_Vec2<int>(-7, 16777217));
    EXPECT_EQ(f.x, -7.0f);
    EXPECT_EQ(f.y, 16777216.0f);
    EXPECT_EQ(CL_Vec2<int>(1, 2) + CL_Vec2<int>(10, -20), CL_Vec2<int>(11, -18));
    EXPECT_NE(CL_Vec2<int>(1, 2), CL_Vec2<int>(1, 3));
}

TEST(CL_Vec2, ArithmeticOperators)
{
    const CL_Vec2<float> a(1.0f, 2.0f);
    const CL_Vec2<float> b(3.0f, -4.0f);
    EXPECT_EQ(a + b, CL_Vec2<float>(4.0f, -2.0f));
    EXPECT_EQ(a - b, CL_Vec2<float>(-2.0f, 6.0f));
    EXPECT_EQ(a * b, CL_Vec2<float>(3.0f, -8.0f));
    EXPECT_EQ(a + 1.0f, CL_Vec2<float>(2.0f, 3.0f));
    EXPECT_EQ(a * 3.0f, CL_Vec2<float>(3.0f, 6.0f));
    EXPECT_EQ(b / 2.0f, CL_Vec2<float>(1.5f, -2.0f));
    EXPECT_EQ(-a, CL_Vec2<float>(-1.0f, -2.0f));
    EXPECT_EQ(a.Dot(b), -5.0f);

    // (1, 2) plus (3, -4) is (4, -2), doubled (8, -4); if += returned a copy, the doubling would
    // be lost.
    CL_Vec2<float> v = a;
    // The compound forms return the changed vector, so they chain.
    (v += b) *= 2.0f;
    EXPECT_EQ(v, CL_Vec2<float>(8.0f, -4.0f));
    // (8, -4) minus (1, 2) is (7, -6), which divided by 7 gives (1, -6/7).
    v -= a;
    v /= 7.0f;
    EXPECT_EQ(v, CL_Vec2<float>(1.0f, -6.0f / 7.0f));
    v.SubtractInPlace(CL_Vec2<float>(1.0f, 1.0f));
    // The zero factor wipes out y, so adding 0.5 leaves both components at 0.5.
    v *= CL_Vec2<float>(2.0f, 0.0f);
    v += 0.5f;
    EXPECT_EQ(v, CL_Vec2<float>(0.5f, 0.5f));
    v.SetZero();
    EXPECT_EQ(v, CL_Vec2<float>());
    v.Assign(b);
    EXPECT_EQ(v, b);
}

TEST(CL_Vec2, LengthDistanceAndNormalize)
{
    EXPECT_EQ(CL_Vec2<float>(3.0f, 4.0f).Length(), 5.0f);
    EXPECT_EQ(CL_Vec2<float>(1.0f, 1.0f).Distance(CL_Vec2<float>(4.0f, -3.0f)), 5.0f);

    CL_Vec2<float> v(3.0f, 4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    // A zero vector has no length to divide by; it stays zero instead of turning into NaN.
    CL_Vec2<float> zero;
    zero.Normalize();
    EXPECT_EQ(zero, CL_Vec2<float>(0.0f, 0.0f));
    EXPECT_EQ(CL_Vec2<float>().Normalized(), CL_Vec2<float>());

    const CL_Vec2<float> original(0.0f, -2.0f);
    EXPECT_EQ(original.Normalized(), CL_Vec2<float>(0.0f, -1.0f));
    EXPECT_EQ(original, CL_Vec2<float>(0.0f, -2.0f));
}

TEST(CL_Vec2, AngleTo)
{
    struct Case {
        CL_Vec2<float> a, b;
        float wantDegrees;
    };
    // The angle has no sign: (0, 1) and (0, -5) are both 90 degrees from (1, 0), and length plays
    // no part.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},
        {{1, 0}, {0, -5}, 90.0f},
        {{1, 0}, {-2, 0}, 180.0f},
        {{1, 0}, {1, 1}, 45.0f},
        // Parallel vectors whose rounded cosine lands just above 1 must not give NaN.
        {{0.1f, 1.1f}, {0.3f, 3.3f}, 0.0f},
        {{0.1f, 1.1f}, {-0.3f, -3.3f}, 180.0f},
        // A zero vector has no direction.
        {{0, 0}, {1, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        const float degrees = c.a.AngleTo(c.b).ToDegrees();
        EXPECT_FALSE(std::isnan(degrees));
        EXPECT_NEAR(degrees, c.wantDegrees, 1e-2f) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

TEST(CL_Vec2, RotateAroundPivot)
{
    // Positive angles turn +x towards +y: clockwise on a y-down screen.
    CL_Vec2<float> p(110.0f, 100.0f);
    // The offset from the pivot is (10, 0); a quarter turn makes it (0, 10), so the point lands on
    // (100, 110).
    p.RotateAround(CL_Vec2<float>(100.0f, 100.0f), Angle(90.0f, kAngleDegrees));
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 110.0f, 1e-4f);

    const CL_Vec2<float> q(0.0f, 2.0f);
    // Turning (0, 2) by 30 degrees gives (-2 sin 30°, 2 cos 30°), which is (-1, √3).
    const CL_Vec2<float> r = q.RotatedAround(CL_Vec2<float>(), Angle(kVecPi / 6, kAngleRadians));
    EXPECT_NEAR(r.x, -1.0f, 1e-6f);
    EXPECT_NEAR(r.y, std::sqrt(3.0f), 1e-6f);
    EXPECT_EQ(q, CL_Vec2<float>(0.0f, 2.0f));
}

}  // namespace
