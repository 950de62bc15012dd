// A compile-time fraction of a second: the unit of a Duration.
#pragma once

#include <cstdint>

namespace corservices {

template <std::uint64_t Num, std::uint64_t Den>
struct Ratio {
    static constexpr std::uint64_t num = Num;
    static constexpr std::uint64_t den = Den;
};

}  // namespace corservices
