// SHA-1 and SHA-256 block functions on the x86 SHA extensions, and the processor tests that guard the forms of
// the block functions. Only these functions are compiled for the extensions; the rest of the library runs on any
// x86-64.
#include "corservices/core/crypto/ShaCompress.h"

#if defined(__x86_64__)

#include <cpuid.h>
#include <immintrin.h>

#define CORSERVICES_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

namespace corservices {
namespace ShaCompress {

namespace {

CORSERVICES_SHA_TARGET __m128i loadBlockWords(const std::uint8_t* bytes, __m128i byteOrder)
{
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), byteOrder);
}

// Four SHA-1 rounds per step; the round function (0-3) is an instruction operand, hence the template.
template <int Function>
CORSERVICES_SHA_TARGET void sha1FiveSteps(int firstStep, __m128i& abcd, __m128i& previousAbcd, __m128i (&words)[4],
                                          const std::uint8_t* block, __m128i byteOrder)
{
    for (int step = firstStep; step < firstStep + 5; ++step) {
        __m128i& word = words[step % 4];
        if (step < 4) {
            word = loadBlockWords(block + 16 * step, byteOrder);
        } else {
            // W[t] = rotl1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]), four words at a time.
            word = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(word, words[(step + 1) % 4]),
                                                    words[(step + 2) % 4]),
                                      words[(step + 3) % 4]);
        }
        if (step == 0) {
            previousAbcd = _mm_add_epi32(previousAbcd, word);  // holds E in its top lane on entry
            const __m128i e = previousAbcd;
            previousAbcd = abcd;
            abcd = _mm_sha1rnds4_epu32(abcd, e, Function);
            continue;
        }
        const __m128i e = _mm_sha1nexte_epu32(previousAbcd, word);
        previousAbcd = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, Function);
    }
}

// Four SHA-256 rounds; the step is a template argument so that every step is laid out in line, with its
// message words and round constants in registers, instead of a loop that picks them by index at run time.
template <int Step>
CORSERVICES_SHA_TARGET __attribute__((always_inline)) inline void sha256FourRounds(__m128i& abef, __m128i& cdgh,
                                                                                  __m128i (&words)[4],
                                                                                  const std::uint8_t* block,
                                                                                  __m128i byteOrder)
{
    __m128i& word = words[Step % 4];
    if constexpr (Step < 4) {
        word = loadBlockWords(block + 16 * Step, byteOrder);
    } else {
        // W[t] = s1(W[t-2]) + W[t-7] + s0(W[t-15]) + W[t-16], four words at a time.
        const __m128i shifted = _mm_alignr_epi8(words[(Step + 3) % 4], words[(Step + 2) % 4], 4);
        word = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(word, words[(Step + 1) % 4]), shifted),
                                    words[(Step + 3) % 4]);
    }
    __m128i message =
        _mm_add_epi32(word, _mm_load_si128(reinterpret_cast<const __m128i*>(sha256RoundConstants + 4 * Step)));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
    message = _mm_shuffle_epi32(message, 0x0E);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
}

}  // namespace

bool hasShaExtensions()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const bool ssse3 = (ecx & (1u << 9)) != 0;
    const bool sse41 = (ecx & (1u << 19)) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const bool sha = (ebx & (1u << 29)) != 0;
    return ssse3 && sse41 && sha;
}

bool hasAvx2AndBmi2()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const bool systemSavesState = (ecx & (1u << 27)) != 0;
    const bool avx = (ecx & (1u << 28)) != 0;
    if (!systemSavesState || !avx) {
        return false;
    }
    // The system must save and restore the vector registers whole (XCR0: the SSE and AVX states).
    unsigned stateLow = 0, stateHigh = 0;
    __asm__("xgetbv" : "=a"(stateLow), "=d"(stateHigh) : "c"(0));
    if ((stateLow & 0x6u) != 0x6u) {
        return false;
    }
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const bool bmi1 = (ebx & (1u << 3)) != 0;
    const bool avx2 = (ebx & (1u << 5)) != 0;
    const bool bmi2 = (ebx & (1u << 8)) != 0;
    return bmi1 && avx2 && bmi2;
}

CORSERVICES_SHA_TARGET void sha1Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    // Lanes hold the words in reverse: A (or W[0]) in the top lane, as the instructions expect.
    const __m128i byteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e = _mm_set_epi32(int(state[4]), 0, 0, 0);

    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* block = blocks + 64 * i;
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e;
        __m128i words[4];
        __m128i previousAbcd = e;
        sha1FiveSteps<0>(0, abcd, previousAbcd, words, block, byteOrder);
        sha1FiveSteps<1>(5, abcd, previousAbcd, words, block, byteOrder);
        sha1FiveSteps<2>(10, abcd, previousAbcd, words, block, byteOrder);
        sha1FiveSteps<3>(15, abcd, previousAbcd, words, block, byteOrder);
        e = _mm_sha1nexte_epu32(previousAbcd, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = std::uint32_t(_mm_extract_epi32(e, 3));
}

CORSERVICES_SHA_TARGET void sha256Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);

    // The round instruction keeps the state as {A, B, E, F} and {C, D, G, H}.
    const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(dcba, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, dcba, 0xF0);

    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* block = blocks + 64 * i;
        const __m128i abefSaved = abef;
        const __m128i cdghSaved = cdgh;
        __m128i words[4];
        sha256FourRounds<0>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<1>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<2>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<3>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<4>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<5>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<6>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<7>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<8>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<9>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<10>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<11>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<12>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<13>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<14>(abef, cdgh, words, block, byteOrder);
        sha256FourRounds<15>(abef, cdgh, words, block, byteOrder);
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

}  // namespace ShaCompress
}  // namespace corservices

#else

namespace corservices {
namespace ShaCompress {

bool hasShaExtensions()
{
    return false;
}

bool hasAvx2AndBmi2()
{
    return false;
}

void sha1Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    sha1Portable(state, blocks, count);
}

void sha256Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    sha256Portable(state, blocks, count);
}

}  // namespace ShaCompress
}  // namespace corservices

#endif
