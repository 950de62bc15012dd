// Coverage of triangles and lines, and the per-pixel work of a draw.
#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

namespace {

// Vertex positions are snapped to 1/256 pixel, so that coverage is decided exactly in integers
// and rounding noise (a rotation by 90 degrees leaves 1e-14 behind) cannot move an edge.
constexpr int64_t kSubpixel = static_cast<int64_t>(kSubpixelSteps);
constexpr int64_t kHalfPixel = kSubpixel / 2;

// The varyings as eight numbers: the texture vector, then the colour.
constexpr int kComponents = 8;

// Pixels of a row whose texels are fetched together.
constexpr int32_t kSpanChunk = 64;

// Copies `count` words. Spans are short (a row of a game tile is 32 pixels), and a loop of 16-byte
// moves costs a fraction of what starting the library copy or the string instruction does.
void CopyWords(uint32_t* target, const uint32_t* source, int32_t count)
{
    int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
    }
#endif
    for (; i < count; ++i)
        target[i] = source[i];
}

// std::llround, the library call spared for the values the rasteriser rounds (positions within
// the coordinate limit, in 1/256 pixels): every shape rounds its corners once per band.
int64_t RoundToInteger(double value)
{
    if (!(std::fabs(value) < 0x1p52))
        return std::llround(value);
    // Exact: below 2^52 a double's whole and fractional parts are both doubles.
    const int64_t whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

// Whether exactly one bit is set (std::popcount is a library call without the instruction).
bool OneBitSet(unsigned bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

// Whether every lane of `actual` is within a millionth of its size (of 1 where smaller) of
// `expected`; a lane that is not a number is not.
bool OnPlane(Vec4f actual, Vec4f expected)
{
    const Vec4f size = Abs(actual);
    const Vec4f scale = Select(Splat(1.0f) < size, size, Splat(1.0f));
    return AllLanes(Abs(actual - expected) <= Splat(1e-6f) * scale);
}

// floor(a / b) for b > 0. Every row of a triangle divides by its edges' steps; a division of
// doubles is several times quicker than one of 64-bit integers, and for the operands here (below
// 2^58) it is at most one off, which the integer checks settle.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
    while (q * b > a)
        --q;
    while ((q + 1) * b <= a)
        ++q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

float Component(const Varyings& v, int k) { return k < 4 ? v.texture[k] : v.color[k - 4]; }

Varyings FromComponents(const double (&values)[kComponents])
{
    Varyings v;
    for (int k = 0; k < 4; ++k) {
        v.texture[k] = static_cast<float>(values[k]);
        v.color[k] = static_cast<float>(values[4 + k]);
    }
    return v;
}

// One edge from vertex a to vertex b of a triangle whose vertices run so that its inside is
// where every edge function is at least 0. Pixels exactly on an edge belong to the triangle only
// when it is a top edge (horizontal, inside below) or a left edge.
struct Edge {
    int64_t dx, dy, ax, ay, bias;

    Edge(int64_t xa, int64_t ya, int64_t xb, int64_t yb) : dx(xb - xa), dy(yb - ya), ax(xa), ay(ya)
    {
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        bias = topLeft ? 0 : 1;
    }

    // The edge function at (x, y), less the bias: covered when not negative.
    int64_t At(int64_t x, int64_t y) const { return dx * (y - ay) - dy * (x - ax) - bias; }
};

// Whether a routine reads component k of the varyings (u, v, the normal's z, unused, then the
// colour); rows work out only those.
template <class Routine>
constexpr bool UsesComponent(int k)
{
    if (k < 2)
        return Routine::kUsesTexture;
    if (k == 2)
        return std::is_same_v<Routine, NormalTextureRoutine>;
    return k >= 4 && Routine::kUsesColor;
}

// Whether the float `value` is a byte / 255 (as colours from bytes are), which the byte then
// stands for exactly in blending.
bool IsByteValue(float value, uint8_t& byte)
{
    if (!(value >= 0.0f && value <= 1.0f))
        return false;
    byte = static_cast<uint8_t>(std::lround(value * 255.0f));
    return byte / 255.0f == value || byte * (1.0f / 255.0f) == value;
}

}  // namespace

Rasterizer::Rasterizer(Framebuffer& target, const DrawSetup& setup, const PixelRect& area, SimdLevel level)
    : m_target(target), m_setup(setup), m_area(area.Intersect(setup.clip)), m_constants(setup.uniforms),
      m_blender(setup.state), m_spanBlend(setup.state), m_writer(SpanWriterFor(level)),
      m_fetchRow(TexelRowFetcherFor(level)), m_testStencil(StencilTesterFor(level))
{
    m_copiesWords = !m_spanBlend.blend && m_spanBlend.writeMask == 0xFFFFFFFFu && !setup.stencil.enabled;
    const ProgramConstants& k = m_constants;
    switch (setup.program) {
    case BuiltinProgram::ColorFill: {
        uint8_t bytes[4];
        m_wholeBytes = true;
        for (int c = 0; c < 4; ++c)
            m_wholeBytes = m_wholeBytes && IsByteValue(k.color[c], bytes[c]);
        std::memcpy(&m_solidWord, bytes, 4);
        return;
    }
    case BuiltinProgram::ColoredTexture:
        m_wholeBytes = k.identityMatrix && k.brightness[0] == 1.0f && k.color[0] == 1.0f && k.color[1] == 1.0f &&
                       k.color[2] == 1.0f && k.color[3] == 1.0f;
        m_texelShader = TexelSpanShaderFor(level);
        return;
    case BuiltinProgram::VertexColoredTexture:
        m_wholeBytes = k.identityMatrix;
        m_texelShader = TexelSpanShaderFor(level);
        return;
    case BuiltinProgram::NormalTexture:
    case BuiltinProgram::ColoredTextureAnzu: return;
    }
}

void Rasterizer::DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    const ScreenVertex* v[3] = {&a, &b, &c};
    Fill(v, nullptr);
}

