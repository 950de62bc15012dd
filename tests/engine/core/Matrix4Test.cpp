/*
 * Checks a 4x4 float matrix in column-major storage, where row r of column c is m[c * 4 + r],
 * against elements and transformed points worked out by hand. Counting gives an operand in which
 * no two elements are equal, so a swapped index shows, and ExpectElements compares in storage
 * order. Whole-number results must match exactly, while those that go through a sine or cosine get
 * a small tolerance.
 */
#include "engine/core/Matrix4.h"

#include "engine/core/Matrix3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A matrix whose elements are 1..16 in storage order, so every index is told apart.
Matrix4 Counting()
{
    Matrix4 a;
    for (int i = 0; i < 16; ++i)
        a.m[i] = static_cast<float>(i + 1);
    return a;
}

// The array reference fixes the size at 16 and lets callers pass a braced list; elements left out
// are zero, so {} means a zero matrix.
void ExpectElements(const Matrix4& got, const float (&want)[16], float tolerance = 0.0f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.m[i], want[i], tolerance) << "element " << i;
}

TEST(Matrix4, DefaultIsZeroAndIdentityHasOnesOnDiagonal)
{
    ExpectElements(Matrix4(), {});
    Matrix4 m = Counting();
    m.SetIdentity();
    ExpectElements(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Matrix4, ProductIsColumnMajorAB)
{
    const Matrix4 a = Counting();
    Matrix4 b;
    b.SetIdentity();
    b.m[12] = 1.0f;  // translation by x = 1: A·B adds A's column 0 to its column 3
    b.m[1] = 2.0f;   // row 1, column 0: A·B adds 2 × A's column 1 to its column 0
    // Column 0 is A's column 0 plus twice its column 1, so the first element is 1 + 2 × 5 = 11.
    // Column 3 starts with 13 + 1 = 14.
    const float want[16] = {11, 14, 17, 20, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20};
    ExpectElements(a * b, want);

    Matrix4 inPlace = a;
    inPlace *= b;
    ExpectElements(inPlace, want);
    // Not commutative: B·A differs.
    EXPECT_NE((b * a).m[0], want[0]);
}

TEST(Matrix4, TransformPointDividesByWUnlessZero)
{
    const Matrix4 t = Matrix4::Translation(10, 20, 30);
    const CL_Vec3 moved = t.TransformPoint(CL_Vec3(1, 2, 3));
    EXPECT_EQ(moved, CL_Vec3(11, 22, 33));

    Matrix4 w2;
    w2.SetIdentity();
    w2.m[15] = 2.0f;
    // w comes out as 2, so each coordinate is halved.
    EXPECT_EQ(w2.TransformPoint(CL_Vec3(4, 6, 8)), CL_Vec3(2, 3, 4));

    // The fourth row gives w = 0: the point comes back undivided.
    Matrix4 w0;
    w0.SetIdentity();
    w0.m[15] = 0.0f;
    EXPECT_EQ(w0.TransformPoint(CL_Vec3(4, 6, 8)), CL_Vec3(4, 6, 8));
}

TEST(Matrix4, OrthographicMapsScreenToClipSpace)
{
    // The bottom (600) is greater than the top (0), which turns y over: y = 150 maps to 1 - 2 ×
    // 150 / 600 = 0.5. Depth changes sign, so 0.5 becomes -0.5.
    const Matrix4 o = Matrix4::Orthographic(0, 800, 600, 0, -1, 1);
    struct Case {
        CL_Vec3 in, want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {-1, 1, 0}},
        {{800, 600, 0}, {1, -1, 0}},
        {{400, 150, 0.5f}, {0, 0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        const CL_Vec3 got = o.TransformPoint(c.in);
        EXPECT_NEAR(got.x, c.want.x, 1e-6f);
        EXPECT_NEAR(got.y, c.want.y, 1e-6f);
        EXPECT_NEAR(got.z, c.want.z, 1e-6f);
    }
}

TEST(Matrix4, RotationAboutZTurnsXTowardsY)
{
    const Matrix4 r = Matrix4::Rotation(Angle(90, kAngleDegrees), 0, 0, 1, false);
    const CL_Vec3 p = r.TransformPoint(CL_Vec3(1, 0, 0));
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    EXPECT_EQ(r.m[15], 1.0f);
    EXPECT_EQ(r.m[3], 0.0f);
    EXPECT_EQ(r.m[12], 0.0f);
}

TEST(Matrix4, RotationNormalizesTheAxisOnlyWhenAsked)
{
    const Angle quarter(90, kAngleDegrees);
    const Matrix4 unit = Matrix4::Rotation(quarter, 0, 0, 1, false);
    const Matrix4 scaledAxis = Matrix4::Rotation(quarter, 0, 0, 5, true);
    ExpectElements(scaledAxis, unit.m, 1e-6f);

    // Left as given, the long axis scales the z row.
    EXPECT_NEAR(Matrix4::Rotation(quarter, 0, 0, 5, false).m[10], 25.0f * (1.0f - std::cos(quarter.ToRadians())) + std::cos(quarter.ToRadians()), 1e-4f);

    // A zero axis stays zero: only the cosine remains on the diagonal.
    const Matrix4 none = Matrix4::Rotation(quarter, 0, 0, 0, true);
    // The cosine of 90 degrees is nearly 0, so the matrix flattens points instead of leaving them
    // alone; m[15] stays 1.
    EXPECT_NEAR(none.m[0], std::cos(quarter.ToRadians()), 1e-7f);
    EXPECT_EQ(none.m[1], 0.0f);
    EXPECT_EQ(none.m[15], 1.0f);
}

TEST(Matrix4, ScaleMultipliesColumnsAndTransposeSwaps)
{
    Matrix4 s = Counting();
    s.Scale(2, 3, 4);
    // Columns 0, 1 and 2 are multiplied by 2, 3 and 4; the translation column, 13 to 16, stays as
    // it was.
    ExpectElements(s, {2, 4, 6, 8, 15, 18, 21, 24, 36, 40, 44, 48, 13, 14, 15, 16});

    Matrix4 t = Counting();
    t.Transpose();
    ExpectElements(t, {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16});
}

TEST(Matrix4, ConvertsToAndFromMatrix3)
{
    const Matrix3 upper(Counting());
    // The fourth row (4, 8, 12) and the fourth column are dropped, and the way back fills them
    // from the identity.
    const float wantUpper[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(upper.m[i], wantUpper[i]) << i;

    ExpectElements(Matrix4(upper), {1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 0, 0, 0, 1});
}

}  // namespace
