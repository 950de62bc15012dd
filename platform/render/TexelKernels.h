// The float path of the batcher's two programs (a texture times a uniform colour and brightness,
// or times the vertex colour) 8 pixels at a time with AVX2, where the processor has it (chosen when
// the program runs): texels taken nearest or bilinear, modulated, put through the colour matrix,
// blended and stored, each channel of each pixel by the same float operations in the same order
// as the rasteriser's per-pixel path, so that a picture is the same bytes with or without AVX2.
// The per-pixel path stays for other processors and programs. Groups of opaque or clear pixels
// skip the blend where it is known from the source alone, as the span writers do. Whole texels
// times white at a byte's alpha added onto the picture (light, shimmering) take a form in whole
// numbers that gives the float blend's bytes. Also the gathering of whole texels for the integer
// path.
#pragma once

#include "platform/render/PixelPrograms.h"
#include "platform/render/RenderState.h"
#include "platform/render/SpanKernels.h"
#include "platform/render/TextureSampler.h"

#include <cstdint>

namespace platform::render {

struct TexelSpan;

// A draw's constants in the form the wide path reads them.
struct TexelShading {
    // Texels times the vertex colour; else texels times the colour and the brightness.
    bool vertexColor = false;
    alignas(16) float color[4] = {};
    alignas(16) float brightness[4] = {};
    bool identityMatrix = true;
    // matrix[j][c]: what input channel j adds to output channel c.
    float matrix[4][4] = {};
    // Factor f (source, destination) of channel c is constant + scale * the input it names; the
    // engine's blend modes (the same factors for colour and alpha) have kernels of their own.
    enum class BlendMode : uint8_t { Alpha, Premultiplied, Additive, Other };
    bool blend = false;
    BlendMode blendMode = BlendMode::Other;
    float constant[2][4] = {};
    float scale[2][4] = {};
    uint8_t input[2][4] = {};
    // Whether the write reads the picture: to blend, or to keep channels the mask leaves out.
    bool readsTarget = false;
    uint32_t writeMask = 0xFFFFFFFF;
    // As SpanBlend has them: an opaque source comes out as it is, and the bits of a source that,
    // all zero, leave the picture.
    bool opaqueCopies = false;
    uint32_t clearBits = 0;

    // Whether the colours of the texels along the span are finite: then the blend factors of
    // the engine's blend modes (constant + 0 · x, 0 + 1 · x, 1 - 1 · x) are exactly the constant,
    // x and 1 - x, which their kernels rely on.
    bool finiteUniformColors = false;

    // For texels times white at the alpha of a byte A (A / 255, as the engine's colours come)
    // added onto the picture, A; else -1. Such a blend has a form in whole numbers: each colour
    // channel gains round(c · a · A / 65025) for a texel channel c of alpha a, the alpha
    // round(a² · A² / 16581375), the sum held at 255; the float blend gives the same bytes but
    // where c · a · A / 65025 lies within 3 / 65025 of a half. The bytes a and c of those are the
    // bits of nearTieValues (bit b % 32 of word b / 32): pixels of such an alpha take the float
    // blend (channels of such values are too common to be worth telling apart).
    int32_t lightAlpha = -1;
    alignas(32) uint32_t nearTieValues[8] = {};

    TexelShading(const ProgramConstants& constants, bool modulateByVertex, const RenderState& state,
                 const SpanBlend& spanBlend);

    bool FiniteColors(const TexelSpan& span) const;
};

// Pixels first .. first + count - 1 of a row whose pixel 0 samples where `row` says, with the
// vertex colour colorStart + colorStep * i at pixel i.
struct TexelSpan {
    const TextureSampler* sampler = nullptr;
    TextureSampler::Row row{};
    int32_t first = 0;
    int32_t count = 0;
    Vec4f colorStart{};
    Vec4f colorStep{};
    // Pixel `first` of the row.
    uint32_t* pixels = nullptr;
    // Null, or `count` words, all ones for the pixels left as they are (the stencil's verdict).
    const uint32_t* keep = nullptr;
};

using TexelSpanShader = void (*)(const TexelShading& shading, const TexelSpan& span);
// The wide shader of a level, null for one without (the per-pixel path draws those spans).
TexelSpanShader TexelSpanShaderFor(SimdLevel level);

// The texels of pixels first .. first + count - 1 of a row that takes whole texels, as
// TextureSampler::FetchRow gives them.
using TexelRowFetcher = void (*)(const TextureSampler& sampler, const TextureSampler::Row& row, int32_t first,
                                 int32_t count, uint32_t* out);
TexelRowFetcher TexelRowFetcherFor(SimdLevel level);

}  // namespace platform::render
