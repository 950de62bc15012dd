// The product of two square column-major float matrices, shared by Matrix3 and Matrix4.
#pragma once

#include <cstddef>

// out = a · b, where element (row r, column c) is at index n·c + r. `out` may alias `a` or `b`.
template <size_t N>
void MultiplyColumnMajor(const float (&a)[N * N], const float (&b)[N * N], float (&out)[N * N])
{
    float result[N * N];
    for (size_t c = 0; c < N; ++c) {
        for (size_t r = 0; r < N; ++r) {
            float sum = 0.0f;
            for (size_t k = 0; k < N; ++k)
                sum += a[N * k + r] * b[N * c + k];
            result[N * c + r] = sum;
        }
    }
    for (size_t i = 0; i < N * N; ++i)
        out[i] = result[i];
}
