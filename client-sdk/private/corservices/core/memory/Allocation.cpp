// The stop for memory the host refused where the library cannot go on without it.
#include <corservices/core/memory/Allocation.h>

#include "corservices/core/errors/FatalError.h"

#include <cinttypes>
#include <cstdio>

namespace corservices {

void failOutOfMemory(std::uint64_t byteCount, const char* file, std::uint32_t line)
{
    char text[256];
    std::snprintf(text, sizeof(text), "the host refused %" PRIu64 " bytes requested at %s:%" PRIu32, byteCount,
                  file, line);
    fatalError(text);
}

}  // namespace corservices
