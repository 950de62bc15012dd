// The 3x3 matrix: taken from a 4x4 one and multiplied.
#include "engine/core/Matrix3.h"

#include "engine/core/ColumnMajor.h"
#include "engine/core/Matrix4.h"

Matrix3::Matrix3(const Matrix4& full)
{
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            m[3 * c + r] = full.m[4 * c + r];
    }
}

Matrix3& Matrix3::operator*=(const Matrix3& b)
{
    MultiplyColumnMajor<3>(m, b.m, m);
    return *this;
}
