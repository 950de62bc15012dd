#include "engine/core/Matrix3.h"

#include <gtest/gtest.h>

namespace {

TEST(Matrix3, MultiplyInPlaceIsThisTimesB)
{
    Matrix3 a;
    for (int i = 0; i < 9; ++i)
        a.m[i] = static_cast<float>(i + 1);
    Matrix3 b;
    b.m[0] = b.m[4] = b.m[8] = 1.0f;
    b.m[6] = 1.0f;  // row 0, column 2: adds A's column 0 to its column 2
    a *= b;
    const float want[9] = {1, 2, 3, 4, 5, 6, 8, 10, 12};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(a.m[i], want[i]) << i;
}

}  // namespace
