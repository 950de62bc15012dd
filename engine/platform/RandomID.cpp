// The installation identifier.
#include "engine/platform/RandomID.h"

#include "engine/core/Log.h"
#include "platform/system/SystemRandom.h"

#include <cstdio>

bool MakeRandomIDWords(uint32_t words[4])
{
    return platform::FillSystemRandom(words, 4 * sizeof(uint32_t));
}

std::string GenerateRandomID()
{
    uint32_t words[4] = {};
    if (!MakeRandomIDWords(words)) {
        LogError("No random bytes from the system for the installation id");
        return {};
    }
    // Four words of eight digits and the terminating null make 33.
    char text[33];
    // The zero padding keeps the length at 32: a word of 0x2A is written as 0000002A.
    std::snprintf(text, sizeof(text), "%08X%08X%08X%08X", words[0], words[1], words[2], words[3]);
    return text;
}
