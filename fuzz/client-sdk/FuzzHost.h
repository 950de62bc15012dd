// The host every services fuzz target installs before its first input: memory from malloc, log lines dropped,
// and failed checks taken as reported (malformed input is expected to fail checks; it must not end the process).
#pragma once

#include <corservices/core/errors/SystemChecker.h>
#include <corservices/core/host/Lifetime.h>

#include <cstdint>
#include <cstdlib>

namespace fuzzhost {

inline void* allocate(std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, const char*,
                      const char*, std::uint32_t, std::uint64_t)
{
    return std::malloc(size == 0 ? 1 : size);
}

inline void release(void* block, std::uint32_t, const char*, std::uint32_t)
{
    std::free(block);
}

inline void init(std::uint32_t) {}
inline void uninit() {}
inline void output(std::uint32_t, std::uint32_t, const char*, const char*, std::uint32_t) {}
inline bool assertion(std::uint32_t, const char*, const char*, const char*, std::uint32_t, std::uint32_t,
                      std::uint64_t)
{
    return false;
}
inline void systemCheck(const char*, const char*, unsigned int) {}

inline void install()
{
    static qel_log_dll_interface logTable{};
    static qel_mem_dll_interface memTable{};
    logTable.pQelLogLibInit = init;
    logTable.pQelLogLibUninit = uninit;
    logTable.pQelLogOutput = output;
    logTable.pQelLogAssert = assertion;
    memTable.pQelMemLibInit = init;
    memTable.pQelMemLibUninit = uninit;
    memTable.pQelMemAlloc = allocate;
    memTable.pQelMemFree = release;
    corservices::initializeQel(&logTable, &memTable);
    corservices::SystemChecker::RegisterSystemCheckCallBack(systemCheck);
}

}  // namespace fuzzhost
