// The engine's 3x3 float matrix, column-major (row r, column c at index 3c + r).
#pragma once

class Matrix4;

class Matrix3 {
public:
    float m[9] = {};

    constexpr Matrix3() = default;
    // The upper-left 3x3 block of `full`.
    explicit Matrix3(const Matrix4& full);

    // this = this · b.
    Matrix3& operator*=(const Matrix3& b);
};
