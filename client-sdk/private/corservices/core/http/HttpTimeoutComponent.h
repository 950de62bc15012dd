// The time-out of each try: when a try starts, its time-out comes from the request's retry rules and retry
// count. A request kept in memory must be done within it; a streamed one only must not stall that long (the host
// may move a large body slowly, one buffer at a time).
#pragma once

#include <cstdint>

namespace corservices {

class HttpRequestContext;

class HttpTimeoutComponent {
public:
    struct Timer {
        std::uint64_t m_startTime;
        std::uint64_t m_timeout;
    };

    static Timer startTimer(const HttpRequestContext& context, std::uint64_t now);
    // The steady-clock millisecond at which the try is over time.
    static std::uint64_t getDeadline(const Timer& timer, const HttpRequestContext& context);
};

}  // namespace corservices
