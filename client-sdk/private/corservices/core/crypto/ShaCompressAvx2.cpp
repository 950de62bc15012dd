// SHA-1 and SHA-256 block functions for processors with AVX2 and BMI2 but without the SHA extensions. Two blocks go
// through at once: their message schedules are computed side by side in the two halves of the vector registers,
// four words of each at a time, with the round constants added, while the rounds of the first block run on the
// words already made; the rounds of the second block then read their words ready. The rounds are the portable
// ones, built here with BMI2's rotate and and-not. A lone last block is scheduled beside itself.
#include "corservices/core/crypto/ShaCompress.h"

#if defined(__x86_64__)

#include "corservices/core/crypto/ShaRounds.h"

#include <immintrin.h>

#include <utility>

#define CORSERVICES_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))
#define CORSERVICES_AVX2_INLINE CORSERVICES_AVX2_TARGET __attribute__((always_inline)) inline

namespace corservices {
namespace ShaCompress {

namespace {

// Message words are big-endian: each 32-bit word's bytes are reversed, in both halves.
alignas(32) constexpr std::uint8_t kWordByteOrder[32] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                                          3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
// Take the low words of the two 64-bit lanes of each half into its words 0 and 1 (or 2 and 3), zero the rest.
alignas(32) constexpr std::uint8_t kLowWordsToFront[32] = {
    0, 1, 2, 3, 8, 9, 10, 11, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0, 1, 2, 3, 8, 9, 10, 11, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
alignas(32) constexpr std::uint8_t kLowWordsToBack[32] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 1, 2, 3, 8, 9, 10, 11,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 1, 2, 3, 8, 9, 10, 11};

CORSERVICES_AVX2_INLINE __m256i loadConstant(const std::uint8_t* bytes)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// Words 4g..4g+3 of the two blocks, first block in the low half.
CORSERVICES_AVX2_INLINE __m256i loadWords(const std::uint8_t* first, const std::uint8_t* second, int group,
                                          __m256i byteOrder)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * group));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * group));
    return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), byteOrder);
}

template <int Bits>
CORSERVICES_AVX2_INLINE __m256i rotateLeft(__m256i words)
{
    return _mm256_or_si256(_mm256_slli_epi32(words, Bits), _mm256_srli_epi32(words, 32 - Bits));
}

// The scheduled words with their constants go to `wk`, group by group: the first block's four words, then the
// second block's. The rounds read them back from memory: left to itself the compiler would take each word out of
// its vector register, at twice the cost of a load.
CORSERVICES_AVX2_INLINE void storeGroup(std::uint32_t* wk, int group, __m256i words, __m256i constants)
{
    __m256i& stored = *reinterpret_cast<__m256i*>(wk + 8 * group);
    _mm256_store_si256(&stored, _mm256_add_epi32(words, constants));
    __asm__("" : "+m"(stored));
}

// SHA-256's s1 of the words doubled into 64-bit lanes, where a 64-bit shift is a 32-bit rotation of the low half;
// the results are the low halves.
CORSERVICES_AVX2_INLINE __m256i sha256S1OfDoubled(__m256i doubled)
{
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_srli_epi64(doubled, 17), _mm256_srli_epi64(doubled, 19)),
                            _mm256_srli_epi32(doubled, 10));
}

// SHA-256 words t..t+3 from x0 = W[t-16..t-13], x1 = W[t-12..t-9], x2 = W[t-8..t-5], x3 = W[t-4..t-1].
CORSERVICES_AVX2_INLINE __m256i sha256NextWords(__m256i x0, __m256i x1, __m256i x2, __m256i x3)
{
    const __m256i before15 = _mm256_alignr_epi8(x1, x0, 4);
    const __m256i before7 = _mm256_alignr_epi8(x3, x2, 4);
    const __m256i s0 = _mm256_xor_si256(
        _mm256_xor_si256(_mm256_xor_si256(_mm256_srli_epi32(before15, 7), _mm256_slli_epi32(before15, 25)),
                         _mm256_xor_si256(_mm256_srli_epi32(before15, 18), _mm256_slli_epi32(before15, 14))),
        _mm256_srli_epi32(before15, 3));
    const __m256i partial = _mm256_add_epi32(_mm256_add_epi32(x0, before7), s0);
    // s1 needs W[t-2] and W[t-1] for the first two words, and the two new words for the last two.
    const __m256i front = _mm256_add_epi32(
        partial, _mm256_shuffle_epi8(sha256S1OfDoubled(_mm256_shuffle_epi32(x3, 0xFA)), loadConstant(kLowWordsToFront)));
    return _mm256_add_epi32(
        front, _mm256_shuffle_epi8(sha256S1OfDoubled(_mm256_shuffle_epi32(front, 0x50)), loadConstant(kLowWordsToBack)));
}

