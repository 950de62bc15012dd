// The session's settings of its notification connection: the SDK configuration's websocket parameters (how many
// times opening is retried and after what delays, the delay after a lost connection, the set-up time-out) and its
// ping interval. The defaults are those of an SDK configuration that sets none.
#pragma once

#include <cstdint>

namespace corservices {

struct ConnectionSettings {
    std::uint32_t m_maxCount = 2;
    std::uint64_t m_initialDelayMsec = 5000;
    std::uint64_t m_incrementFactorMsec = 5000;
    std::uint64_t m_randomDelayMsec = 5000;
    std::uint64_t m_connectionLostDelayMsec = 300000;
    std::uint64_t m_timeoutInitialMsec = 15000;
    std::uint64_t m_timeoutIncrementMsec = 5000;
    // 0 means the default, 30.
    std::uint32_t m_pingIntervalSec = 30;
};

}  // namespace corservices
