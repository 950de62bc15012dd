// The library's copy of the host's memory table and the forwarders to the slots the library calls.
#include <corservices/core/host/QelMemDllInterface.h>

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/host/QelMemSlots.h"

#include <cstring>

namespace corservices {

namespace {

// Zero (every slot null) from load until initializeQel installs the host's table.
qel_mem_dll_interface s_memTable;

}  // namespace

void QelMemSetInterface(const qel_mem_dll_interface* hostTable)
{
    std::memcpy(&s_memTable, hostTable, sizeof(s_memTable));
}

void QelMemLibInit(std::uint32_t value)
{
    if (s_memTable.pQelMemLibInit)
        s_memTable.pQelMemLibInit(value);
}

void QelMemLibUninit()
{
    if (s_memTable.pQelMemLibUninit)
        s_memTable.pQelMemLibUninit();
}

void* QelMemAlloc(std::uint32_t size, std::uint32_t alignment, std::uint32_t reserved, std::uint32_t category,
                  std::uint32_t kind, const char* typeTag, const char* file, std::uint32_t line,
                  std::uint64_t reserved2)
{
    if (!s_memTable.pQelMemAlloc)
        fatalError("memory requested before initializeQel installed the host's allocation function");
    return s_memTable.pQelMemAlloc(size, alignment, reserved, category, kind, typeTag, file, line, reserved2);
}

void QelMemFree(void* block, std::uint32_t kind, const char* file, std::uint32_t line)
{
    if (!s_memTable.pQelMemFree)
        fatalError("memory released before initializeQel installed the host's release function");
    s_memTable.pQelMemFree(block, kind, file, line);
}

}  // namespace corservices
