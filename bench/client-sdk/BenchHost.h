// The host every services benchmark installs before its first measurement: memory from malloc and log lines
// dropped, a plain stand-in for the game so that only the library's own work is timed. A failed check ends the
// process, so a benchmark never times a path that went wrong. The fuzz targets' host builds on this one.
#pragma once

#include <corservices/core/host/Lifetime.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace benchhost {

inline void install()
{
    static qel_log_dll_interface log{};
    static qel_mem_dll_interface mem{};
    log.pQelLogLibInit = [](std::uint32_t) {};
    log.pQelLogLibUninit = [] {};
    mem.pQelMemLibInit = [](std::uint32_t) {};
    mem.pQelMemLibUninit = [] {};
    // One byte more, so a request for nothing still gets a block of its own; counted in 64 bits, so the largest
    // request (0xFFFFFFFF) asks for its full size instead of wrapping round to nothing.
    mem.pQelMemAlloc = [](std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          const char*, const char*, std::uint32_t, std::uint64_t) {
        return std::malloc(std::size_t{size} + 1);
    };
    mem.pQelMemFree = [](void* block, std::uint32_t, const char*, std::uint32_t) { std::free(block); };
    corservices::initializeQel(&log, &mem);
}

}  // namespace benchhost
