// How a request is retried and how long each try may take: the largest number of retries, the delay before a
// retry (an initial delay, an increment per retry already made and a random part) and the time-out of a try (an
// initial value and an increment). All durations are in milliseconds.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API HttpRetryConfig {
    struct RetryParam {
        RetryParam() : RetryParam(0, 0, 0) {}
        RetryParam(std::uint64_t initialDelayMsec, std::uint64_t incrementFactorMsec, std::uint64_t randomDelayMsec)
            : m_initialDelayMsec(initialDelayMsec),
              m_incrementFactorMsec(incrementFactorMsec),
              m_randomDelayMsec(randomDelayMsec)
        {
        }

        std::uint64_t m_initialDelayMsec;
        std::uint64_t m_incrementFactorMsec;
        std::uint64_t m_randomDelayMsec;
    };

    struct TimeoutParam {
        TimeoutParam() : TimeoutParam(0, 0) {}
        TimeoutParam(std::uint64_t initialDelayMsec, std::uint64_t incrementFactorMsec)
            : m_initialDelayMsec(initialDelayMsec), m_incrementFactorMsec(incrementFactorMsec)
        {
        }

        std::uint64_t m_initialDelayMsec;
        std::uint64_t m_incrementFactorMsec;
    };

    // No retry and every duration 0: a value to assign to.
    HttpRetryConfig() : m_maxCount(0) {}
    HttpRetryConfig(unsigned int maxCount, const RetryParam& retryParam, const TimeoutParam& timeoutParam)
        : m_maxCount(maxCount), m_retryParam(retryParam), m_timeoutParam(timeoutParam)
    {
    }

    std::uint32_t m_maxCount;
    RetryParam m_retryParam;
    TimeoutParam m_timeoutParam;
};

}  // namespace corservices
