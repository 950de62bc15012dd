// Random numbers for game effects, from the process-wide 15-bit generator (0 to 32767) that is
// seeded at start-up.
#pragma once

#include <cstdint>

// 0 when n is 0, else a value from 0 up to (not including) |n|.
int32_t RandomInt(int32_t n);
// a when a == b, else a + a random value below |b − a|: for b > a, one of a .. b − 1.
int32_t RandomRangeInt(int32_t a, int32_t b);
// From a to b, both ends included.
float RandomRangeFloat(float a, float b);
