// The host's log interface: the table of nine functions that the host hands to initializeQel. The library keeps its
// own copy of the table; the host's table may go away as soon as initializeQel returns.
#pragma once

#include <cstdint>

extern "C" {

// Slot order and argument widths are fixed by the host; the slots the library never calls keep their place.
struct qel_log_dll_interface {
    void (*pQelLogLibInit)(std::uint32_t value);
    void (*pQelLogLibUninit)();
    void (*pQelLogOutput)(std::uint32_t category, std::uint32_t severity, const char* text, const char* file,
                          std::uint32_t line);
    std::uint64_t (*pReserved3)(std::uint32_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint32_t,
                                std::uint64_t);
    std::uint64_t (*pReserved4)(std::uint32_t, std::uint32_t);
    bool (*pQelLogAssert)(std::uint32_t category, const char* expression, const char* message, const char* file,
                          std::uint32_t line, std::uint32_t mode, std::uint64_t reserved);
    std::uint64_t (*pReserved6)(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint64_t,
                                std::uint64_t);
    std::uint64_t (*pReserved7)(std::uint32_t, std::uint64_t);
    std::uint64_t (*pReserved8)(std::uint32_t);
};

}  // extern "C"

static_assert(sizeof(qel_log_dll_interface) == 72, "the host's log table holds nine pointers");
