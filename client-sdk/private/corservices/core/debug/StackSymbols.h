// Readable texts for code addresses, from the dynamic loader's symbol tables (dladdr) and the C++ runtime's
// demangler, and the capture of the calling thread's frames through the unwinder. No source-line information is
// read: the library links no debug-information reader, so a location is named by its module or by its address.
#pragma once

#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices::StackSymbols {

// Loads the unwinder once per process, so that a capture inside a crash handler does not do it first there.
void initialiseSymbols();

// "module!0x%08X" (the module's file name and the low 32 bits of the address) when the address lies in a loaded
// module, "0x%08X" otherwise.
String getLocationText(std::uint64_t address);

// The demangled name of the nearest exported symbol at or below the address; "?" when there is none.
String getSymbolName(std::uint64_t address);

// The program counter saved in a signal handler's ucontext_t; 0 when it cannot be read on this processor.
std::uint64_t getProgramCounter(const void* context);

// Up to `capacity` return addresses of the calling thread, innermost first; returns how many were written.
std::uint32_t captureFrames(std::uint64_t* frames, std::uint32_t capacity);

}  // namespace corservices::StackSymbols
