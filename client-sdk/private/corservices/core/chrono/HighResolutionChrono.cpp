// The stopwatch keeps its start as a steady reading; elapsed time is the unsigned distance to now.
#include "corservices/core/chrono/HighResolutionChrono.h"

#include "corservices/core/chrono/ClockSteady.h"

namespace corservices {

HighResolutionChrono::HighResolutionChrono(std::uint64_t elapsed)
    : m_start(std::int64_t(ClockSteady::getTimeNano() - elapsed))
{
}

std::uint64_t HighResolutionChrono::getElapsed() const
{
    return ClockSteady::getTimeNano() - std::uint64_t(m_start);
}

void HighResolutionChrono::resetState()
{
    m_start = std::int64_t(ClockSteady::getTimeNano());
}

}  // namespace corservices
