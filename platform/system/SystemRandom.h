// The operating system's random source (getrandom), for values that must not be guessable.
#pragma once

#include <cstddef>

namespace platform {

// Fills the buffer; false when the system gives no random bytes.
bool FillSystemRandom(void* buffer, size_t size);

}  // namespace platform
