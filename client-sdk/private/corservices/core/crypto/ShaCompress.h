// The block functions of SHA-1 and SHA-256 in the forms the library has: the processor's SHA instructions, vector
// code for the message schedule with BMI2 rounds (two blocks at a time on AVX2), and the portable form, which runs
// on every processor. The fastest form this processor runs is chosen once per process; tests and benchmarks may
// choose another, and every form is reachable directly so tests can hold them against each other.
#pragma once

#include <cstdint>
#include <span>

namespace corservices {
namespace ShaCompress {

// The round constants of SHA-256 (FIPS 180-4, 4.2.2).
alignas(16) inline constexpr std::uint32_t sha256RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Each runs `count` consecutive 64-byte blocks through the compression function, updating `state` in place
// (five words for SHA-1, eight for SHA-256).
using Function = void (*)(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);

void sha1Portable(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);
void sha256Portable(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);

// True when the processor has the SHA extensions (and the SSE levels they come with).
bool hasShaExtensions();
// Only to be called when hasShaExtensions() is true.
void sha1Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);
void sha256Extensions(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);

// True when the processor and the system run AVX2 code (the system saves the vector registers) and the
// processor has BMI1 and BMI2.
bool hasAvx2AndBmi2();
// Only to be called when hasAvx2AndBmi2() is true.
void sha1Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);
void sha256Avx2(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);

// One form of both block functions.
struct Variant {
    // "sha-extensions", "avx2-bmi2" or "portable".
    const char* name;
    bool (*runsHere)();
    Function sha1;
    Function sha256;
};

// Every form, fastest first; the last, "portable", runs everywhere.
std::span<const Variant> variants();
// The form the library's hashes use: the fastest that runs here unless another was chosen.
const Variant& chosen();
// Makes the named form the one the hashes use, for tests and benchmarks; false (and no change) when there is no
// such form or it does not run on this processor.
bool choose(const char* name);

// The block functions of the chosen form.
Function sha1();
Function sha256();

}  // namespace ShaCompress
}  // namespace corservices
