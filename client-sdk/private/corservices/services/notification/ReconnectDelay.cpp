// The formula is the HTTP engine's, so both back off alike; only the floor is the connection's own.
#include "corservices/services/notification/ReconnectDelay.h"

#include "corservices/core/http/HttpRetryHandler.h"

#include <algorithm>
#include <random>

namespace corservices {

std::uint64_t ReconnectDelay::compute(std::uint32_t attempt, std::uint64_t randomValue) const
{
    const HttpRetryConfig config(0, HttpRetryConfig::RetryParam(m_initialDelayMsec, m_incrementFactorMsec, m_randomDelayMsec),
                                 HttpRetryConfig::TimeoutParam());
    return std::max(kFloorMsec, HttpRetryHandler(config, false).getRetryDelay(attempt, randomValue));
}

std::uint64_t ReconnectDelay::compute(std::uint32_t attempt) const
{
    // Spreads the reconnections of many clients; nothing depends on its sequence.
    static thread_local std::minstd_rand random(std::random_device{}());
    return compute(attempt, random());
}

}  // namespace corservices
