// A job's watch over a result that another job fills and other callers share (a cached list, a cached
// localization). The job polls it every 10 ms instead of making it a child of its own result (a child is cancelled
// with its parent, so one caller's cancel would cancel it for every caller), and gives up after two minutes of polls
// rather than wait for ever.
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/tasks/AsyncResultBase.h>

#include <cstdint>

namespace corservices {

class SharedResultWatch {
public:
    static constexpr std::uint64_t kPollMilliseconds = 10;
    static constexpr std::uint32_t kMostPolls = 12000;

    enum Outcome { Ended, Pending, TimedOut };

    // Whether `watched` has ended; Pending counts one more poll, TimedOut once there were too many.
    Outcome poll(const AsyncResultBase& watched)
    {
        if (watched.hasSucceeded() || watched.hasFailed())
            return Ended;
        return ++m_polls > kMostPolls ? TimedOut : Pending;
    }

    // The failure, with `code`, of a watch that timed out, for the job named `jobName`.
    static ErrorDetails timedOut(const char* jobName, const AsyncResultBase& watched, Errors::ErrorCode code);

private:
    std::uint32_t m_polls = 0;
};

}  // namespace corservices
