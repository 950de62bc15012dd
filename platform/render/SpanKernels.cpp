// The span writers, one per instruction set, and the choice between them.
#include "platform/render/SpanKernels.h"

#include "platform/render/PixelBlender.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Blends, masks and stores runs of 32-bit pixels in whole numbers, and tests runs of stencil
// bytes. A SpanBlend turns the render state into per-lane factor tables and shortcut flags, which
// the writers then only read. The selectors hand out a writer or a tester for a level, capped by
// what the processor runs. A tester fills the keep words that a writer takes to leave pixels
// alone, so the test of a span comes before its write. The scalar, SSE2 and AVX2 writers must
// agree byte for byte, so their arithmetic changes together.
#define BRAMBLIA_X86 1
#endif

namespace platform::render {

namespace {

// The float blend's inputs, and none.
enum Input { kSourceColor, kSourceAlpha, kTargetColor, kTargetAlpha, kNoInput };
// SpanTerm casts BlendTerm's input number straight to Input, and that number also picks the row of
// select, so both numberings have to agree.
static_assert(int(kSourceAlpha) == BlendTerm::kSourceAlpha && int(kTargetColor) == BlendTerm::kTargetColor &&
              int(kTargetAlpha) == BlendTerm::kTargetAlpha);

// One factor as constant + input, or constant - input when negate is set: one minus source alpha
// is 255, true, kSourceAlpha, and gives 255 - 64 = 191 for an alpha of 64.
struct SpanFactorTerm {
    uint16_t constant;
    bool negate;
    Input input;
};

// The float blend's term in bytes: its constant as 0 or 255, its scale as none, plus or minus.
SpanFactorTerm SpanTerm(BlendFactor factor)
{
    const BlendTerm term = BlendTermOf(factor);
    // The cast drops fractions, which loses nothing for constants of 0 and 1; 0.5 would become
    // 127.
    const auto constant = static_cast<uint16_t>(term.constant * 255.0f);
    if (term.scale == 0.0f)
        return {constant, false, kNoInput};
    // Just the sign of the scale is kept, so a scale other than 0, 1 or -1 would be lost here.
    return {constant, term.scale < 0.0f, static_cast<Input>(term.input)};
}

// The factor's value for a source whose channels (alpha included) are all `source` and whose alpha
// is `sourceAlpha`, or -1 when it depends on the target.
int FactorForSource(const SpanFactorTerm& term, bool alphaChannel, int source, int sourceAlpha)
{
    switch (term.input) {
    case kNoInput: return term.constant;
    case kSourceColor: {
        // In the alpha channel the source's own value is its alpha, known even when the colours
        // are passed as -1.
        const int value = alphaChannel ? sourceAlpha : source;
        if (value < 0)
            return -1;
        return term.negate ? term.constant - value : term.constant + value;
    }
    case kSourceAlpha: return term.negate ? term.constant - sourceAlpha : term.constant + sourceAlpha;
    // The -1 equals neither 0 nor 255, so a factor that reads the target fails the constructor's
    // shortcut tests.
    case kTargetColor:
    case kTargetAlpha: return -1;
    }
    return -1;
}

// round(x / 255) for 0 <= x <= 255 * 255; larger x give at least 255.
inline uint32_t DivideRounded(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t Channel(uint32_t word, int channel) { return (word >> (8 * channel)) & 0xFF; }

uint32_t BlendPixel(uint32_t source, uint32_t target, const SpanBlend& blend)
{
    if (!blend.blend)
        return source;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        // The order is that of Input, since the index also picks the row of select.
        const uint32_t inputs[4] = {Channel(source, c), Channel(source, 3), Channel(target, c), Channel(target, 3)};
        uint32_t factor[2];
        for (int f = 0; f < 2; ++f) {
            uint32_t picked = 0;
            // At most one select mask is set per factor and channel, so the OR yields that input,
            // or 0 for a constant factor.
            for (int input = 0; input < 4; ++input)
                picked |= inputs[input] & blend.select[f][input][c];
            factor[f] = blend.negate[f][c] ? blend.constant[f][c] - picked : blend.constant[f][c] + picked;
        }
        // Source 200 at alpha 128 over 100 with alpha blending: 200 * 128 + 100 * 127 = 38300,
        // which divides to 150.
        const uint32_t value = DivideRounded(Channel(source, c) * factor[0] + Channel(target, c) * factor[1]);
        // Two factors of 255 can give up to 510, which without the clamp would spill into the next
        // channel.
        out |= (value > 255 ? 255 : value) << (8 * c);
    }
    return out;
}

// Sources may be texel rows of byte storage, so they are read by copying.
void WriteScalar(uint32_t* target, const uint32_t* source, const uint32_t* keep, int32_t count, const SpanBlend& blend)
{
    for (int32_t i = 0; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, source + i, 4);
        // The test for 0 comes first because word & 0 is 0 for every word: without it a blend with
        // no clear shortcut would skip all pixels.
        if (blend.clearBits != 0 && (word & blend.clearBits) == 0)
            continue;
        const uint32_t mask = keep ? blend.writeMask & ~keep[i] : blend.writeMask;
        const bool copied = !blend.blend || (blend.opaqueCopies && (word >> 24) == 0xFF);
        const uint32_t out = copied ? word : BlendPixel(word, target[i], blend);
        target[i] = (out & mask) | (target[i] & ~mask);
    }
}

#if BRAMBLIA_X86

// The last pixels of a span, fewer than a full step of `writer`: written through a full step of
// scratch pixels, so they take the same arithmetic as the rest.
void WriteTail(SpanWriter writer, int32_t step, uint32_t* target, const uint32_t* source, const uint32_t* keep,
               int32_t count, const SpanBlend& blend)
{
    uint32_t pixels[8] = {};
    // Zeros past the span pass the clear test but fail the opaque one, so a short opaque tail is
    // blended in full, with the same bytes as a copy.
    uint32_t sources[8] = {};
    uint32_t kept[8] = {};
    // The scratch pixels past the span are written and dropped.
    std::memcpy(pixels, target, size_t(count) * 4);
    std::memcpy(sources, source, size_t(count) * 4);
    if (keep)
        std::memcpy(kept, keep, size_t(count) * 4);
    // Given exactly one step, the writer has no remainder and does not come back here. It gets
    // kept even when keep is null; the zeros there keep no pixel.
    writer(pixels, sources, kept, step, blend);
    std::memcpy(target, pixels, size_t(count) * 4);
}

// Both factors of two pixels' channels (8 lanes of 16 bits).
inline __m128i Factor128(const SpanBlend& blend, int f, __m128i s, __m128i sa, __m128i d, __m128i da)
{
    // These loads need 16-byte alignment, which the alignas(32) on SpanBlend's tables provides;
    // they read the first 8 of 16 lanes, enough for two pixels.
    const auto lanes = [&](const uint16_t* values) { return _mm_load_si128(reinterpret_cast<const __m128i*>(values)); };
    // The other select rows are all zero in this case, so leaving them out changes nothing.
    if (blend.sourceAlphaOnly) {
        const __m128i negate = lanes(blend.negate[f]);
        const __m128i picked = _mm_and_si128(sa, lanes(blend.select[f][1]));
        // (x ^ n) - n is x for n = 0 and -x for n = 0xFFFF: with constant 255 and picked 64, 64
        // becomes -65, then -64, and the sum is 191.
        return _mm_add_epi16(lanes(blend.constant[f]), _mm_sub_epi16(_mm_xor_si128(picked, negate), negate));
    }
    const __m128i picked = _mm_or_si128(_mm_or_si128(_mm_and_si128(s, lanes(blend.select[f][0])),
                                                     _mm_and_si128(sa, lanes(blend.select[f][1]))),
                                        _mm_or_si128(_mm_and_si128(d, lanes(blend.select[f][2])),
                                                     _mm_and_si128(da, lanes(blend.select[f][3]))));
    const __m128i negate = lanes(blend.negate[f]);
    return _mm_add_epi16(lanes(blend.constant[f]), _mm_sub_epi16(_mm_xor_si128(picked, negate), negate));
}

inline __m128i Round128(__m128i x)
{
    const __m128i half = _mm_set1_epi32(128);
    x = _mm_add_epi32(x, half);
    return _mm_srli_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 8)), 8);
}

