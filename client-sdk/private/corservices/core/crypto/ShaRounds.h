// The rounds of SHA-1 and SHA-256 (FIPS 180-4) on scalar words, shared by every block function that does not use the
// processor's SHA instructions. Each round takes its message word with the round constant already added (`wk`),
// whether the caller computes the message schedule in line or ready for several rounds with vector instructions.
// The working variables live in a small array whose roles turn by one place per round: the round number, a
// template argument, says which element plays which variable, so that the unrolled rounds keep them in registers
// and move none. `Bmi` is whether the rounds are built for BMI1 and BMI2: their rotate leaves its source as it is
// and and-not is one instruction, so each rotation is taken from the word itself; without them a word is copied
// once and turned by the differences between its rotations, and the choice takes no and-not.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#define CORSERVICES_SHA_ROUND_INLINE __attribute__((always_inline)) inline

namespace corservices {
namespace ShaRounds {

// rotr(x, A) ^ rotr(x, B) ^ rotr(x, C), A < B < C.
template <int A, int B, int C, bool Bmi>
CORSERVICES_SHA_ROUND_INLINE std::uint32_t threeRotations(std::uint32_t x)
{
    if constexpr (Bmi)
        return std::rotr(x, A) ^ std::rotr(x, B) ^ std::rotr(x, C);
    return std::rotr(std::rotr(std::rotr(x, C - B) ^ x, B - A) ^ x, A);
}

// SHA-256 works on a..h; variable v sits in s[(v - R) mod 8] in round R. Each round is taken in two halves: the
// lower one makes e (and the sum T1 in h), the upper one adds what a gives to h, which becomes the next a. The upper
// half of a round runs after the lower half of the next, which needs nothing of it, so the two chains overlap. The
// majority is taken as ((a ^ b) & (b ^ c)) ^ b, whose b ^ c is the a ^ b of the round before: `ab` carries it.
template <int R>
constexpr int sha256Slot(int variable)
{
    return (variable + 8 - R % 8) % 8;
}

template <int R, bool Bmi>
CORSERVICES_SHA_ROUND_INLINE void sha256LowerHalf(std::uint32_t (&s)[8], std::uint32_t wk)
{
    const std::uint32_t e = s[sha256Slot<R>(4)];
    const std::uint32_t f = s[sha256Slot<R>(5)];
    const std::uint32_t g = s[sha256Slot<R>(6)];
    std::uint32_t& h = s[sha256Slot<R>(7)];
    h += wk;
    // The two halves of the choice share no bit, so they may be added: with and-not both are one instruction.
    if constexpr (Bmi) {
        h += ~e & g;
        h += e & f;
    } else {
        h += g ^ (e & (f ^ g));
    }
    h += threeRotations<6, 11, 25, Bmi>(e);
    s[sha256Slot<R>(3)] += h;
}

template <int R, bool Bmi>
CORSERVICES_SHA_ROUND_INLINE void sha256UpperHalf(std::uint32_t (&s)[8], std::uint32_t& ab)
{
    const std::uint32_t a = s[sha256Slot<R>(0)];
    const std::uint32_t b = s[sha256Slot<R>(1)];
    const std::uint32_t bc = ab;
    ab = a ^ b;
    s[sha256Slot<R>(7)] += ((ab & bc) ^ b) + threeRotations<2, 13, 22, Bmi>(a);
}

// Round R's lower half and round R - 1's upper half; sha256Rounds ends the last round.
template <int R, bool Bmi>
CORSERVICES_SHA_ROUND_INLINE void sha256Round(std::uint32_t (&s)[8], std::uint32_t wk, std::uint32_t& ab)
{
    if constexpr (R == 0)
        ab = s[sha256Slot<0>(1)] ^ s[sha256Slot<0>(2)];
    sha256LowerHalf<R, Bmi>(s, wk);
    if constexpr (R > 0)
        sha256UpperHalf<R - 1, Bmi>(s, ab);
}

template <bool Bmi>
CORSERVICES_SHA_ROUND_INLINE void sha256EndRounds(std::uint32_t (&s)[8], std::uint32_t& ab)
{
    sha256UpperHalf<63, Bmi>(s, ab);
}

// SHA-1 round R over a..e; variable v sits in s[(v - R) mod 5]. The round function changes every 20 rounds.
template <int R, bool Bmi>
CORSERVICES_SHA_ROUND_INLINE void sha1Round(std::uint32_t (&s)[5], std::uint32_t wk)
{
    constexpr int turn = 5 - R % 5;
    const std::uint32_t a = s[turn % 5];
    std::uint32_t& b = s[(turn + 1) % 5];
    const std::uint32_t c = s[(turn + 2) % 5];
    const std::uint32_t d = s[(turn + 3) % 5];
    std::uint32_t& e = s[(turn + 4) % 5];
    std::uint32_t f;
    if constexpr (R < 20) {
        f = Bmi ? (b & c) + (~b & d) : d ^ (b & (c ^ d));
    } else if constexpr (R >= 40 && R < 60) {
        // Majority: the two parts share no bit.
        f = (b & c) + (d & (b ^ c));
    } else {
        f = b ^ c ^ d;
    }
    e += std::rotl(a, 5) + f + wk;
    b = std::rotl(b, 30);
}

// The working variables from the state, and added back into it, element by element: a loop over the array would
// keep it in memory where the compiler does not unroll the loop.
template <unsigned Words>
CORSERVICES_SHA_ROUND_INLINE void loadWorkingVariables(std::uint32_t (&s)[Words], const std::uint32_t* state)
{
    [&]<unsigned... I>(std::integer_sequence<unsigned, I...>) {
        ((s[I] = state[I]), ...);
    }(std::make_integer_sequence<unsigned, Words>());
}

template <unsigned Words>
CORSERVICES_SHA_ROUND_INLINE void addWorkingVariables(std::uint32_t* state, const std::uint32_t (&s)[Words])
{
    [&]<unsigned... I>(std::integer_sequence<unsigned, I...>) {
        ((state[I] += s[I]), ...);
    }(std::make_integer_sequence<unsigned, Words>());
}

inline constexpr std::uint32_t sha1RoundConstant(int round)
{
    return round < 20 ? 0x5a827999 : round < 40 ? 0x6ed9eba1 : round < 60 ? 0x8f1bbcdc : 0xca62c1d6;
}

}  // namespace ShaRounds
}  // namespace corservices