void Rasterizer::Fill(const ScreenVertex* v[3], const int64_t* rectangle)
{
    switch (m_setup.program) {
    case BuiltinProgram::ColorFill: FillTriangle<ColorFillRoutine>(v, rectangle); return;
    case BuiltinProgram::ColoredTexture: FillTriangle<ColoredTextureRoutine>(v, rectangle); return;
    case BuiltinProgram::VertexColoredTexture: FillTriangle<VertexColoredTextureRoutine>(v, rectangle); return;
    case BuiltinProgram::NormalTexture: FillTriangle<NormalTextureRoutine>(v, rectangle); return;
    case BuiltinProgram::ColoredTextureAnzu: FillTriangle<ColoredTextureAnzuRoutine>(v, rectangle); return;
    }
}

Rasterizer::Shape Rasterizer::ShapeAt(const AssembledDraw& draw, uint32_t triangle)
{
    const uint32_t* index = draw.indices + 3 * size_t(triangle);
    const auto single = [&] {
        const ScreenVertex& a = draw.vertices[index[0]];
        const ScreenVertex& b = draw.vertices[index[1]];
        const ScreenVertex& c = draw.vertices[index[2]];
        return Shape{1, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                     std::max({a.y, b.y, c.y})};
    };
    if (3 * size_t(triangle) + 6 > draw.indexCount)
        return single();
    const ScreenVertex* v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = &draw.vertices[index[i]];
    // The corners' positions two to a vector, x and y side by side: the batcher's quads come
    // without shared vertices, so every one of a frame's thousands of shapes is tested whole.
    const Vec4f p[3] = {{v[0]->x, v[0]->y, v[1]->x, v[1]->y},
                        {v[2]->x, v[2]->y, v[3]->x, v[3]->y},
                        {v[4]->x, v[4]->y, v[5]->x, v[5]->y}};
    const Vec4f low = Select(p[0] < p[1], p[0], p[1]);
    const Vec4f high = Select(p[0] > p[1], p[0], p[1]);
    const Vec4f least = Select(low < p[2], low, p[2]);
    const Vec4f greatest = Select(high > p[2], high, p[2]);
    const float left = std::min(least[0], least[2]);
    const float top = std::min(least[1], least[3]);
    const float right = std::max(greatest[0], greatest[2]);
    const float bottom = std::max(greatest[1], greatest[3]);
    if (!(left < right && top < bottom))
        return single();
    // Corners numbered by bit 0 = right, bit 1 = bottom; each triangle must hold three, and the
    // corners they lack must be opposite, so that they meet along a diagonal.
    const Vec4f lowEdges = {left, top, left, top};
    const Vec4f highEdges = {right, bottom, right, bottom};
    unsigned id[6];
    for (int k = 0; k < 3; ++k) {
        const Vec4i onHighEdges = p[k] == highEdges;
        if (!AllLanes(onHighEdges | (p[k] == lowEdges)))
            return single();
        const unsigned bits = LaneBits(onHighEdges);
        id[2 * k] = bits & 3u;
        id[2 * k + 1] = bits >> 2;
    }
    const unsigned missingA = ~(1u << id[0] | 1u << id[1] | 1u << id[2]) & 0xFu;
    const unsigned missingB = ~(1u << id[3] | 1u << id[4] | 1u << id[5]) & 0xFu;
    if (!OneBitSet(missingA) || !OneBitSet(missingB))
        return single();
    const unsigned lackedA = static_cast<unsigned>(std::countr_zero(missingA));
    const unsigned lackedB = static_cast<unsigned>(std::countr_zero(missingB));
    if ((lackedA ^ lackedB) != 3)
        return single();
    // The corner only the second triangle holds must lie on the first one's plane.
    const ScreenVertex* corner[4] = {};
    for (int i = 0; i < 3; ++i)
        corner[id[i]] = v[i];
    const ScreenVertex* extra = id[3] == lackedA ? v[3] : id[4] == lackedA ? v[4] : v[5];
    const Varyings& sideA = corner[lackedA ^ 1]->varyings;
    const Varyings& sideB = corner[lackedA ^ 2]->varyings;
    const Varyings& opposite = corner[lackedB]->varyings;
    if (!OnPlane(extra->varyings.texture, sideA.texture + sideB.texture - opposite.texture) ||
        !OnPlane(extra->varyings.color, sideA.color + sideB.color - opposite.color))
        return single();
    return Shape{2, left, top, right, bottom};
}

