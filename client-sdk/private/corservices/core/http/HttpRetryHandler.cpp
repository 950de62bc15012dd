// Time-outs, retry delays and the retry test of replies, with the service error code read from a 503's JSON body.
#include "corservices/core/http/HttpRetryHandler.h"

#include "corservices/core/json/JsonInteger.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/json/Json.h>

#include <algorithm>
#include <limits>

namespace corservices {

namespace {

// Works out how long a try may take, how long to wait before the next one, and whether a reply
// deserves one, from the handler's copy of the configuration and the arguments alone, so the calls
// need no order. Both durations pass through one capped sum. A reply is judged by its status
// first; its body is parsed only for a 503, and only when service error codes are checked.
constexpr std::uint32_t kServiceUnavailable = 503;
constexpr std::int32_t kNoServiceErrorCode = -1;

// a + b·c, saturating instead of wrapping, then capped.
std::uint64_t cappedSum(std::uint64_t base, std::uint64_t factor, std::uint64_t step)
{
    constexpr std::uint64_t cap = HttpRetryHandler::kLongestDurationMilliseconds;
    // Tested first because the next test subtracts base from cap, which would wrap for a larger
    // base.
    if (base >= cap)
        return cap;
    // Dividing the remaining room avoids a product that could overflow: with base 3599000 and
    // factor 2 the room is 1000, so any step above 500 gives the cap. A zero factor must skip the
    // division.
    if (factor != 0 && step > (cap - base) / factor)
        return cap;
    return std::min(cap, base + factor * step);
}

// The integer "errorCode" of a JSON object body; -1 when the body is no object or has no integer there.
std::int32_t readServiceErrorCode(const HttpResponse& response)
{
    const String body = response.getBodyAsString();
    if (body.isEmpty())
        return kNoServiceErrorCode;
    const Json document(body);
    if (!document.isTypeObject())
        return kNoServiceErrorCode;
    std::int32_t code = kNoServiceErrorCode;
    return readJsonInteger(document["errorCode"], code) ? code : kNoServiceErrorCode;
}

}  // namespace

HttpRetryHandler::HttpRetryHandler(const HttpRetryConfig& config, bool checkServiceErrorCode)
    : m_config(config), m_checkServiceErrorCode(checkServiceErrorCode)
{
}

std::uint64_t HttpRetryHandler::getTimeout(std::uint32_t retryCount) const
{
    const std::uint64_t n = retryCount;
    // In 64 bits n * (n + 1) cannot wrap for any 32-bit count. With an initial 10000 and an
    // increment of 5000, n = 2 gives 10000 + 6 * 5000 = 40000.
    return cappedSum(m_config.m_timeoutParam.m_initialDelayMsec, n * (n + 1), m_config.m_timeoutParam.m_incrementFactorMsec);
}

std::uint64_t HttpRetryHandler::getRetryDelay(std::uint32_t retryCount, std::uint64_t randomValue) const
{
    const HttpRetryConfig::RetryParam& param = m_config.m_retryParam;
    const std::uint64_t delay = cappedSum(param.m_initialDelayMsec, retryCount, param.m_incrementFactorMsec);
    const std::uint64_t randomRange = param.m_randomDelayMsec;
    // The + 1 makes the configured maximum reachable: a range of 100 yields 0 to 100. For the
    // largest 64-bit range it would wrap to 0 and divide by zero, hence the separate case.
    const std::uint64_t randomPart =
        randomRange == std::numeric_limits<std::uint64_t>::max() ? randomValue : randomValue % (randomRange + 1);
    return cappedSum(delay, 1, randomPart);
}

bool HttpRetryHandler::isRetryableResponse(const HttpResponse& response) const
{
    const std::uint32_t status = response.getStatusCode();
    if (!m_checkServiceErrorCode || !isRetryableStatusCode(status))
        return isRetryableStatusCode(status);
    // A 503 without a readable code gets -1, which differs from 5003, so it stays retryable.
    const std::int32_t serviceErrorCode =
        status == kServiceUnavailable ? readServiceErrorCode(response) : kNoServiceErrorCode;
    return isRetryableError(status, serviceErrorCode);
}

bool HttpRetryHandler::isRetryableStatusCode(std::uint32_t statusCode)
{
    return statusCode == 500 || statusCode == 502 || statusCode == 503 || statusCode == 504;
}

bool HttpRetryHandler::isRetryableError(std::uint32_t statusCode, std::int32_t serviceErrorCode)
{
    return isRetryableStatusCode(statusCode) &&
           !(statusCode == kServiceUnavailable && serviceErrorCode == kNotRetryableServiceError);
}

}  // namespace corservices
