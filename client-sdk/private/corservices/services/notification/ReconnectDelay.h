// How long the notification connection waits before opening again: the HTTP engine's retry formula (initial delay,
// plus the increment per attempt already made, plus a random part), never less than a second, so that settings of 0
// never make it reconnect in a tight loop, and never more than an hour.
#pragma once

#include <cstdint>

namespace corservices {

struct ReconnectDelay {
    static constexpr std::uint64_t kFloorMsec = 1000;

    std::uint64_t m_initialDelayMsec;
    std::uint64_t m_incrementFactorMsec;
    std::uint64_t m_randomDelayMsec;

    // The wait before the attempt that follows `attempt` failed ones; `randomValue` picks the random part.
    std::uint64_t compute(std::uint32_t attempt, std::uint64_t randomValue) const;
    // The same with a random value of the library's own.
    std::uint64_t compute(std::uint32_t attempt) const;
};

}  // namespace corservices
