// Building, combining and applying 4x4 matrices: the projection, model and colour transforms of
// the renderer.
#include "engine/core/Matrix4.h"

#include "engine/core/ColumnMajor.h"
#include "engine/core/Matrix3.h"

#include <cmath>
#include <utility>

Matrix4::Matrix4(const Matrix3& upperLeft)
{
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            m[4 * c + r] = upperLeft.m[3 * c + r];
    }
    m[15] = 1.0f;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Matrix4 o;
    o.m[0] = 2.0f / (right - left);
    o.m[5] = 2.0f / (top - bottom);
    o.m[10] = -2.0f / (farZ - nearZ);
    o.m[12] = -(right + left) / (right - left);
    o.m[13] = -(top + bottom) / (top - bottom);
    o.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    o.m[15] = 1.0f;
    return o;
}

Matrix4 Matrix4::Rotation(Angle angle, float x, float y, float z, bool normalize)
{
    const float squared = x * x + y * y + z * z;
    if (normalize && squared != 1.0f) {
        const float length = std::sqrt(squared);
        if (length > 0.0f) {
            x /= length;
            y /= length;
            z /= length;
        } else {
            x = y = z = 0.0f;
        }
    }
    const float c = std::cos(angle.ToRadians());
    const float s = std::sin(angle.ToRadians());
    const float k = 1.0f - c;

    Matrix4 r;
    r.m[0] = x * x * k + c;
    r.m[1] = x * y * k + z * s;
    r.m[2] = x * z * k - y * s;
    r.m[4] = x * y * k - z * s;
    r.m[5] = y * y * k + c;
    r.m[6] = y * z * k + x * s;
    r.m[8] = x * z * k + y * s;
    r.m[9] = y * z * k - x * s;
    r.m[10] = z * z * k + c;
    r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 t;
    t.SetIdentity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

void Matrix4::SetIdentity()
{
    *this = Matrix4();
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

Matrix4& Matrix4::operator*=(const Matrix4& b)
{
    MultiplyColumnMajor<4>(m, b.m, m);
    return *this;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product = a;
    product *= b;
    return product;
}

CL_Vec3 Matrix4::TransformPoint(const CL_Vec3& p) const
{
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    if (out[3] == 0.0f)
        return {out[0], out[1], out[2]};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void Matrix4::Scale(float sx, float sy, float sz)
{
    const float factors[3] = {sx, sy, sz};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r)
            m[4 * c + r] *= factors[c];
    }
}

void Matrix4::Transpose()
{
    for (int c = 0; c < 4; ++c) {
        for (int r = c + 1; r < 4; ++r)
            std::swap(m[4 * c + r], m[4 * r + c]);
    }
}