CORSERVICES_AVX2_INLINE __m256i sha256Constants(int group)
{
    return _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(sha256RoundConstants + 4 * group)));
}

// Group G: the schedule four groups ahead, then the first block's four rounds of this group.
template <int G>
CORSERVICES_AVX2_INLINE void sha256Group(std::uint32_t (&s)[8], std::uint32_t& ab, __m256i (&x)[4], std::uint32_t* wk)
{
    if constexpr (G < 12) {
        x[G % 4] = sha256NextWords(x[G % 4], x[(G + 1) % 4], x[(G + 2) % 4], x[(G + 3) % 4]);
        storeGroup(wk, G + 4, x[G % 4], sha256Constants(G + 4));
    }
    ShaRounds::sha256Round<4 * G, true>(s, wk[8 * G], ab);
    ShaRounds::sha256Round<4 * G + 1, true>(s, wk[8 * G + 1], ab);
    ShaRounds::sha256Round<4 * G + 2, true>(s, wk[8 * G + 2], ab);
    ShaRounds::sha256Round<4 * G + 3, true>(s, wk[8 * G + 3], ab);
}

template <int G>
CORSERVICES_AVX2_INLINE void sha256SecondBlockGroup(std::uint32_t (&s)[8], std::uint32_t& ab, const std::uint32_t* wk)
{
    ShaRounds::sha256Round<4 * G, true>(s, wk[8 * G + 4], ab);
    ShaRounds::sha256Round<4 * G + 1, true>(s, wk[8 * G + 5], ab);
    ShaRounds::sha256Round<4 * G + 2, true>(s, wk[8 * G + 6], ab);
    ShaRounds::sha256Round<4 * G + 3, true>(s, wk[8 * G + 7], ab);
}

template <int... G>
CORSERVICES_AVX2_INLINE void sha256FirstBlock(std::uint32_t (&s)[8], __m256i (&x)[4], std::uint32_t* wk,
                                              std::integer_sequence<int, G...>)
{
    std::uint32_t ab;
    (sha256Group<G>(s, ab, x, wk), ...);
    ShaRounds::sha256EndRounds<true>(s, ab);
}

template <int... G>
CORSERVICES_AVX2_INLINE void sha256SecondBlock(std::uint32_t (&s)[8], const std::uint32_t* wk,
                                               std::integer_sequence<int, G...>)
{
    std::uint32_t ab;
    (sha256SecondBlockGroup<G>(s, ab, wk), ...);
    ShaRounds::sha256EndRounds<true>(s, ab);
}

// SHA-1 words t..t+3 for t below 32 from the four groups before: W[t] needs W[t-3], so the last word is made
// with a zero in place of W[t] and mended once W[t] is known.
CORSERVICES_AVX2_INLINE __m256i sha1EarlyWords(__m256i before16, __m256i before12, __m256i before8, __m256i before4)
{
    const __m256i before14 = _mm256_alignr_epi8(before12, before16, 8);
    const __m256i before3 = _mm256_srli_si256(before4, 4);
    const __m256i mixed =
        _mm256_xor_si256(_mm256_xor_si256(before16, before14), _mm256_xor_si256(before8, before3));
    const __m256i words = rotateLeft<1>(mixed);
    return _mm256_xor_si256(words, rotateLeft<1>(_mm256_slli_si256(words, 12)));
}

// From word 32 on, W[t] = rotl2(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32]): no word of a group needs another of it.
CORSERVICES_AVX2_INLINE __m256i sha1LateWords(__m256i before32, __m256i before28, __m256i before16, __m256i before8,
                                              __m256i before4)
{
    const __m256i before6 = _mm256_alignr_epi8(before4, before8, 8);
    return rotateLeft<2>(
        _mm256_xor_si256(_mm256_xor_si256(before6, before16), _mm256_xor_si256(before28, before32)));
}

CORSERVICES_AVX2_INLINE __m256i sha1Constants(int group)
{
    return _mm256_set1_epi32(static_cast<int>(ShaRounds::sha1RoundConstant(4 * group)));
}