// Two pixels as 16-bit lanes blended, back as 16-bit lanes.
inline __m128i Blend128(const SpanBlend& blend, __m128i s, __m128i d)
{
    // 0xFF repeats lane 3 of each group of four, so each pixel's alpha stands beside all of its
    // channels.
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i da = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF);
    const __m128i fs = Factor128(blend, 0, s, sa, d, da);
    const __m128i fd = Factor128(blend, 1, s, sa, d, da);
    // Factors that add up to 255 keep s * fs + d * fd within 255 * 255 = 65025; rounding adds 128
    // and then at most 254, giving 65407, which still fits an unsigned 16-bit lane.
    if (blend.factorsMake255) {
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, fs), _mm_mullo_epi16(d, fd)), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    // Interleaving s with d and fs with fd makes madd give s * fs + d * fd per channel in 32 bits,
    // as two factors of 255 can reach 130050.
    const __m128i low = Round128(_mm_madd_epi16(_mm_unpacklo_epi16(s, d), _mm_unpacklo_epi16(fs, fd)));
    const __m128i high = Round128(_mm_madd_epi16(_mm_unpackhi_epi16(s, d), _mm_unpackhi_epi16(fs, fd)));
    // Sums above 255, up to 510, pass this signed pack unchanged; the clamp to a byte comes with
    // the caller's packus.
    return _mm_packs_epi32(low, high);
}

