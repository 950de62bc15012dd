// The retry and time-out settings of the notification connection in a configuration: as the HTTP ones, with the
// delay before a reconnection after the connection was found lost.
#pragma once

#include <corservices/core/chrono/Duration.h>

#include <cstdint>

namespace corservices {

struct ConfigInfoWebSocketParam {
    struct RetryParam {
        MilliDuration m_initialDelayMsec;
        MilliDuration m_incrementFactorMsec;
        MilliDuration m_randomDelayMsec;
        MilliDuration m_connectionLostDelayMsec;
    };
    struct TimeoutParam {
        MilliDuration m_initialDelayMsec;
        MilliDuration m_incrementFactorMsec;
    };

    // Everything 0; the owner applies its defaults.
    ConfigInfoWebSocketParam() : m_maxCount(0) {}
    ConfigInfoWebSocketParam(std::uint32_t maxCount, const RetryParam& retry, const TimeoutParam& timeout)
        : m_maxCount(maxCount), m_retryParam(retry), m_timeoutParam(timeout)
    {
    }

    std::uint32_t m_maxCount;
    RetryParam m_retryParam;
    TimeoutParam m_timeoutParam;
};

}  // namespace corservices
