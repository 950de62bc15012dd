// The operating system's random source (getrandom), for values that must not be guessable.
#pragma once

#include <cstddef>

namespace platform {

// Fills the buffer; false when the system gives no random bytes.
[[nodiscard]] bool FillSystemRandom(void* buffer, size_t size);

// A stand-in for the system's source, for tests of what follows when it gives nothing: while one
// is set, FillSystemRandom asks it instead.
class SystemRandomSource {
public:
    virtual ~SystemRandomSource() = default;
    virtual bool Fill(void* buffer, size_t size) = 0;
};

// Null returns to the system's source. The source is not owned.
void SetSystemRandomSource(SystemRandomSource* source);

}  // namespace platform