// Whether every 32-bit lane of `a` equals that of `b`.
inline bool AllEqual128(__m128i a, __m128i b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF; }

void WriteSse2(uint32_t* target, const uint32_t* source, const uint32_t* keep, int32_t count, const SpanBlend& blend)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i writeMask = _mm_set1_epi32(static_cast<int32_t>(blend.writeMask));
    const __m128i clearBits = _mm_set1_epi32(static_cast<int32_t>(blend.clearBits));
    const __m128i opaqueBits = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    // Only with no keep words and a full mask can a copied group be stored without reading the
    // target.
    const bool stores = !keep && blend.writeMask == 0xFFFFFFFFu;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(target + i);
        __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // All four pixels have to be clear; a mixed group goes through the arithmetic, which gives
        // the clear ones their target back.
        if (blend.clearBits != 0 && AllEqual128(_mm_and_si128(out, clearBits), zero))
            continue;
        const bool copied =
            !blend.blend || (blend.opaqueCopies && AllEqual128(_mm_and_si128(out, opaqueBits), opaqueBits));
        if (copied && stores) {
            _mm_storeu_si128(at, out);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        if (!copied) {
            const __m128i low = Blend128(blend, _mm_unpacklo_epi8(out, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i high = Blend128(blend, _mm_unpackhi_epi8(out, zero), _mm_unpackhi_epi8(d, zero));
            out = _mm_packus_epi16(low, high);
        }
        __m128i mask = writeMask;
        if (keep)
            mask = _mm_andnot_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i)), mask);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(out, mask), _mm_andnot_si128(mask, d)));
    }
    if (i < count)
        WriteTail(&WriteSse2, 4, target + i, source + i, keep ? keep + i : nullptr, count - i, blend);
}

// The address must be 32-byte aligned. Functions marked for AVX2 may run only where the processor
// has it, which the selectors see to.
__attribute__((target("avx2"))) inline __m256i Lanes256(const uint16_t* values)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
}