void Rasterizer::DrawShape(const AssembledDraw& draw, uint32_t triangle, uint32_t triangles)
{
    const uint32_t* index = draw.indices + 3 * size_t(triangle);
    const ScreenVertex* v[3] = {&draw.vertices[index[0]], &draw.vertices[index[1]], &draw.vertices[index[2]]};
    if (triangles == 1) {
        DrawTriangle(*v[0], *v[1], *v[2]);
        return;
    }
    int64_t rectangle[4] = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (uint32_t i = 0; i < 6; ++i) {
        const ScreenVertex& corner = draw.vertices[index[i]];
        const int64_t x = RoundToInteger(static_cast<double>(corner.x) * kSubpixel);
        const int64_t y = RoundToInteger(static_cast<double>(corner.y) * kSubpixel);
        rectangle[0] = std::min(rectangle[0], x);
        rectangle[1] = std::min(rectangle[1], y);
        rectangle[2] = std::max(rectangle[2], x);
        rectangle[3] = std::max(rectangle[3], y);
    }
    Fill(v, rectangle);
}

void Rasterizer::DrawLine(const ScreenVertex& a, const ScreenVertex& b)
{
    switch (m_setup.program) {
    case BuiltinProgram::ColorFill: TraceLine<ColorFillRoutine>(a, b); return;
    case BuiltinProgram::ColoredTexture: TraceLine<ColoredTextureRoutine>(a, b); return;
    case BuiltinProgram::VertexColoredTexture: TraceLine<VertexColoredTextureRoutine>(a, b); return;
    case BuiltinProgram::NormalTexture: TraceLine<NormalTextureRoutine>(a, b); return;
    case BuiltinProgram::ColoredTextureAnzu: TraceLine<ColoredTextureAnzuRoutine>(a, b); return;
    }
}

