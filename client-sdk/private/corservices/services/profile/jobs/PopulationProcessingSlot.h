// The right to send a population request, one per job class (JobClass) in the whole library: a population job
// takes it before its request and gives it back with its answer or when it ends. A job waiting for it polls every
// 10 ms, for at most kLongestWaitMilliseconds on the steady clock: a job that never gives it back cannot stall the
// population requests of every facade.
#pragma once

#include "corservices/core/chrono/ClockSteady.h"

#include <corservices/core/errors/Errors.h>

#include <atomic>
#include <cstdint>

namespace corservices {

template <class JobClass>
class PopulationProcessingSlot {
public:
    static constexpr std::uint64_t kPollMilliseconds = 10;
    static constexpr std::uint64_t kLongestWaitMilliseconds = 30000;
    static constexpr Errors::ErrorCode kWaitTimedOut = 1795;
    static constexpr const char* kWaitTimedOutText =
        "Another population request kept the processing slot too long. The request is abandoned.";

    // `job` only names the holder; it is never used.
    explicit PopulationProcessingSlot(const void* job) : m_job(job), m_waitStartMilliseconds(0) {}
    ~PopulationProcessingSlot() { release(); }
    PopulationProcessingSlot(const PopulationProcessingSlot&) = delete;
    PopulationProcessingSlot& operator=(const PopulationProcessingSlot&) = delete;

    // True when the job holds the slot now (it may have held it already).
    bool take()
    {
        const void* expected = nullptr;
        return s_owner.compare_exchange_strong(expected, m_job) || expected == m_job;
    }
    // After a failed take: whether the job may wait longer.
    bool mayWaitLonger()
    {
        const std::uint64_t now = ClockSteady::getTimeMilli();
        if (m_waitStartMilliseconds == 0)
            m_waitStartMilliseconds = now;
        return now - m_waitStartMilliseconds < kLongestWaitMilliseconds;
    }
    void release()
    {
        const void* expected = m_job;
        s_owner.compare_exchange_strong(expected, nullptr);
    }
    bool isHeld() const { return s_owner.load() == m_job; }

private:
    static inline std::atomic<const void*> s_owner{nullptr};

    const void* m_job;
    std::uint64_t m_waitStartMilliseconds;
};

}  // namespace corservices
