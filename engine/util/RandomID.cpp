// Installation identifiers.
#include "engine/util/RandomID.h"

#include "engine/platform/SystemTime.h"
#include "engine/renderer/MersenneTwister.h"
#include "engine/util/RandomUtils.h"

#include <cstdio>

namespace {

constexpr int32_t kRandomRange = 32767;
constexpr uint32_t kTwisterRange = 200000000;

uint32_t RandomWord()
{
    const auto r1 = static_cast<uint32_t>(RandomInt(kRandomRange));
    const auto r2 = static_cast<uint32_t>(RandomInt(kRandomRange));
    const auto r3 = static_cast<uint32_t>(RandomInt(kRandomRange));
    return r1 * r2 + r3;
}

}  // namespace

std::array<uint32_t, 4> MakeRandomIDWords()
{
    int month = 0;
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    GetDateAndTime(month, day, year, hour, minute, second);
    const uint32_t months = static_cast<uint32_t>((year - 2014) * 12 + month);
    std::array<uint32_t, 4> words{};
    words[0] = (72u * months + 24u * static_cast<uint32_t>(day) + static_cast<uint32_t>(hour)) * 3600u +
               static_cast<uint32_t>(second);
    words[1] = RandomWord();
    MersenneTwister twister;
    twister.Seed(static_cast<uint32_t>(RandomInt(kRandomRange)) + words[0] + static_cast<uint32_t>(year));
    words[2] = twister.Random(kTwisterRange);
    words[3] = RandomWord();
    return words;
}

std::string GenerateRandomID()
{
    std::string id;
    for (uint32_t word : MakeRandomIDWords()) {
        char digits[9];
        std::snprintf(digits, sizeof(digits), "%08X", word);
        id += digits;
    }
    return id;
}
