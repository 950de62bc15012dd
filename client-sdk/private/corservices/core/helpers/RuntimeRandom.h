// The library's stand-in for the C runtime's pseudo-random generator, whose 0..32767 range the services'
// randomised waits are specified in. One generator for the whole process, as the runtime's would be; the host's
// own use of the runtime's generator neither moves nor is moved by it.
#pragma once

#include <cstdint>

namespace corservices {

inline constexpr std::uint32_t kRuntimeRandomMaximum = 0x7FFF;

// The next value, 0..kRuntimeRandomMaximum; safe from any thread.
std::uint32_t runtimeRandom();

}  // namespace corservices