// The ring x holds the last eight groups; group g sits in x[g % 8].
template <int G>
CORSERVICES_AVX2_INLINE void sha1Group(std::uint32_t (&s)[5], __m256i (&x)[8], std::uint32_t* wk)
{
    constexpr int next = G + 4;
    if constexpr (next < 8) {
        x[next % 8] = sha1EarlyWords(x[(next - 4) % 8], x[(next - 3) % 8], x[(next - 2) % 8], x[(next - 1) % 8]);
        storeGroup(wk, next, x[next % 8], sha1Constants(next));
    } else if constexpr (next < 20) {
        x[next % 8] = sha1LateWords(x[(next - 8) % 8], x[(next - 7) % 8], x[(next - 4) % 8], x[(next - 2) % 8],
                                    x[(next - 1) % 8]);
        storeGroup(wk, next, x[next % 8], sha1Constants(next));
    }
    ShaRounds::sha1Round<4 * G, true>(s, wk[8 * G]);
    ShaRounds::sha1Round<4 * G + 1, true>(s, wk[8 * G + 1]);
    ShaRounds::sha1Round<4 * G + 2, true>(s, wk[8 * G + 2]);
    ShaRounds::sha1Round<4 * G + 3, true>(s, wk[8 * G + 3]);
}

template <int G>
CORSERVICES_AVX2_INLINE void sha1SecondBlockGroup(std::uint32_t (&s)[5], const std::uint32_t* wk)
{
    ShaRounds::sha1Round<4 * G, true>(s, wk[8 * G + 4]);
    ShaRounds::sha1Round<4 * G + 1, true>(s, wk[8 * G + 5]);
    ShaRounds::sha1Round<4 * G + 2, true>(s, wk[8 * G + 6]);
    ShaRounds::sha1Round<4 * G + 3, true>(s, wk[8 * G + 7]);
}

template <int... G>
CORSERVICES_AVX2_INLINE void sha1FirstBlock(std::uint32_t (&s)[5], __m256i (&x)[8], std::uint32_t* wk,
                                            std::integer_sequence<int, G...>)
{
    (sha1Group<G>(s, x, wk), ...);
}

template <int... G>
CORSERVICES_AVX2_INLINE void sha1SecondBlock(std::uint32_t (&s)[5], const std::uint32_t* wk,
                                             std::integer_sequence<int, G...>)
{
    (sha1SecondBlockGroup<G>(s, wk), ...);
}

}  // namespace

CORSERVICES_AVX2_TARGET void sha256Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    const __m256i byteOrder = loadConstant(kWordByteOrder);
    alignas(32) std::uint32_t wk[16 * 8];
    while (count > 0) {
        const bool pair = count > 1;
        const std::uint8_t* second = pair ? blocks + 64 : blocks;
        __m256i x[4];
        for (int group = 0; group < 4; ++group) {
            x[group] = loadWords(blocks, second, group, byteOrder);
            storeGroup(wk, group, x[group], sha256Constants(group));
        }
        std::uint32_t s[8];
        ShaRounds::loadWorkingVariables(s, state);
        sha256FirstBlock(s, x, wk, std::make_integer_sequence<int, 16>());
        ShaRounds::addWorkingVariables(state, s);
        if (pair) {
            ShaRounds::loadWorkingVariables(s, state);
            sha256SecondBlock(s, wk, std::make_integer_sequence<int, 16>());
            ShaRounds::addWorkingVariables(state, s);
        }
        blocks += pair ? 128 : 64;
        count -= pair ? 2 : 1;
    }
}

CORSERVICES_AVX2_TARGET void sha1Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    const __m256i byteOrder = loadConstant(kWordByteOrder);
    alignas(32) std::uint32_t wk[20 * 8];
    while (count > 0) {
        const bool pair = count > 1;
        const std::uint8_t* second = pair ? blocks + 64 : blocks;
        __m256i x[8];
        for (int group = 0; group < 4; ++group) {
            x[group] = loadWords(blocks, second, group, byteOrder);
            storeGroup(wk, group, x[group], sha1Constants(group));
        }
        std::uint32_t s[5];
        ShaRounds::loadWorkingVariables(s, state);
        sha1FirstBlock(s, x, wk, std::make_integer_sequence<int, 20>());
        ShaRounds::addWorkingVariables(state, s);
        if (pair) {
            ShaRounds::loadWorkingVariables(s, state);
            sha1SecondBlock(s, wk, std::make_integer_sequence<int, 20>());
            ShaRounds::addWorkingVariables(state, s);
        }
        blocks += pair ? 128 : 64;
        count -= pair ? 2 : 1;
    }
}

}  // namespace ShaCompress
}  // namespace corservices

#else

namespace corservices {
namespace ShaCompress {

void sha1Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    sha1Portable(state, blocks, count);
}

void sha256Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    sha256Portable(state, blocks, count);
}

}  // namespace ShaCompress
}  // namespace corservices

#endif
