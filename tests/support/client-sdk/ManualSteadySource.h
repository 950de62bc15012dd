// A steady clock that moves only when the test says so, installed for the lifetime of the object.
#pragma once

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/chrono/SteadyTimeSource.h"

#include <atomic>
#include <cstdint>

namespace cstest {

class ManualSteadySource : public corservices::SteadyTimeSource {
public:
    explicit ManualSteadySource(std::uint64_t start) : m_now(start) { corservices::ClockSteady::setTimeSource(this); }
    ~ManualSteadySource() override { corservices::ClockSteady::setTimeSource(nullptr); }
    std::uint64_t readNanoseconds() const override { return m_now.load(); }
    void advance(std::uint64_t nanoseconds) { m_now.fetch_add(nanoseconds); }

private:
    std::atomic<std::uint64_t> m_now;
};

}  // namespace cstest
