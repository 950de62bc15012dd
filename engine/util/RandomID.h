// Random 32-digit identifiers of an installation: four words from the local date and time, the
// process-wide random generator and a seeded Mersenne Twister, each as eight upper-case hexadecimal
// digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

std::array<uint32_t, 4> MakeRandomIDWords();
std::string GenerateRandomID();
