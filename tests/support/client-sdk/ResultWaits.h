// Bounded waits of the services tests: on a call's result, and on a condition polled in real time (for what a
// loopback server or a library thread does). What a quiet machine does in a second or two, a busy one running the
// sanitized build may take tens of seconds to: the deadlines are two minutes, which cost nothing when the wait
// succeeds.
#pragma once

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/tasks/AsyncResultBase.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace cstest {

inline constexpr std::uint64_t kCallDeadlineMs = 120000;
inline constexpr std::chrono::milliseconds kWaitDeadline{kCallDeadlineMs};

inline ::testing::AssertionResult completesWithin(const corservices::AsyncResultBase& result, std::uint64_t milliseconds)
{
    if (result.wait(milliseconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the call did not complete within " << milliseconds << " ms";
}

inline ::testing::AssertionResult completes(const corservices::AsyncResultBase& result)
{
    return completesWithin(result, kCallDeadlineMs);
}

// The call completed, within the deadline, with the failure `code` and `message`.
inline ::testing::AssertionResult failedWith(const corservices::AsyncResultBase& result, unsigned code,
                                             const std::string& message)
{
    if (!result.wait(kCallDeadlineMs))
        return ::testing::AssertionFailure() << "the call did not complete within " << kCallDeadlineMs << " ms";
    if (!result.hasFailed())
        return ::testing::AssertionFailure() << "the call succeeded";
    const std::string actual = result.getError().m_message.getUtf8();
    if (result.getError().m_code != code || actual != message)
        return ::testing::AssertionFailure() << "failed with " << result.getError().m_code << " \"" << actual << "\"";
    return ::testing::AssertionSuccess();
}

// What the call gave, once it completed within the deadline; a failure or a time-out fails the test.
template <class T>
T succeeded(const corservices::AsyncResult<T>& result)
{
    EXPECT_TRUE(completes(result));
    EXPECT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
    return result.getResult();
}

// True once `condition` holds, false when `timeout` passed first (a short one only to show that something does not
// happen).
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kWaitDeadline)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace cstest