__attribute__((target("avx2"))) inline __m256i Factor256(const SpanBlend& blend, int f, __m256i s, __m256i sa,
                                                          __m256i d, __m256i da)
{
    if (blend.sourceAlphaOnly) {
        const __m256i negate = Lanes256(blend.negate[f]);
        const __m256i picked = _mm256_and_si256(sa, Lanes256(blend.select[f][1]));
        return _mm256_add_epi16(Lanes256(blend.constant[f]), _mm256_sub_epi16(_mm256_xor_si256(picked, negate), negate));
    }
    const __m256i picked = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(s, Lanes256(blend.select[f][0])),
                                                           _mm256_and_si256(sa, Lanes256(blend.select[f][1]))),
                                           _mm256_or_si256(_mm256_and_si256(d, Lanes256(blend.select[f][2])),
                                                           _mm256_and_si256(da, Lanes256(blend.select[f][3]))));
    const __m256i negate = Lanes256(blend.negate[f]);
    return _mm256_add_epi16(Lanes256(blend.constant[f]), _mm256_sub_epi16(_mm256_xor_si256(picked, negate), negate));
}

__attribute__((target("avx2"))) inline __m256i Round256(__m256i x)
{
    x = _mm256_add_epi32(x, _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
}

// Four pixels (two in each 128-bit half) as 16-bit lanes blended, back as 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Blend256(const SpanBlend& blend, __m256i s, __m256i d)
{
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i da = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(d, 0xFF), 0xFF);
    const __m256i fs = Factor256(blend, 0, s, sa, d, da);
    const __m256i fd = Factor256(blend, 1, s, sa, d, da);
    if (blend.factorsMake255) {
        const __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, fs), _mm256_mullo_epi16(d, fd)),
                                           _mm256_set1_epi16(128));
        return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    }
    const __m256i low = Round256(_mm256_madd_epi16(_mm256_unpacklo_epi16(s, d), _mm256_unpacklo_epi16(fs, fd)));
    const __m256i high = Round256(_mm256_madd_epi16(_mm256_unpackhi_epi16(s, d), _mm256_unpackhi_epi16(fs, fd)));
    return _mm256_packs_epi32(low, high);
}

// The words of eight pixels in `out`, from their sources there and the targets at `targetAt` (read
// only where needed); `kept` all ones for pixels left as they are, and only the `live` lanes count.
// False when the pixels stay as they are.
__attribute__((target("avx2"), always_inline)) inline bool WriteEight(__m256i& out, __m256i kept, __m256i live,
                                                                      const uint32_t* targetAt, const SpanBlend& blend)
{
    // Masking with live lets lanes past the span count as clear, whatever they hold.
    if (blend.clearBits != 0 &&
        _mm256_testz_si256(out, _mm256_and_si256(live, _mm256_set1_epi32(static_cast<int32_t>(blend.clearBits)))))
        return false;
    const __m256i opaqueBits = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    // testc asks whether every opaque bit is set; the dead lanes are given those bits first, so
    // that a short tail can still be copied.
    const bool copied =
        !blend.blend || (blend.opaqueCopies && _mm256_testc_si256(_mm256_or_si256(out, _mm256_andnot_si256(live, opaqueBits)), opaqueBits));
    // One kept pixel or masked channel is enough to need the target's old words below.
    if (copied && blend.writeMask == 0xFFFFFFFFu && _mm256_testz_si256(kept, kept))
        return true;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(targetAt));
    if (!copied) {
        const __m256i zero = _mm256_setzero_si256();
        // Unpacking and packing both work within 128-bit halves, so pixels keep their places.
        const __m256i low = Blend256(blend, _mm256_unpacklo_epi8(out, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i high = Blend256(blend, _mm256_unpackhi_epi8(out, zero), _mm256_unpackhi_epi8(d, zero));
        out = _mm256_packus_epi16(low, high);
    }
    const __m256i mask = _mm256_andnot_si256(kept, _mm256_set1_epi32(static_cast<int32_t>(blend.writeMask)));
    out = _mm256_or_si256(_mm256_and_si256(out, mask), _mm256_andnot_si256(mask, d));
    return true;
}

__attribute__((target("avx2"))) void WriteAvx2(uint32_t* target, const uint32_t* source, const uint32_t* keep,
                                               int32_t count, const SpanBlend& blend)
{
    const __m256i all = _mm256_set1_epi32(-1);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i out = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i kept = keep ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + i)) : _mm256_setzero_si256();
        if (WriteEight(out, kept, all, target + i, blend))
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), out);
    }
    const int32_t rest = count - i;
    if (rest == 0)
        return;
    // The last pixels: the lanes past the span read as nothing and are not written.
    const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    // A masked load does not touch memory in its dead lanes, so the span may end right at the end
    // of its buffer.
    __m256i out = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), live);
    const __m256i kept = keep ? _mm256_maskload_epi32(reinterpret_cast<const int*>(keep + i), live) : _mm256_setzero_si256();
    alignas(32) uint32_t pixels[8];
    // WriteEight may load eight whole words, so the target's last pixels are first brought into a
    // full-sized buffer.
    _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), _mm256_maskload_epi32(reinterpret_cast<const int*>(target + i), live));
    if (!WriteEight(out, kept, live, pixels, blend))
        return;
    _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), out);
    std::copy_n(pixels, rest, target + i);
}

