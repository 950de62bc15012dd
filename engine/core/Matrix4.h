// The engine's 4x4 float matrix: column-major (row r, column c at index 4c + r), points are
// column vectors (p' = M p) and the translation sits at indices 12, 13, 14.
#pragma once

#include "engine/core/Angle.h"
#include "engine/core/CL_Vec3.h"

class Matrix3;

class Matrix4 {
public:
    float m[16] = {};

    // All zeros; SetIdentity makes it the identity.
    constexpr Matrix4() = default;
    // The 3x3 fills the upper-left block; the rest is the identity's.
    explicit Matrix4(const Matrix3& upperLeft);

    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                                float farZ);
    // The right-handed rotation by `angle` about the axis (x, y, z). With `normalize` set, an
    // axis that is not of length exactly 1 is made so (or zero when it has no length).
    static Matrix4 Rotation(Angle angle, float x, float y, float z, bool normalize);
    static Matrix4 Translation(float x, float y, float z);

    void SetIdentity();

    // this = this · b.
    Matrix4& operator*=(const Matrix4& b);
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);

    // M · (p, 1), divided by w unless w is 0.
    CL_Vec3 TransformPoint(const CL_Vec3& p) const;

    // this = this · scale(sx, sy, sz).
    void Scale(float sx, float sy, float sz);
    void Transpose();
};
