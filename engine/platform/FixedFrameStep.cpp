/*
 * Ties a stepped clock to the frame count: the caller waits as long as GetWaitBeforeNextFrameMs
 * says, then calls BeginFrame, which moves the clock and the count that the next wait is worked
 * out from.
 */
#include "engine/platform/FixedFrameStep.h"

#include "platform/system/ManualClock.h"

#include <algorithm>

FixedFrameStep::FixedFrameStep(uint32_t stepMs, platform::ManualClock& stepped, const platform::ISystemClock& wall)
    : m_stepMs(std::clamp<uint32_t>(stepMs, 1, kMaxStepMs)),
      m_stepped(stepped),
      m_wall(wall),
      m_wallStartCount(wall.PerformanceCount())
{
}

int64_t FixedFrameStep::WallMsSinceStart() const
{
    const int64_t frequency = std::max<int64_t>(m_wall.PerformanceFrequency(), 1);
    const int64_t elapsed = m_wall.PerformanceCount() - m_wallStartCount;
    // Whole seconds are converted apart from the remainder, so the multiplication by 1000 does not
    // overflow on large counts.
    return elapsed / frequency * 1000 + elapsed % frequency * 1000 / frequency;
}

uint32_t FixedFrameStep::GetWaitBeforeNextFrameMs() const
{
    const int64_t due = static_cast<int64_t>(m_frames + 1) * m_stepMs;
    const int64_t ahead = due - WallMsSinceStart();
    // With 10 ms steps, 3 frames begun and 34 ms gone, 40 is due and the wait is 6.
    return ahead > 0 ? static_cast<uint32_t>(std::min<int64_t>(ahead, m_stepMs)) : 0;
}

void FixedFrameStep::BeginFrame()
{
    m_stepped.AdvanceMs(m_stepMs);
    ++m_frames;
}