#endif

// The stencil is a copy, so that its fields stay in registers while the stored bytes (which may
// alias anything) are written.
void TestStencilScalar(const StencilState& shared, uint8_t* stored, int32_t count, uint32_t* keep)
{
    const StencilState stencil = shared;
    for (int32_t i = 0; i < count; ++i)
        keep[i] = stencil.TestAndUpdate(stored[i]) ? 0u : ~0u;
}

#if BRAMBLIA_X86

// a <= b for each unsigned byte, as all ones or zero.
__attribute__((target("avx2"))) inline __m256i AtMost(__m256i a, __m256i b)
{
    // AVX2 compares bytes for order only as signed, where 200 would read as -56; the unsigned
    // maximum avoids that: max(200, 100) is not 100, so 200 <= 100 is false.
    return _mm256_cmpeq_epi8(_mm256_max_epu8(a, b), b);
}

// StencilState's comparison of 32 stored values, all ones where the pixel passes.
__attribute__((target("avx2"))) inline __m256i Passes(const StencilState& stencil, __m256i stored)
{
    const __m256i mask = _mm256_set1_epi8(static_cast<char>(stencil.readMask));
    const __m256i value = _mm256_and_si256(stored, mask);
    const __m256i ref = _mm256_set1_epi8(static_cast<char>(stencil.reference & stencil.readMask));
    const __m256i ones = _mm256_set1_epi8(-1);
    switch (stencil.test) {
    // ref < value is the negation of value <= ref: for 5 and 5 AtMost holds, so the pixel fails.
    case StencilTest::Less: return _mm256_xor_si256(AtMost(value, ref), ones);
    case StencilTest::LessEqual: return AtMost(ref, value);
    case StencilTest::Equal: return _mm256_cmpeq_epi8(ref, value);
    case StencilTest::GreaterEqual: return AtMost(value, ref);
    case StencilTest::Greater: return _mm256_xor_si256(AtMost(ref, value), ones);
    case StencilTest::NotEqual: return _mm256_xor_si256(_mm256_cmpeq_epi8(ref, value), ones);
    case StencilTest::Never: return _mm256_setzero_si256();
    case StencilTest::None:
    case StencilTest::Always: return ones;
    }
    return ones;
}