TextureSampler Rasterizer::ChooseSampler(float dudx, float dvdx, float dudy, float dvdy) const
{
    const Texture& texture = *m_setup.texture;
    const float width = static_cast<float>(texture.GetWidth());
    const float height = static_cast<float>(texture.GetHeight());
    const float stepX = std::hypot(dudx * width, dvdx * height);
    const float stepY = std::hypot(dudy * width, dvdy * height);
    const float texelsPerPixel = std::max(stepX, stepY);
    const SamplerState& sampler = m_setup.sampler;
    if (!(texelsPerPixel > 1.0f))
        return TextureSampler(texture.GetLevel(0), sampler.clampU, sampler.clampV, sampler.pointMag);
    // Minified: the nearest mip level to the footprint.
    const float lod = std::floor(std::log2(texelsPerPixel) + 0.5f);
    const size_t lastLevel = texture.GetLevelCount() - 1;
    const size_t level = lod >= static_cast<float>(lastLevel) ? lastLevel : static_cast<size_t>(lod);
    return TextureSampler(texture.GetLevel(level), sampler.clampU, sampler.clampV, sampler.pointMin);
}

template <class Routine>
bool Rasterizer::ShadeSpanWords(const Span& span, const TextureSampler* sampler, const Varyings& start,
                                const Varyings& step)
{
    if constexpr (Routine::kUsesColor) {
        // Texels times white, the batcher's usual colour, are the texels.
        for (int c = 0; c < 4 && !m_whiteShape; ++c) {
            if (start.color[c] != 1.0f || step.color[c] != 0.0f)
                return false;
        }
    }
    TextureSampler::Row row{};
    if constexpr (Routine::kUsesTexture) {
        if (span.length != m_stepsLength) {
            m_steps = sampler->StepsOf(step.texture[0], step.texture[1], span.length);
            m_stepsLength = span.length;
        }
        row = sampler->Start(start.texture[0], start.texture[1], m_steps);
        if (!row.whole)
            return false;
    }
    uint32_t* pixels = reinterpret_cast<uint32_t*>(m_target.PixelAt(span.x, span.y));
    uint8_t* stored = m_setup.stencil.enabled ? m_target.StencilAt(span.x, span.y) : nullptr;
    alignas(32) uint32_t words[kSpanChunk];
    alignas(32) uint32_t keep[kSpanChunk];
    if constexpr (!Routine::kUsesTexture)
        std::fill_n(words, kSpanChunk, m_solidWord);
    for (int32_t done = span.first; done < span.last; done += kSpanChunk) {
        const int32_t chunk = std::min(kSpanChunk, span.last - done);
        const uint32_t* source = words;
        if constexpr (Routine::kUsesTexture) {
            // A picture drawn one texel per pixel reads its texel rows where they are.
            source = sampler->TexelRun(row, done, chunk);
            if (!source) {
                m_fetchRow(*sampler, row, done, chunk, words);
                source = words;
            }
        }
        if (stored)
            m_testStencil(m_setup.stencil, stored + done, chunk, keep);
        if (m_copiesWords)
            CopyWords(pixels + done, source, chunk);
        else
            m_writer(pixels + done, source, stored ? keep : nullptr, chunk, m_spanBlend);
    }
    return true;
}

