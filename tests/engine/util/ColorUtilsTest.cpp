#include "engine/util/ColorUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorUtils, CombineColors)
{
    const struct {
        uint32_t a, b;
        float alphaFactor;
        uint32_t want;
    } cases[] = {
        {0x808080FF, 0xFFFFFFFF, 0.5f, 0x8080807F},
        {0x808080FF, 0x80808080, 1.0f, 0x01010180},
        // White at full alpha: a itself, untouched.
        {0x12345678, 0xFFFFFFFF, 1.0f, 0x12345678},
        // Channels never go below 0, and each is combined on its own.
        {0x10FF2040, 0x20FF10FF, 1.0f, 0x00FF0040},
        {0x00000000, 0x00000000, 1.0f, 0x00000000},
        // Only the low 8 bits of the scaled alpha are kept.
        {0xFFFFFFFF, 0xFFFFFFFF, 2.0f, 0xFFFFFFFE},
        {0xFFFFFF10, 0xFFFFFFFF, -1.0f, 0xFFFFFFF0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombineColors(c.a, c.b, c.alphaFactor), c.want) << std::hex << c.a << " " << c.b;
}

TEST(ColorUtils, LerpColor)
{
    const struct {
        uint32_t a, b;
        float t;
        uint32_t want;
    } cases[] = {
        {0x00000000, 0xFFFFFFFF, 0.5f, 0x7F7F7F7F},
        {0x10203040, 0x30405060, 0.0f, 0x10203040},
        {0x10203040, 0x30405060, 1.0f, 0x30405060},
        {0xFF0000FF, 0x00FF00FF, 0.25f, 0xBF3F00FF},
        // Beyond [0, 1] the bytes are not clamped: a byte below 0 borrows from the byte above it
        // (2 × 256 − 128), one above 255 would carry into it.
        {0x00000080, 0x00000100, 2.0f, 0x00000180},
        {0x00000080, 0x00000100, 3.0f, 0x00000200},
        {0x000000FF, 0x00000000, -1.0f, 0x000001FE},
        {0x00000101, 0x00000000, 2.0f, 0xFFFFFEFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LerpColor(c.a, c.b, c.t), c.want) << std::hex << c.a << " " << c.b << " " << c.t;
}

TEST(ColorUtils, ColorMatrixWithoutChangeIsIdentity)
{
    const Matrix4 m = BuildColorMatrix(CL_Vec3(1, 1, 1), 1.0f, 0.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

TEST(ColorUtils, ColorMatrixScalesDesaturatesAndOffsets)
{
    // Fully desaturated, red scaled by 2, offset 0.1: every output channel is the grey of the
    // input, red twice that, and each gets 0.1 of the grey of white on top.
    const Matrix4 m = BuildColorMatrix(CL_Vec3(2, 1, 1), 0.0f, 0.1f);
    // Row-major after the transpose: element (row r, column c) of S·T·U is at 4r + c.
    const float want[16] = {
        0.6172f, 1.2188f, 0.164f,  0.1f * (0.6172f + 1.2188f + 0.164f),
        0.3086f, 0.6094f, 0.082f, 0.1f * (0.3086f + 0.6094f + 0.082f),
        0.3086f, 0.6094f, 0.082f, 0.1f * (0.3086f + 0.6094f + 0.082f),
        0.0f,    0.0f,    0.0f,   1.0f,
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], want[i], 1e-6f) << i;
}

}  // namespace
