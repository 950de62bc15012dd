// The retry and time-out settings of HTTP requests in a configuration: how many retries, the delays between tries
// (initial, increment per retry, random part) and the per-try time-out (initial, increment). They map one to one
// onto the HTTP engine's retry configuration.
#pragma once

#include <corservices/core/chrono/Duration.h>
#include <corservices/core/http/HttpRetryConfig.h>

#include <cstdint>

namespace corservices {

struct ConfigInfoHttpParam {
    struct RetryParam {
        MilliDuration m_initialDelayMsec;
        MilliDuration m_incrementFactorMsec;
        MilliDuration m_randomDelayMsec;
    };
    struct TimeoutParam {
        MilliDuration m_initialDelayMsec;
        MilliDuration m_incrementFactorMsec;
    };

    // Everything 0; the owner applies its defaults.
    ConfigInfoHttpParam() : m_maxCount(0) {}
    ConfigInfoHttpParam(std::uint32_t maxCount, const RetryParam& retry, const TimeoutParam& timeout)
        : m_maxCount(maxCount), m_retryParam(retry), m_timeoutParam(timeout)
    {
    }

    HttpRetryConfig toRetryConfig() const
    {
        return HttpRetryConfig(m_maxCount,
                               HttpRetryConfig::RetryParam(m_retryParam.m_initialDelayMsec.getCount(),
                                                           m_retryParam.m_incrementFactorMsec.getCount(),
                                                           m_retryParam.m_randomDelayMsec.getCount()),
                               HttpRetryConfig::TimeoutParam(m_timeoutParam.m_initialDelayMsec.getCount(),
                                                             m_timeoutParam.m_incrementFactorMsec.getCount()));
    }

    std::uint32_t m_maxCount;
    RetryParam m_retryParam;
    TimeoutParam m_timeoutParam;
};

}  // namespace corservices