// StencilState's operation on 32 stored values.
__attribute__((target("avx2"))) inline __m256i Applied(const StencilState& stencil, StencilOp op, __m256i stored)
{
    const __m256i one = _mm256_set1_epi8(1);
    switch (op) {
    case StencilOp::Zero: return _mm256_setzero_si256();
    case StencilOp::Keep: return stored;
    // The whole reference is stored, not the part under the read mask.
    case StencilOp::Replace: return _mm256_set1_epi8(static_cast<char>(stencil.reference));
    case StencilOp::IncrementWrap: return _mm256_add_epi8(stored, one);
    // Saturating arithmetic holds 255 at 255, where the wrapping add above turns it into 0; the
    // decrements differ likewise at 0.
    case StencilOp::IncrementSaturate: return _mm256_adds_epu8(stored, one);
    case StencilOp::DecrementWrap: return _mm256_sub_epi8(stored, one);
    case StencilOp::DecrementSaturate: return _mm256_subs_epu8(stored, one);
    case StencilOp::Invert: return _mm256_xor_si256(stored, _mm256_set1_epi8(-1));
    }
    return stored;
}

// The stencil test of 32 pixels.
__attribute__((target("avx2"), always_inline)) inline void TestStencil32(const StencilState& stencil, uint8_t* stored,
                                                                         uint32_t* keep)
{
    __m256i* at = reinterpret_cast<__m256i*>(stored);
    const __m256i values = _mm256_loadu_si256(at);
    const __m256i passed = Passes(stencil, values);
    // Both operations are worked out for all 32 from the values loaded before the store; each byte
    // then takes the pass result where passed is all ones, else the failure result.
    _mm256_storeu_si256(at, _mm256_blendv_epi8(Applied(stencil, stencil.failStencil, values),
                                               Applied(stencil, stencil.pass, values), passed));
    // The failing pixels' bytes widened to whole words.
    const __m256i failed = _mm256_xor_si256(passed, _mm256_set1_epi8(-1));
    const __m128i low = _mm256_castsi256_si128(failed);
    const __m128i high = _mm256_extracti128_si256(failed, 1);
    // Sign extension turns a byte of 0xFF into a word of all ones and 0 into 0; each call takes
    // the lowest eight bytes, hence the shifts by 8.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(keep), _mm256_cvtepi8_epi32(low));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(keep + 8), _mm256_cvtepi8_epi32(_mm_srli_si128(low, 8)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(keep + 16), _mm256_cvtepi8_epi32(high));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(keep + 24), _mm256_cvtepi8_epi32(_mm_srli_si128(high, 8)));
}

__attribute__((target("avx2"))) void TestStencilAvx2(const StencilState& shared, uint8_t* stored, int32_t count,
                                                     uint32_t* keep)
{
    const StencilState stencil = shared;
    int32_t i = 0;
    for (; i + 32 <= count; i += 32)
        TestStencil32(stencil, stored + i, keep + i);
    const int32_t rest = count - i;
    if (rest == 0)
        return;
    // The last pixels through 32 of scratch.
    alignas(32) uint8_t values[32] = {};
    alignas(32) uint32_t kept[32];
    std::copy_n(stored + i, rest, values);
    TestStencil32(stencil, values, kept);
    std::copy_n(values, rest, stored + i);
    std::copy_n(kept, rest, keep + i);
}

#endif

}  // namespace

