// The retry rules of one request: its copy of the retry configuration and whether a 503 reply's service error
// code is read before retrying. Pure: the engine asks it how long a try may take, how long to wait before the
// next one, and whether a reply is worth another try.
#pragma once

#include <corservices/core/http/HttpRetryConfig.h>

#include <cstdint>

namespace corservices {

class HttpResponse;

class HttpRetryHandler {
public:
    // Every computed duration is capped at one hour.
    static constexpr std::uint64_t kLongestDurationMilliseconds = 3600000;
    // The service error code of a 503 that asks not to be retried.
    static constexpr std::int32_t kNotRetryableServiceError = 5003;

    HttpRetryHandler(const HttpRetryConfig& config, bool checkServiceErrorCode);

    const HttpRetryConfig& getConfig() const { return m_config; }
    bool checksServiceErrorCode() const { return m_checkServiceErrorCode; }

    // The time-out of the try made after `retryCount` retries: initial + n·(n+1)·increment.
    std::uint64_t getTimeout(std::uint32_t retryCount) const;
    // The wait before the retry that follows `retryCount` retries: initial + n·increment + a random part of at
    // most the configured random delay, chosen by `randomValue`.
    std::uint64_t getRetryDelay(std::uint32_t retryCount, std::uint64_t randomValue) const;
    // Whether a finished reply may be retried: its status is retryable and, when service error codes are
    // checked, a 503's body does not carry the service error 5003.
    bool isRetryableResponse(const HttpResponse& response) const;

    // 500, 502, 503 and 504.
    static bool isRetryableStatusCode(std::uint32_t statusCode);
    // A retryable status, except 503 with the service error 5003.
    static bool isRetryableError(std::uint32_t statusCode, std::int32_t serviceErrorCode);

private:
    HttpRetryConfig m_config;
    bool m_checkServiceErrorCode;
};

}  // namespace corservices
