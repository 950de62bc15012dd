// The kind that every allocation and release of the library carries to the host, and the library's one category
// code. A block goes back with the kind three above the one it was allocated with.
#pragma once

#include <cstdint>

namespace corservices {

struct AllocationKind {
    enum Enum : std::uint32_t {
        ContainerAllocation = 1,
        ObjectAllocation = 2,
        ArrayAllocation = 3,
        ContainerRelease = 4,
        ObjectRelease = 5,
        ArrayRelease = 6,
    };
};

// The same code goes with every allocation, every host log line and every assertion report of the library.
inline constexpr std::uint32_t LibraryCategory = 0x40C00000u;

}  // namespace corservices
