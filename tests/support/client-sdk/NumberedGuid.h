// GUID texts that tests number: one per n, in a group of their own so that ids of different kinds never meet.
#pragma once

#include <cstdio>
#include <string>

namespace cstest {

inline std::string numberedGuid(unsigned n, unsigned group)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%08x-%04x-4000-8000-%012x", n, group & 0xFFFFu, n);
    return buffer;
}

}  // namespace cstest
