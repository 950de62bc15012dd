// Turns triangles and lines in screen pixels into framebuffer pixels for one draw: coverage by
// pixel centres (x + 0.5, y + 0.5) with the top-left rule, so that triangles sharing an edge
// neither overlap nor leave a gap; then the draw's program, stencil and blending per pixel.
#pragma once

#include "platform/render/BuiltinProgram.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelBlender.h"
#include "platform/render/PixelPrograms.h"
#include "platform/render/RenderState.h"
#include "platform/render/SamplerState.h"
#include "platform/render/StencilState.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSampler.h"
#include "platform/render/UniformValues.h"

namespace platform::render {

struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    Varyings varyings{};
};

struct DrawSetup {
    BuiltinProgram program = BuiltinProgram::ColorFill;
    RenderState state;
    StencilState stencil;
    // Pixels outside it are not touched (framebuffer, view and scissor together).
    PixelRect clip;
    // Required by the textured programs.
    const Texture* texture = nullptr;
    SamplerState sampler;
    UniformValues uniforms;
};

class Rasterizer {
public:
    // Vertices whose coordinates lie further than this from the origin are not drawn, which
    // keeps the fixed-point coverage arithmetic within 64 bits.
    static constexpr float kCoordinateLimit = 1 << 20;

    Rasterizer(Framebuffer& target, const DrawSetup& setup)
        : m_target(target), m_setup(setup), m_constants(setup.uniforms), m_blender(setup.state)
    {
    }

    void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // A one-pixel line from a towards b; a pixel centre exactly at b is not drawn, so joined
    // lines do not draw their shared end twice.
    void DrawLine(const ScreenVertex& a, const ScreenVertex& b);

private:
    template <class Routine>
    void FillTriangle(const ScreenVertex* v[3]);
    template <class Routine>
    void TraceLine(const ScreenVertex& a, const ScreenVertex& b);
    // Shades `count` pixels of one row from (x, y) on; pixel i gets the varyings start + i * step.
    template <class Routine>
    void ShadeSpan(int32_t x, int32_t y, int32_t count, const TextureSampler* sampler, const Varyings& start,
                   const Varyings& step);

    // The texture's level and filter for texture coordinates that change by the given amounts
    // from one pixel to the next.
    TextureSampler ChooseSampler(float dudx, float dvdx, float dudy, float dvdy) const;

    Framebuffer& m_target;
    const DrawSetup& m_setup;
    const ProgramConstants m_constants;
    const PixelBlender m_blender;
};

}  // namespace platform::render
