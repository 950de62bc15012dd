// A stable number made of a file name (FNV-1a), from which the generator takes colours and
// pitches, so that every file looks and sounds its own and the same on every run.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint32_t HashName(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char character : name) {
        hash ^= static_cast<uint8_t>(character);
        hash *= 16777619u;
    }
    return hash;
}
