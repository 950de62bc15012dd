// Four floats in one SIMD register (the compilers' vector extension, so it builds for any
// processor), used for a pixel's red, green, blue and alpha, and the conversions between 0..1
// colours and the 32-bit pixel words the kit stores.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

// Pixels and texels are handled as 32-bit words with red in the low byte.
static_assert(std::endian::native == std::endian::little, "the renderer kit expects a little-endian processor");

typedef float Vec4f __attribute__((vector_size(16)));
typedef int32_t Vec4i __attribute__((vector_size(16)));
typedef uint8_t Vec4b __attribute__((vector_size(4)));

inline Vec4f Splat(float value) { return Vec4f{value, value, value, value}; }
// Lane by lane `a` where `mask` is all ones and `b` where it is zero, as a comparison gives them.
inline Vec4f Select(Vec4i mask, Vec4f a, Vec4f b) { return (Vec4f)((mask & (Vec4i)a) | (~mask & (Vec4i)b)); }
// Every lane without its sign bit (a lane that is not a number stays one).
inline Vec4f Abs(Vec4f value) { return (Vec4f)((Vec4i)value & Vec4i{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}); }

// The lanes of a comparison's result as bits 0 to 3.
inline unsigned LaneBits(Vec4i mask)
{
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(__m128(mask)));
#else
    return unsigned(mask[0] & 1) | unsigned(mask[1] & 2) | unsigned(mask[2] & 4) | unsigned(mask[3] & 8);
#endif
}
// Whether a comparison holds in every lane.
inline bool AllLanes(Vec4i mask) { return LaneBits(mask) == 0xFu; }

// A pixel word (red in the low byte) as 0..1 channels.
inline Vec4f WordToUnit(uint32_t word)
{
#if defined(__SSE2__)
    // Some compilers turn the generic conversion into one instruction per channel.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int32_t>(word));
    const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
    return Vec4f(_mm_cvtepi32_ps(lanes)) * (1.0f / 255.0f);
#else
    Vec4b bytes;
    std::memcpy(&bytes, &word, 4);
    return __builtin_convertvector(bytes, Vec4f) * (1.0f / 255.0f);
#endif
}

// 0..1 channels as a pixel word, each rounded to nearest; values outside 0..1 (and NaN) are
// clamped to the nearer limit, NaN to 0.
inline uint32_t UnitToWord(Vec4f color)
{
#if defined(__SSE2__)
    // The maximum gives its second operand when the first is NaN.
    const __m128 clamped = _mm_min_ps(_mm_max_ps(color, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i scaled = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i words = _mm_packs_epi32(scaled, scaled);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const Vec4f zero = Splat(0.0f);
    const Vec4f one = Splat(1.0f);
    color = color > zero ? color : zero;
    color = color < one ? color : one;
    const Vec4i scaled = __builtin_convertvector(color * 255.0f + 0.5f, Vec4i);
    const Vec4b bytes = __builtin_convertvector(scaled, Vec4b);
    uint32_t word;
    std::memcpy(&word, &bytes, 4);
    return word;
#endif
}

inline uint8_t UnitToByte(float value) { return static_cast<uint8_t>(UnitToWord(Splat(value))); }

}  // namespace platform::render
