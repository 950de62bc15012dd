// Deadlines of tries, measured on the library's steady clock.
#include "corservices/core/http/HttpTimeoutComponent.h"

#include "corservices/core/http/HttpRequestContext.h"

#include <algorithm>

namespace corservices {

// Fixes a try's time-out once, when the try starts; the deadline is worked out from that stored
// value whenever it is asked for.
HttpTimeoutComponent::Timer HttpTimeoutComponent::startTimer(const HttpRequestContext& context, std::uint64_t now)
{
    return Timer{now, context.getRetryHandler().getTimeout(context.getRetryCount())};
}

std::uint64_t HttpTimeoutComponent::getDeadline(const Timer& timer, const HttpRequestContext& context)
{
    // Started at 1000 with 500 allowed and last active at 1300, a streamed try ends at 1800, one
    // in memory at 1500.
    const std::uint64_t from =
        context.getStream() ? std::max(timer.m_startTime, context.getLastActivity()) : timer.m_startTime;
    return from + timer.m_timeout;
}

}  // namespace corservices
