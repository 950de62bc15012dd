// Passes of a bounded wait, measured on the steady clock.
#include "corservices/core/helpers/SpinTest.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/Helper.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

constexpr std::uint32_t kLogIntervalMilliseconds = 1000;

}  // namespace

// The clock starts here, not at the first pass, so time spent between construction and the first
// `spin` counts towards the timeout.
SpinTest::SpinTest(std::uint64_t sleepMilliseconds, std::uint64_t timeoutMilliseconds, std::int32_t consequence)
    : m_timeoutConsequence(consequence),
      m_timeout(timeoutMilliseconds),
      m_sleep(sleepMilliseconds),
      m_begin(ClockSteady::getTimeMilli()),
      m_logInterval(kLogIntervalMilliseconds),
      m_elapsed(0)
{
}

// True means keep waiting, false means give up. `condition` is only text for the logs; the caller
// tests the real condition itself.
bool SpinTest::spin(const char* condition, const char* file, std::uint32_t line)
{
    // Uses the elapsed time left by the last update, 0 at first. Testing the interval for zero
    // guards the modulo.
    if (m_logInterval != 0 && m_elapsed != 0 && m_elapsed % m_logInterval == 0) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async,
                        "SpinLocking " << m_elapsed << "/" << m_timeout << " at <" << file << "," << line << ">");
    }
    // Sleeping comes before measuring, so the pass counts its own sleep. With a timeout of 100 and
    // sleeps of about 30, passes ending at 30, 60 and 90 continue, and the one at 120 meets the
    // consequence.
    Helper::sleep(m_sleep);
    updateElapsedTime();
    if (m_timeout == NoTimeout || m_elapsed <= m_timeout)
        return true;
    switch (m_timeoutConsequence) {
    case ReportAndContinue:
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Async,
                        "Timeout occurred waiting to satisfy " << condition << ", at <" << file << ", " << line
                                                               << ">");
        // The elapsed time is not reset, so each later pass still over the timeout reports again.
        CORSERVICES_CHECK(false, "Spinlock condition not satisfied.", "false");
        return true;
    case GiveUp:
        // With a timeout of 0, running out is the expected end and is not logged.
        if (m_timeout != 0) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Async,
                            "Timeout occurred waiting to satisfy " << condition << ", at <" << file << ", " << line
                                                                   << ">");
        }
        return false;
    default:
        CORSERVICES_CHECK(false, "Undefined behavior for timeout consequence", "false");
        return true;
    }
}

std::uint64_t SpinTest::getRemainingTime()
{
    if (m_timeout == NoTimeout)
        return NoTimeout;
    updateElapsedTime();
    // Comparing first keeps the unsigned subtraction from wrapping: 620 elapsed of 500 gives 0.
    return m_elapsed < m_timeout ? m_timeout - m_elapsed : 0;
}

void SpinTest::updateElapsedTime()
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    // Without this test a reading of 90 against a start of 100 would wrap to a huge elapsed time
    // and trip the timeout at once.
    if (now < m_begin) {
        m_elapsed = 0;
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Async,
                        "Time shifting detected. Spin duration set to 0. (spin begin time: "
                            << m_begin << ", current time: " << now << ")");
        return;
    }
    m_elapsed = now - m_begin;
}

}  // namespace corservices
