// The calling thread's identifier as the library uses it: lock owners, per-thread values and the thread prefix of
// log lines. 0xFFFFFFFF never names a thread; it marks a lock that no thread holds.
#pragma once

#include <cstdint>

namespace corservices {

inline constexpr std::uint32_t NoThreadId = 0xFFFFFFFFu;

// The kernel's thread id, which is unique among the live threads of the process.
std::uint32_t getCurrentThreadId();

}  // namespace corservices
