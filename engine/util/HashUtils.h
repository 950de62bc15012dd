// The engine's 32-bit string hash, the hash of a whole file, and the keyed byte scrambler of the
// machine-bound settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// h = 0x55555555, then h = rotl(h, 5) + byte for each byte. `length` above 0 hashes that many
// bytes; 0 hashes up to the first zero byte; a negative length hashes nothing. Null gives 0.
uint32_t HashString(const void* data, int32_t length);

// HashString of a whole file's bytes (no program-folder prefix, no unpacking); 0 when it cannot
// be loaded.
uint32_t HashFile(const std::string& name);

// The addend both scrambler directions share; scrambled data stored by the game depends on it.
inline constexpr uint32_t kScrambleAddend = 17;

// Each byte i becomes (byte + i + key + kScrambleAddend) mod 256. Returns the check sum: the sum
// of (scrambled byte + key + i) over the bytes, modulo 2^32.
int32_t ScrambleBytes(uint8_t* buffer, size_t count, uint32_t key);

// The inverse of ScrambleBytes; returns the same check sum for the same scrambled bytes.
int32_t UnscrambleBytes(uint8_t* buffer, size_t count, uint32_t key);