SpanBlend::SpanBlend(const RenderState& state) : blend(state.blend)
{
    // The member starts as all ones, so it is emptied before the enabled channels are added; bits
    // 0 to 2 alone give 0x00FFFFFF.
    writeMask = 0;
    for (int c = 0; c < 4; ++c) {
        if (state.writeMask & (1u << c))
            writeMask |= 0xFFu << (8 * c);
    }
    const BlendFactor factors[2][2] = {{state.srcRgb, state.srcAlpha}, {state.dstRgb, state.dstAlpha}};
    sourceAlphaOnly = true;
    for (const auto& pair : factors) {
        for (BlendFactor factor : pair) {
            const Input input = SpanTerm(factor).input;
            sourceAlphaOnly = sourceAlphaOnly && (input == kSourceAlpha || input == kNoInput);
        }
    }
    factorsMake255 = true;
    for (int channel = 0; channel < 4; ++channel) {
        const SpanFactorTerm source = SpanTerm(channel == 3 ? state.srcAlpha : state.srcRgb);
        const SpanFactorTerm target = SpanTerm(channel == 3 ? state.dstAlpha : state.dstRgb);
        // Alpha blending has 0 + alpha and 255 - alpha: the inputs cancel and the constants add up
        // to 255. Additive blending has no input on the target side, so it fails.
        const bool inputsCancel = source.input == target.input && (source.input == kNoInput || source.negate != target.negate);
        factorsMake255 = factorsMake255 && inputsCancel && source.constant + target.constant == 255;
    }
    // Source channels unknown (-1) but for the alpha: the opaque source, and the clear ones.
    opaqueCopies = blend;
    bool alphaZeroKeeps = blend;
    bool zeroKeeps = blend;
    for (int channel = 0; channel < 4; ++channel) {
        const bool alpha = channel == 3;
        const SpanFactorTerm source = SpanTerm(alpha ? state.srcAlpha : state.srcRgb);
        const SpanFactorTerm target = SpanTerm(alpha ? state.dstAlpha : state.dstRgb);
        // Alpha blending passes: 0 + 255 = 255 for the source, 255 - 255 = 0 for the target.
        // Additive blending fails, as its target factor stays 255.
        opaqueCopies = opaqueCopies && FactorForSource(source, alpha, -1, 255) == 255 &&
                       FactorForSource(target, alpha, -1, 255) == 0;
        // A source channel of 0 adds nothing whatever its factor.
        alphaZeroKeeps = alphaZeroKeeps && (alpha || FactorForSource(source, alpha, -1, 0) == 0) &&
                         FactorForSource(target, alpha, -1, 0) == 255;
        // With the whole source word 0, only the target's factor matters: premultiplied blending
        // gives 255 - 0 = 255 and passes, though it failed above because its source factor is 255
        // at alpha 0.
        zeroKeeps = zeroKeeps && FactorForSource(target, alpha, 0, 0) == 255;
    }
    // The alpha test comes first because it skips more pixels: it asks for one zero byte, the
    // other for four.
    clearBits = alphaZeroKeeps ? 0xFF000000u : (zeroKeeps ? 0xFFFFFFFFu : 0u);
    for (int f = 0; f < 2; ++f) {
        for (int lane = 0; lane < 16; ++lane) {
            const int channel = lane % 4;
            const SpanFactorTerm term = SpanTerm(channel == 3 ? factors[f][1] : factors[f][0]);
            constant[f][lane] = term.constant;
            negate[f][lane] = term.negate ? 0xFFFF : 0;
            // kNoInput is 4 and matches none of the rows, so a constant factor picks 0.
            for (int input = 0; input < 4; ++input)
                select[f][input][lane] = term.input == input ? 0xFFFF : 0;
        }
    }
}

SimdLevel BestSimdLevel()
{
#if BRAMBLIA_X86
    // Asked of the processor once and kept. On x86 SSE2 is taken as given, so Scalar is never the
    // answer here.
    static const SimdLevel best = __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
    return best;
#else
    return SimdLevel::Scalar;
#endif
}

SpanWriter SpanWriterFor(SimdLevel level)
{
    // The cap relies on SimdLevel being ordered from narrow to wide.
    if (level > BestSimdLevel())
        level = BestSimdLevel();
    switch (level) {
#if BRAMBLIA_X86
    case SimdLevel::Avx2: return &WriteAvx2;
    case SimdLevel::Sse2: return &WriteSse2;
#endif
    default: return &WriteScalar;
    }
}

StencilTester StencilTesterFor([[maybe_unused]] SimdLevel level)
{
#if BRAMBLIA_X86
    // There is no SSE2 tester: that level gets the scalar one.
    if (UsesAvx2(level))
        return &TestStencilAvx2;
#endif
    return &TestStencilScalar;
}

}  // namespace platform::render