void Rasterizer::ShadeSpanTexels(const Span& span, const TextureSampler& sampler, const Varyings& start,
                                 const Varyings& step)
{
    if (!m_texelShading) {
        m_texelShading.emplace(m_constants, m_setup.program == BuiltinProgram::VertexColoredTexture, m_setup.state,
                               m_spanBlend);
    }
    TexelSpan texels;
    texels.sampler = &sampler;
    texels.row = sampler.Start(start.texture[0], start.texture[1], step.texture[0], step.texture[1], span.length);
    texels.colorStart = start.color;
    texels.colorStep = step.color;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(m_target.PixelAt(span.x, span.y));
    if (!m_setup.stencil.enabled) {
        texels.first = span.first;
        texels.count = span.last - span.first;
        texels.pixels = pixels + span.first;
        m_texelShader(*m_texelShading, texels);
        return;
    }
    uint8_t* stored = m_target.StencilAt(span.x, span.y);
    alignas(32) uint32_t keep[kSpanChunk];
    texels.keep = keep;
    for (int32_t done = span.first; done < span.last; done += kSpanChunk) {
        texels.first = done;
        texels.count = std::min(kSpanChunk, span.last - done);
        texels.pixels = pixels + done;
        m_testStencil(m_setup.stencil, stored + done, texels.count, keep);
        m_texelShader(*m_texelShading, texels);
    }
}

template <class Routine>
void Rasterizer::ShadeSpanFloats(const Span& span, const TextureSampler* sampler, const Varyings& start,
                                 const Varyings& step)
{
    if constexpr (std::is_same_v<Routine, ColoredTextureRoutine> || std::is_same_v<Routine, VertexColoredTextureRoutine>) {
        if (m_texelShader) {
            ShadeSpanTexels(span, *sampler, start, step);
            return;
        }
    }
    // Local copies: the pixel writes go through byte pointers, which may alias anything, so the
    // compiler would otherwise reload the draw's constants after every pixel.
    const ProgramConstants constants = m_constants;
    const PixelBlender blender = m_blender;
    const StencilState stencil = m_setup.stencil;
    const float uScale = TextureUScale<Routine>(constants);

    uint8_t* pixel = m_target.PixelAt(span.x, span.y);
    uint8_t* stored = stencil.enabled ? m_target.StencilAt(span.x, span.y) : nullptr;
    Vec4f texels[kSpanChunk];
    Varyings current{};
    for (int32_t done = span.first; done < span.last; done += kSpanChunk) {
        const int32_t chunk = std::min(kSpanChunk, span.last - done);
        if constexpr (Routine::kUsesTexture)
            sampler->SampleRow(start.texture[0] * uScale, start.texture[1], step.texture[0] * uScale, step.texture[1],
                               done, chunk, span.length, texels);
        for (int32_t i = 0; i < chunk; ++i) {
            const float offset = static_cast<float>(done + i);
            if constexpr (Routine::kUsesTexture)
                current.texture = start.texture + step.texture * offset;
            if constexpr (Routine::kUsesColor)
                current.color = start.color + step.color * offset;
            Vec4f color;
            if (!Routine::Shade(constants, Routine::kUsesTexture ? texels[i] : Vec4f{}, current, color))
                continue;
            if (stored && !stencil.TestAndUpdate(stored[done + i]))
                continue;
            blender.Write(pixel + 4 * (done + i), color);
        }
    }
}

