// The log and memory tables the example hands the library.
#include "HostTables.h"

#include <corservices/core/host/Lifetime.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace example {

namespace {

// The four init and uninit hooks do nothing, since stderr and malloc are ready without any setup.
void logInit(std::uint32_t) {}
void logUninit() {}
void memInit(std::uint32_t) {}
void memUninit() {}

// Prints the text alone, ending each call's text with a newline; the numbers and the second string
// are dropped.
void logWrite(std::uint32_t, std::uint32_t, const char* text, const char*, std::uint32_t)
{
    std::fprintf(stderr, "%s\n", text);
}

void* memAlloc(std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, const char*, const char*,
               std::uint32_t, std::uint64_t)
{
    // malloc(0) may return null, which looks like a failed allocation, so a request for 0 bytes
    // asks for 1.
    return std::malloc(size == 0 ? 1 : size);
}

// Takes blocks that came from memAlloc, as both sit on the same C heap.
void memFree(void* block, std::uint32_t, const char*, std::uint32_t)
{
    std::free(block);
}

}  // namespace

void installHostTables()
{
    // The library keeps copies of the tables.
    qel_log_dll_interface log{};
    log.pQelLogLibInit = &logInit;
    log.pQelLogLibUninit = &logUninit;
    log.pQelLogOutput = &logWrite;
    qel_mem_dll_interface mem{};
    mem.pQelMemLibInit = &memInit;
    mem.pQelMemLibUninit = &memUninit;
    mem.pQelMemAlloc = &memAlloc;
    mem.pQelMemFree = &memFree;
    corservices::initializeQel(&log, &mem);
}

}  // namespace example
