// The random installation identifier: 32 upper-case hexadecimal digits, stored once in the saved
// settings and sent with every login. Its words come from the operating system's random source, so
// nobody can work one out from the time it was made.
#pragma once

#include <cstdint>
#include <string>

// Four random words; false when the system gave no random bytes.
bool MakeRandomIDWords(uint32_t words[4]);
// The words as eight digits each, in order; empty (and logged) when there were none.
std::string GenerateRandomID();
