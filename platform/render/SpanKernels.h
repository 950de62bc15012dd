// Integer span writers for the rasteriser's fast paths: a run of pixels whose source colours are
// whole bytes (solid fills, texels fetched without filtering, unmodulated) is blended, masked and
// stored 4 pixels at a time with SSE2, or 8 with AVX2 where the processor has it (chosen when the
// program runs). Each channel comes out as round((s·Fs + d·Fd) / 255), clamped to 255: exactly the
// byte the per-pixel float blender gives for byte inputs, whatever the width, so a picture does not
// depend on the processor it was drawn on. A group of pixels whose blend is known from the sources
// alone (opaque ones that come out as they are, clear ones that leave the picture) skips the
// arithmetic: sprites and tiles are mostly one or the other. Also the stencil test of a span, 32
// pixels at a time with AVX2.
#pragma once

#include "platform/render/RenderState.h"
#include "platform/render/StencilState.h"

#include <cstdint>

namespace platform::render {

enum class SimdLevel : uint8_t {
    Scalar,
    Sse2,
    Avx2,
};

// The blend factors and write mask of a draw in the kernels' form: each factor of each channel is
// constant + (input or its negation), with the input one of source colour, source alpha, target
// colour, target alpha (or none), as 16-bit lanes for 4 pixels.
struct SpanBlend {
    bool blend = false;
    // Whether both factors read no input but the source alpha (the engine's alpha, premultiplied
    // and additive blending), which spares picking among the others.
    bool sourceAlphaOnly = false;
    // Whether the two factors of every channel add up to 255 whatever the inputs (alpha
    // blending, or none), so that s·Fs + d·Fd fits 16 bits and takes half the arithmetic.
    bool factorsMake255 = false;
    // Whether a source of alpha 255 comes out as it is (Fs = 255 and Fd = 0 for it in every
    // channel: alpha or premultiplied blending).
    bool opaqueCopies = false;
    // The bits of a source word that, all zero, leave the target as it is: the alpha byte where a
    // source of alpha 0 adds nothing (alpha or additive blending), the whole word where only a
    // black transparent one adds nothing (premultiplied blending); 0 where neither holds.
    uint32_t clearBits = 0;
    uint32_t writeMask = 0xFFFFFFFF;
    alignas(32) uint16_t constant[2][16] = {};
    alignas(32) uint16_t negate[2][16] = {};
    alignas(32) uint16_t select[2][4][16] = {};

    explicit SpanBlend(const RenderState& state);
};

// Writes `count` pixels: target[i] becomes the blend of source[i] over it (or source[i] itself
// without blending) in the channels of the write mask; pixels whose keep[i] is all ones (keep may
// be null) are left as they are.
using SpanWriter = void (*)(uint32_t* target, const uint32_t* source, const uint32_t* keep, int32_t count,
                            const SpanBlend& blend);

// The writer of a level; levels the processor lacks give the best one it has.
SpanWriter SpanWriterFor(SimdLevel level);

// Tests and updates the stored stencil values of `count` pixels in order, as
// StencilState::TestAndUpdate does one by one; keep[i] becomes all ones where the test fails.
using StencilTester = void (*)(const StencilState& stencil, uint8_t* stored, int32_t count, uint32_t* keep);
StencilTester StencilTesterFor(SimdLevel level);
// The widest level this processor runs.
SimdLevel BestSimdLevel();
// Whether the kernels of `level` may use AVX2 on this processor.
inline bool UsesAvx2(SimdLevel level) { return level >= SimdLevel::Avx2 && BestSimdLevel() >= SimdLevel::Avx2; }

}  // namespace platform::render
