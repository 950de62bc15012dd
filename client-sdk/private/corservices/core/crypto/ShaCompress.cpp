// Portable SHA-1 and SHA-256 block functions (FIPS 180-4), the list of forms and the once-per-process choice.
#include "corservices/core/crypto/ShaCompress.h"

#include "corservices/core/crypto/BigEndian.h"
#include "corservices/core/crypto/ShaRounds.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

namespace corservices {
namespace ShaCompress {

namespace {

// The message schedule is kept as its last 16 words; word t replaces word t - 16 in place.
template <int T>
CORSERVICES_SHA_ROUND_INLINE std::uint32_t sha256ScheduledWord(std::uint32_t (&w)[16])
{
    // Words 0 to 15 are the message itself. Calls must come in rising T, since each later one
    // overwrites the oldest word.
    if constexpr (T >= 16) {
        const std::uint32_t before15 = w[(T - 15) % 16];
        const std::uint32_t before2 = w[(T - 2) % 16];
        // rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3) and rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10), each word copied once.
        const std::uint32_t s0 = std::rotr(std::rotr(before15, 11) ^ before15, 7) ^ (before15 >> 3);
        const std::uint32_t s1 = std::rotr(std::rotr(before2, 2) ^ before2, 17) ^ (before2 >> 10);
        // The slot still holds W[T - 16], so += supplies that term: for T = 16, w[0] gains s0 of
        // w[1], w[9] and s1 of w[14].
        w[T % 16] += s0 + w[(T - 7) % 16] + s1;
    }
    return w[T % 16];
}

template <int T>
CORSERVICES_SHA_ROUND_INLINE std::uint32_t sha1ScheduledWord(std::uint32_t (&w)[16])
{
    if constexpr (T >= 16)
        w[T % 16] = std::rotl(w[(T - 3) % 16] ^ w[(T - 8) % 16] ^ w[(T - 14) % 16] ^ w[T % 16], 1);
    return w[T % 16];
}

void sha256Block(std::uint32_t* state, const std::uint8_t* block)
{
    std::uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = loadBigEndian32(block + 4 * t);
    std::uint32_t s[8];
    ShaRounds::loadWorkingVariables(s, state);
    std::uint32_t ab;
    // The comma fold runs rounds 0 to 63 in order, as the schedule and ab both require; round 0
    // sets ab.
    [&]<int... T>(std::integer_sequence<int, T...>) {
        (ShaRounds::sha256Round<T, false>(s, sha256ScheduledWord<T>(w) + sha256RoundConstants[T], ab), ...);
    }(std::make_integer_sequence<int, 64>());
    // Each round leaves its upper half to the next, so round 63's is still owed here and must be
    // added before the state is updated. After 64 rounds the roles have turned 64 mod 8 = 0
    // places, so s[i] matches state[i].
    ShaRounds::sha256EndRounds<false>(s, ab);
    ShaRounds::addWorkingVariables(state, s);
}

void sha1Block(std::uint32_t* state, const std::uint8_t* block)
{
    std::uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = loadBigEndian32(block + 4 * t);
    std::uint32_t s[5];
    ShaRounds::loadWorkingVariables(s, state);
    [&]<int... T>(std::integer_sequence<int, T...>) {
        (ShaRounds::sha1Round<T, false>(s, sha1ScheduledWord<T>(w) + ShaRounds::sha1RoundConstant(T)), ...);
    }(std::make_integer_sequence<int, 80>());
    // 80 mod 5 = 0, so the five roles are back in their first places and s[i] matches state[i].
    ShaRounds::addWorkingVariables(state, s);
}

bool runsEverywhere()
{
    return true;
}

// Order is preference: fastestHere() takes the first entry whose test passes, so the one that runs
// everywhere stays last.
const Variant kVariants[] = {
    {"sha-extensions", hasShaExtensions, sha1Extensions, sha256Extensions},
    {"avx2-bmi2", hasAvx2AndBmi2, sha1Avx2, sha256Avx2},
    {"portable", runsEverywhere, sha1Portable, sha256Portable},
};

const Variant& fastestHere()
{
    for (const Variant& variant : kVariants) {
        if (variant.runsHere())
            return variant;
    }
    return kVariants[std::size(kVariants) - 1];
}

std::atomic<const Variant*>& chosenVariant()
{
    // The processor tests run once, at first use; C++ makes this initialization thread-safe.
    static std::atomic<const Variant*> variant{&fastestHere()};
    return variant;
}

}  // namespace

void sha1Portable(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    // Blocks go in order, each starting from the state the last one left; a zero count changes
    // nothing.
    for (std::uint64_t i = 0; i < count; ++i)
        sha1Block(state, blocks + 64 * i);
}

void sha256Portable(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
        sha256Block(state, blocks + 64 * i);
}

std::span<const Variant> variants()
{
    return kVariants;
}

const Variant& chosen()
{
    // Relaxed order is enough: the pointer leads into a constant table, so no other data is
    // published with it.
    return *chosenVariant().load(std::memory_order_relaxed);
}

bool choose(const char* name)
{
    for (const Variant& variant : kVariants) {
        if (std::strcmp(variant.name, name) == 0 && variant.runsHere()) {
            chosenVariant().store(&variant, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

Function sha1()
{
    return chosen().sha1;
}

Function sha256()
{
    return chosen().sha256;
}

}  // namespace ShaCompress
}  // namespace corservices