template <class Routine>
void Rasterizer::FillTriangle(const ScreenVertex* v[3], const int64_t* rectangle)
{
    m_stepsLength = -1;
    int64_t x[3];
    int64_t y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = RoundToInteger(static_cast<double>(v[i]->x) * kSubpixel);
        y[i] = RoundToInteger(static_cast<double>(v[i]->y) * kSubpixel);
    }
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0)
        return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    const Edge edges[3] = {Edge(x[0], y[0], x[1], y[1]), Edge(x[1], y[1], x[2], y[2]), Edge(x[2], y[2], x[0], y[0])};

    // Pixels whose centres lie in the bounding box (a rectangle's right and bottom edges are
    // outside it, as a triangle's are): columns within the draw's clip rectangle, which fixes
    // where each row's values start; rows within the area written.
    const PixelRect& clip = m_setup.clip;
    const int64_t minX = rectangle ? rectangle[0] : std::min({x[0], x[1], x[2]});
    const int64_t minY = rectangle ? rectangle[1] : std::min({y[0], y[1], y[2]});
    const int64_t maxX = rectangle ? rectangle[2] : std::max({x[0], x[1], x[2]});
    const int64_t maxY = rectangle ? rectangle[3] : std::max({y[0], y[1], y[2]});
    const auto lastIn = [&](int64_t max) {
        return rectangle ? CeilDiv(max - kHalfPixel, kSubpixel) - 1 : FloorDiv(max - kHalfPixel, kSubpixel);
    };
    const int64_t lastInX = lastIn(maxX);
    const int64_t lastInY = lastIn(maxY);
    const int64_t firstX = std::max<int64_t>(CeilDiv(minX - kHalfPixel, kSubpixel), clip.x0);
    const int64_t lastX = std::min<int64_t>(lastInX, clip.x1 - 1);
    const int64_t firstY = std::max<int64_t>(CeilDiv(minY - kHalfPixel, kSubpixel), m_area.y0);
    const int64_t lastY = std::min<int64_t>(lastInY, m_area.y1 - 1);
    if (firstX > lastX || firstY > lastY ||
        std::max<int64_t>(firstX, m_area.x0) >= std::min<int64_t>(lastX + 1, m_area.x1))
        return;

    // Each varying as a plane over the snapped positions: value at vertex 0 plus gradients.
    const double x0 = static_cast<double>(x[0]) / kSubpixel;
    const double y0 = static_cast<double>(y[0]) / kSubpixel;
    const double x1 = static_cast<double>(x[1]) / kSubpixel - x0;
    const double y1 = static_cast<double>(y[1]) / kSubpixel - y0;
    const double x2 = static_cast<double>(x[2]) / kSubpixel - x0;
    const double y2 = static_cast<double>(y[2]) / kSubpixel - y0;
    const double det = x1 * y2 - x2 * y1;
    double base[kComponents] = {};
    double ddx[kComponents] = {};
    double ddy[kComponents] = {};
    for (int k = 0; k < kComponents; ++k) {
        const double a0 = Component(v[0]->varyings, k);
        const double d1 = Component(v[1]->varyings, k) - a0;
        const double d2 = Component(v[2]->varyings, k) - a0;
        base[k] = a0;
        ddx[k] = (d1 * y2 - d2 * y1) / det;
        ddy[k] = (d2 * x1 - d1 * x2) / det;
    }
    const Varyings step = FromComponents(ddx);
    // Every row of a shape white all over starts at 1 + 0 · x + 0 · y = 1 with a step of 0.
    m_whiteShape = Routine::kUsesColor;
    for (int k = 4; k < kComponents; ++k)
        m_whiteShape = m_whiteShape && base[k] == 1.0 && ddx[k] == 0.0 && ddy[k] == 0.0;

    // The footprint in the texture as sampled, that is after the program scales u.
    std::optional<TextureSampler> sampler;
    if constexpr (Routine::kUsesTexture) {
        const float uScale = TextureUScale<Routine>(m_constants);
        sampler.emplace(ChooseSampler(step.texture[0] * uScale, step.texture[1], static_cast<float>(ddy[0]) * uScale,
                                      static_cast<float>(ddy[1])));
    }

    const int64_t originX = firstX * kSubpixel + kHalfPixel;
    const int64_t span = lastX - firstX;
    for (int64_t py = firstY; py <= lastY; ++py) {
        const int64_t centreY = py * kSubpixel + kHalfPixel;
        int64_t from = 0;
        int64_t to = span;
        for (const Edge& edge : rectangle ? std::span<const Edge>() : std::span<const Edge>(edges)) {
            const int64_t value = edge.At(originX, centreY);
            const int64_t stepX = -edge.dy * kSubpixel;
            if (stepX > 0)
                from = std::max(from, CeilDiv(-value, stepX));
            else if (stepX < 0)
                to = std::min(to, FloorDiv(value, -stepX));
            else if (value < 0)
                to = -1;
        }
        if (from > to)
            continue;
        const int64_t spanX = firstX + from;
        const int64_t shadeFrom = std::max<int64_t>(spanX, m_area.x0);
        const int64_t shadeTo = std::min<int64_t>(firstX + to + 1, m_area.x1);
        if (shadeFrom >= shadeTo)
            continue;

        const double cx = static_cast<double>(spanX) + 0.5 - x0;
        const double cy = static_cast<double>(py) + 0.5 - y0;
        double start[kComponents] = {};
        for (int k = 0; k < kComponents; ++k) {
            if (UsesComponent<Routine>(k))
                start[k] = base[k] + ddx[k] * cx + ddy[k] * cy;
        }
        const Span row{static_cast<int32_t>(spanX), static_cast<int32_t>(py), static_cast<int32_t>(to - from + 1),
                       static_cast<int32_t>(shadeFrom - spanX), static_cast<int32_t>(shadeTo - spanX)};
        ShadeSpan<Routine>(row, sampler ? &*sampler : nullptr, FromComponents(start), step);
    }
}

