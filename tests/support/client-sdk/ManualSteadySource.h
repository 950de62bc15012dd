// A steady clock that moves only when the test says so, installed for the lifetime of the object. It may also
// follow the system's clock for a while (from where it stands), so that a library started under it runs as usual
// until the test holds the clock to drive a time-out.
#pragma once

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/chrono/SteadyTimeSource.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace cstest {

class ManualSteadySource : public corservices::SteadyTimeSource {
public:
    explicit ManualSteadySource(std::uint64_t start) : m_now(start) { corservices::ClockSteady::setTimeSource(this); }
    ~ManualSteadySource() override { corservices::ClockSteady::setTimeSource(nullptr); }
    std::uint64_t readNanoseconds() const override
    {
        const std::uint64_t followedFrom = m_followedFrom.load();
        return followedFrom == 0 ? m_now.load() : m_now.load() + (systemNanoseconds() - followedFrom);
    }
    void advance(std::uint64_t nanoseconds) { m_now.fetch_add(nanoseconds); }
    // Moves with the system's clock from now on, until held.
    void follow() { m_followedFrom.store(systemNanoseconds()); }
    // Stands still where it is.
    void hold()
    {
        m_now.store(readNanoseconds());
        m_followedFrom.store(0);
    }

private:
    static std::uint64_t systemNanoseconds()
    {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count()) | 1u;
    }

    std::atomic<std::uint64_t> m_now;
    // The system's reading when following began; 0 while held.
    std::atomic<std::uint64_t> m_followedFrom{0};
};

}  // namespace cstest
