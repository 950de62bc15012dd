// One draw as every backend receives it: the program, the decoded state and stencil words, the
// pixels it may touch, its texture and sampler, and the uniforms it reads; and its vertices once
// they are in picture pixels.
#pragma once

#include "platform/render/BuiltinProgram.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelPrograms.h"
#include "platform/render/RenderState.h"
#include "platform/render/SamplerState.h"
#include "platform/render/StencilState.h"
#include "platform/render/Texture.h"
#include "platform/render/UniformValues.h"

#include <cmath>
#include <cstdint>

namespace platform::render {

// A vertex in picture pixels (x right, y down from the top-left corner) with the values the
// program interpolates across the primitive.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    Varyings varyings{};
};

// Positions are decided at 1/256 pixel, as GL rasterisers do: the picture does not change with
// rounding noise (a projection's round trip leaves whole-pixel positions 1e-5 off).
inline constexpr float kSubpixelSteps = 256.0f;

// std::round(value * kSubpixelSteps) / kSubpixelSteps, worked out in line: the kit snaps both
// coordinates of every vertex it draws, and the library call costs more than the transform.
inline float SnapToSubpixel(float value)
{
    const float steps = value * kSubpixelSteps;
    // From 2^23 on every float is whole; not numbers and infinities stay as they are.
    if (!(std::fabs(steps) < 8388608.0f))
        return steps / kSubpixelSteps;
    const float truncated = static_cast<float>(static_cast<int32_t>(steps));
    // Exact: both lie below 2^23 and share a sign. Halves round away from zero.
    const float rounded = std::fabs(steps - truncated) >= 0.5f ? truncated + std::copysign(1.0f, steps) : truncated;
    // round() keeps the sign of what it rounds, -0 included.
    return std::copysign(rounded, steps) / kSubpixelSteps;
}

// SnapToSubpixel of four values at once, bit for bit the same: the kit snaps its vertices four
// at a time.
inline Vec4f SnapToSubpixel(Vec4f value)
{
    const Vec4i signBit = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    const Vec4f steps = value * Splat(kSubpixelSteps);
    const Vec4i sign = (Vec4i)steps & signBit;
    // All ones where the value is below 2^23 in size (not where it is not a number).
    const Vec4i small = Abs(steps) < Splat(8388608.0f);
    // The others read as 0 here, so that the conversion stays within range.
    const Vec4f inRange = Select(small, steps, Splat(0.0f));
    const Vec4f truncated = __builtin_convertvector(__builtin_convertvector(inRange, Vec4i), Vec4f);
    const Vec4i half = Abs(inRange - truncated) >= Splat(0.5f);
    const Vec4f away = (Vec4f)(((Vec4i)Splat(1.0f) | sign) & half);
    const Vec4i rounded = (Vec4i)Abs(truncated + away) | sign;
    return Select(small, (Vec4f)rounded, steps) / Splat(kSubpixelSteps);
}

struct DrawSetup {
    BuiltinProgram program = BuiltinProgram::ColorFill;
    RenderState state;
    StencilState stencil;
    // Pixels outside it are not touched (framebuffer, view and scissor together).
    PixelRect clip;
    // Required by the textured programs.
    const Texture* texture = nullptr;
    uint16_t textureHandle = 0;
    SamplerState sampler;
    UniformValues uniforms;
};

}  // namespace platform::render