template <class Routine>
void Rasterizer::TraceLine(const ScreenVertex& a, const ScreenVertex& b)
{
    m_stepsLength = -1;
    m_whiteShape = false;
    const float ax = a.x;
    const float ay = a.y;
    const float dx = b.x - ax;
    const float dy = b.y - ay;
    if (dx == 0.0f && dy == 0.0f)
        return;
    // Step one pixel at a time along the axis the line covers more of.
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const float start = alongX ? ax : ay;
    const float end = start + (alongX ? dx : dy);
    const float startMinor = alongX ? ay : ax;
    // In double, with the division last: a line between whole-pixel ends then meets a pixel
    // border exactly where it does, not a rounding error to one side.
    const double minorStep = alongX ? dy : dx;
    const double majorStep = alongX ? dx : dy;
    const PixelRect& clip = m_area;
    const int64_t clipFirst = alongX ? clip.x0 : clip.y0;
    const int64_t clipLast = (alongX ? clip.x1 : clip.y1) - 1;
    const int64_t clipMinorFirst = alongX ? clip.y0 : clip.x0;
    const int64_t clipMinorLast = (alongX ? clip.y1 : clip.x1) - 1;

    // Pixel centres from the start (included) towards the end (excluded).
    int64_t first;
    int64_t last;
    if (start <= end) {
        first = static_cast<int64_t>(std::ceil(start - 0.5f));
        last = static_cast<int64_t>(std::ceil(end - 0.5f)) - 1;
    } else {
        first = static_cast<int64_t>(std::floor(end - 0.5f)) + 1;
        last = static_cast<int64_t>(std::floor(start - 0.5f));
    }
    first = std::max(first, clipFirst);
    last = std::min(last, clipLast);

    std::optional<TextureSampler> sampler;
    if constexpr (Routine::kUsesTexture)
        sampler.emplace(TextureSampler(m_setup.texture->GetLevel(0), m_setup.sampler.clampU, m_setup.sampler.clampV,
                                       m_setup.sampler.pointMag));
    const Varyings noStep{};
    for (int64_t i = first; i <= last; ++i) {
        const float centre = static_cast<float>(i) + 0.5f;
        const int64_t minor =
            static_cast<int64_t>(std::floor(startMinor + (double(centre) - start) * minorStep / majorStep));
        if (minor < clipMinorFirst || minor > clipMinorLast)
            continue;
        const float t = (centre - start) / (end - start);
        Varyings values;
        values.texture = a.varyings.texture + (b.varyings.texture - a.varyings.texture) * t;
        values.color = a.varyings.color + (b.varyings.color - a.varyings.color) * t;
        const int64_t px = alongX ? i : minor;
        const int64_t py = alongX ? minor : i;
        ShadeSpan<Routine>(Span{static_cast<int32_t>(px), static_cast<int32_t>(py), 1, 0, 1},
                           sampler ? &*sampler : nullptr, values, noStep);
    }
}

}  // namespace platform::render
