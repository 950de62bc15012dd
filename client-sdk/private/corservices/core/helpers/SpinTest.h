// A bounded sleep-and-retry wait for a condition another thread sets. The caller loops while its condition is not
// met and spin() answers true; each pass sleeps, and past the time-out the consequence decides: keep waiting with
// a report on every pass, or give up.
#pragma once

#include <cstdint>

namespace corservices {

class SpinTest {
public:
    enum TimeoutConsequence : std::int32_t {
        ReportAndContinue = 0,
        GiveUp = 1,
    };

    static constexpr std::uint64_t NoTimeout = ~std::uint64_t(0);

    // Milliseconds of each pause and of the time-out (NoTimeout waits for ever); the wait starts now.
    SpinTest(std::uint64_t sleepMilliseconds, std::uint64_t timeoutMilliseconds, std::int32_t consequence);

    // One pass: sleeps, then tells whether to keep waiting. `condition`, `file` and `line` name the awaited
    // condition in the reports.
    bool spin(const char* condition, const char* file, std::uint32_t line);
    // NoTimeout without a time-out; else what is left of it, 0 once it has run out.
    std::uint64_t getRemainingTime();

private:
    void updateElapsedTime();

    std::int32_t m_timeoutConsequence;
    std::uint64_t m_timeout;
    std::uint64_t m_sleep;
    std::uint64_t m_begin;
    std::uint32_t m_logInterval;
    std::uint64_t m_elapsed;
};

}  // namespace corservices
