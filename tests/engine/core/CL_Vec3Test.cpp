/*
 * Checks building a 3D vector from a flat one, which sets z to 0, along with scaling, distance,
 * zeroing and assignment.
 */
#include "engine/core/CL_Vec3.h"

#include <gtest/gtest.h>

namespace {

TEST(CL_Vec3, ConstructionScalingAndDistance)
{
    const CL_Vec3 fromFlat(CL_Vec2<float>(1.5f, -2.0f));
    EXPECT_EQ(fromFlat, CL_Vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(CL_Vec3(1, 2, 3) * 2.0f, CL_Vec3(2, 4, 6));
    EXPECT_EQ(CL_Vec3(1, 2, 3) / 2.0f, CL_Vec3(0.5f, 1, 1.5f));
    // The differences are 2, 3 and 6, and √(4 + 9 + 36) is 7.
    EXPECT_EQ(CL_Vec3(1, 2, 3).Distance(CL_Vec3(3, 5, 9)), 7.0f);

    CL_Vec3 v(4, 5, 6);
    v.SetZero();
    EXPECT_EQ(v, CL_Vec3());
    v.Assign(fromFlat);
    EXPECT_EQ(v, fromFlat);
}

}  // namespace
