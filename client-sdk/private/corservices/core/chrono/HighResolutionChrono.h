// A stopwatch over the steady clock, in nanoseconds.
#pragma once

#include <cstdint>

namespace corservices {

class HighResolutionChrono {
public:
    // The stopwatch starts already showing `elapsed` nanoseconds.
    explicit HighResolutionChrono(std::uint64_t elapsed = 0);

    std::uint64_t getElapsed() const;
    void resetState();

private:
    std::int64_t m_start;
};

}  // namespace corservices
