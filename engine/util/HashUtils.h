// The engine's 32-bit string hash, the hash of a whole file, a 64-bit FNV-1a hash, and the keyed byte
// scrambler of the machine-bound settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// h = 0x55555555, then h = rotl(h, 5) + byte for each byte. `length` above 0 hashes that many
// bytes; 0 hashes up to the first zero byte; a negative length hashes nothing. Null gives 0.
uint32_t HashString(const void* data, int32_t length);

// HashString of a whole file's bytes (no program-folder prefix, no unpacking); 0 when it cannot
// be loaded.
uint32_t HashFile(const std::string& name);

// 64-bit FNV-1a of `text`, continuing from `hash` (the offset basis by default): the same value on every
// machine and standard library, as std::hash does not promise.
inline constexpr uint64_t kFnv1aBasis = 14695981039346656037ull;
inline uint64_t Fnv1a64(std::string_view text, uint64_t hash = kFnv1aBasis)
{
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The addend both scrambler directions share; scrambled data stored by the game depends on it.
inline constexpr uint32_t kScrambleAddend = 17;

// Each byte i becomes (byte + i + key + kScrambleAddend) mod 256. Returns the check sum: the sum
// of (scrambled byte + key + i) over the bytes, modulo 2^32.
int32_t ScrambleBytes(uint8_t* buffer, size_t count, uint32_t key);

// The inverse of ScrambleBytes; returns the same check sum for the same scrambled bytes.
int32_t UnscrambleBytes(uint8_t* buffer, size_t count, uint32_t key);
