// The host's memory interface: the table of nineteen functions that the host hands to initializeQel, and the two
// forwarders to its allocate and free slots that the allocation templates of the installed headers call. Every
// block of the library comes from pQelMemAlloc and goes back through pQelMemFree.
//
// The library asks for alignment 4 everywhere but stores pointers, 64-bit counts and atomics in its blocks: the
// host must return blocks aligned for any fundamental type (as malloc does).
#pragma once

#include <corservices/Export.h>

#include <cstdint>

extern "C" {

// Slot order and argument widths are fixed by the host; the slots the library never calls keep their place.
struct qel_mem_dll_interface {
    void (*pQelMemLibInit)(std::uint32_t value);
    void (*pQelMemLibUninit)();
    std::uint64_t (*pReserved2)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
    std::uint64_t (*pReserved3)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t);
    std::uint64_t (*pReserved4)(std::uint64_t, std::uint32_t, std::uint32_t);
    std::uint64_t (*pReserved5)(std::uint64_t, std::uint32_t, std::uint32_t, std::uint64_t);
    std::uint64_t (*pReserved6)(std::uint64_t);
    std::uint64_t (*pReserved7)(std::uint64_t, std::uint64_t);
    std::uint64_t (*pReserved8)();
    std::uint64_t (*pReserved9)(std::uint64_t);
    std::uint64_t (*pReserved10)();
    void* (*pQelMemAlloc)(std::uint32_t size, std::uint32_t alignment, std::uint32_t reserved,
                          std::uint32_t category, std::uint32_t kind, const char* typeTag, const char* file,
                          std::uint32_t line, std::uint64_t reserved2);
    std::uint64_t (*pReserved12)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint64_t, std::uint64_t, std::uint64_t, std::uint32_t, std::uint64_t);
    std::uint64_t (*pReserved13)(std::uint64_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t);
    std::uint64_t (*pReserved14)(std::uint64_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t,
                                 std::uint32_t);
    void (*pQelMemFree)(void* block, std::uint32_t kind, const char* file, std::uint32_t line);
    std::uint64_t (*pReserved16)(std::uint64_t, std::uint32_t, std::uint64_t, std::uint64_t, std::uint32_t);
    std::uint64_t (*pReserved17)(std::uint32_t, std::uint64_t);
    std::uint64_t (*pReserved18)(std::uint64_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint32_t, std::uint64_t, std::uint64_t, std::uint32_t);
};

}  // extern "C"

static_assert(sizeof(qel_mem_dll_interface) == 152, "the host's memory table holds nineteen pointers");

namespace corservices {

// Exported: the container allocator and the allocation templates of the public headers reach the host through
// these two. Using either before initializeQel installed the table is a programming error that stops the process
// with a message.
CORSERVICES_API void* QelMemAlloc(std::uint32_t size, std::uint32_t alignment, std::uint32_t reserved,
                                  std::uint32_t category, std::uint32_t kind, const char* typeTag, const char* file,
                                  std::uint32_t line, std::uint64_t reserved2);
CORSERVICES_API void QelMemFree(void* block, std::uint32_t kind, const char* file, std::uint32_t line);

}  // namespace corservices
