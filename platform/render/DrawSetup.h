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

inline float SnapToSubpixel(float value) { return std::round(value * kSubpixelSteps) / kSubpixelSteps; }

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
