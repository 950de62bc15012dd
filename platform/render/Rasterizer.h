// Turns triangles and lines in screen pixels into framebuffer pixels for one draw: coverage by
// pixel centres (x + 0.5, y + 0.5) with the top-left rule, so that triangles sharing an edge
// neither overlap nor leave a gap; then the draw's program, stencil and blending per pixel.
// A rasteriser may be limited to an area of the draw's clip rectangle (a screen tile): every
// value of a pixel is worked out from the draw's clip alone, so a draw rasterised tile by tile
// gives exactly the bytes it gives in one piece.
#pragma once

#include "platform/render/DrawSetup.h"
#include "platform/render/PixelBlender.h"
#include "platform/render/PrimitiveAssembler.h"
#include "platform/render/SpanKernels.h"
#include "platform/render/TexelKernels.h"
#include "platform/render/TextureSampler.h"

#include <optional>

namespace platform::render {

class Rasterizer {
public:
    // Vertex coordinates must lie within PrimitiveAssembler::kCoordinateLimit, which keeps the
    // fixed-point coverage arithmetic within 64 bits.
    Rasterizer(Framebuffer& target, const DrawSetup& setup) : Rasterizer(target, setup, setup.clip) {}
    // Writes only the pixels of `area` (within the draw's clip), with the kernels of `level` (the
    // same bytes whatever the level).
    Rasterizer(Framebuffer& target, const DrawSetup& setup, const PixelRect& area,
               SimdLevel level = BestSimdLevel());

    void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // How many triangles of a triangle list, from `triangle` on, DrawShape draws as one: 2 when
    // that triangle and the next split one axis-aligned rectangle along its diagonal with one
    // plane of values (a quad as the batcher and the surfaces send it), else 1.
    static uint32_t TrianglesInShape(const AssembledDraw& draw, uint32_t triangle)
    {
        return draw.lines ? 1 : ShapeAt(draw, triangle).triangles;
    }
    // TrianglesInShape of a triangle list, with the box around the shape's corners, which the
    // test works out anyway.
    struct Shape {
        uint32_t triangles;
        float left, top, right, bottom;
    };
    static Shape ShapeAt(const AssembledDraw& draw, uint32_t triangle);
    // Draws `triangles` (as TrianglesInShape gave) from `triangle` on: a rectangle row by row in
    // one pass, or a triangle. Either way the pixels and values of the triangles themselves.
    void DrawShape(const AssembledDraw& draw, uint32_t triangle, uint32_t triangles);
    // A one-pixel line from a towards b; a pixel centre exactly at b is not drawn, so joined
    // lines do not draw their shared end twice.
    void DrawLine(const ScreenVertex& a, const ScreenVertex& b);

private:
    // FillTriangle with the draw's program.
    void Fill(const ScreenVertex* v[3], const int64_t* rectangle);
    // With `rectangle` (left, top, right, bottom in 1/256 pixels) the pixels whose centres lie in
    // it, with the values of the plane through v; else the triangle v.
    template <class Routine>
    void FillTriangle(const ScreenVertex* v[3], const int64_t* rectangle = nullptr);
    template <class Routine>
    void TraceLine(const ScreenVertex& a, const ScreenVertex& b);
    // A row of `length` pixels from (x, y) on, whose pixel i gets the varyings start + i * step;
    // of it, pixels first .. last - 1 are shaded.
    struct Span {
        int32_t x, y, length, first, last;
    };
    // ShadeSpanWords where it takes the span, else ShadeSpanFloats: in line, so that a span the
    // fast path takes costs no call into the other's large frame.
    template <class Routine>
    void ShadeSpan(const Span& span, const TextureSampler* sampler, const Varyings& start, const Varyings& step)
    {
        if (!(m_wholeBytes && ShadeSpanWords<Routine>(span, sampler, start, step)))
            ShadeSpanFloats<Routine>(span, sampler, start, step);
    }
    // Every pixel's colour worked out in floats by the program, then blended: by the wide texel
    // path where the level has one for the program, else pixel by pixel.
    template <class Routine>
    void ShadeSpanFloats(const Span& span, const TextureSampler* sampler, const Varyings& start, const Varyings& step);
    void ShadeSpanTexels(const Span& span, const TextureSampler& sampler, const Varyings& start, const Varyings& step);
    // The fast path, for spans whose colours are whole bytes before blending: the solid colour, or
    // texels taken whole and left as they are. False, with nothing drawn, for a span it does not
    // take.
    template <class Routine>
    bool ShadeSpanWords(const Span& span, const TextureSampler* sampler, const Varyings& start, const Varyings& step);

    // The texture's level and filter for texture coordinates that change by the given amounts
    // from one pixel to the next.
    TextureSampler ChooseSampler(float dudx, float dvdx, float dudy, float dvdy) const;

    // The sampler's steps for rows of m_stepsLength pixels of the shape or line being drawn (-1
    // before its first row): a shape's rows are mostly as long, and the steps cost two divisions.
    TextureSampler::Steps m_steps{};
    int32_t m_stepsLength = -1;
    // Whether the shape being drawn is white all over, so that ShadeSpanWords need not test its
    // rows' colours (false for lines, whose rows it tests).
    bool m_whiteShape = false;

    Framebuffer& m_target;
    const DrawSetup& m_setup;
    const PixelRect m_area;
    const ProgramConstants m_constants;
    const PixelBlender m_blender;
    const SpanBlend m_spanBlend;
    const SpanWriter m_writer;
    const TexelRowFetcher m_fetchRow;
    const StencilTester m_testStencil;
    // The wide texel path, null where the program or level has none; its constants are made
    // when a span first takes it.
    TexelSpanShader m_texelShader = nullptr;
    std::optional<TexelShading> m_texelShading;
    // Whether the program leaves its source colour whole bytes (see ShadeSpanWords), and the
    // solid colour's word.
    bool m_wholeBytes = false;
    uint32_t m_solidWord = 0;
    // Whether those words are stored as they are: no blending, every channel written, no stencil.
    bool m_copiesWords = false;
};

}  // namespace platform::render
