// The library's forwarders to the slots of the host's log table that it calls, and the installation of the table
// (initializeQel). Only the library calls them; the host calls its own functions directly.
#pragma once

#include <corservices/core/host/QelLogDllInterface.h>

#include <cstdint>

namespace corservices {

// Copies the host's nine pointers into the library's table.
void QelLogSetInterface(const qel_log_dll_interface* hostTable);

void QelLogLibInit(std::uint32_t value);
void QelLogLibUninit();
// A line for the host's log; dropped while the host has no output slot.
void QelLogOutput(std::uint32_t category, std::uint32_t severity, const char* text, const char* file,
                  std::uint32_t line);
// The host's verdict on a failed check: true sends it on to the library's own system check. Without an assert
// slot the check always goes on there.
bool QelLogAssert(std::uint32_t category, const char* expression, const char* message, const char* file,
                  std::uint32_t line, std::uint32_t mode, std::uint64_t reserved);

}  // namespace corservices
