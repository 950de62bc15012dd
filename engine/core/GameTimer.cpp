#include "engine/core/GameTimer.h"

#include "engine/core/Clock.h"

namespace {

constexpr double kFrameTimeAtFactorOne = 20.0;
constexpr uint32_t kFrameRatePeriodMs = 1000;
// A frame whose raw time exceeds the smoothed time by this much or less hands the excess on to the
// next frame instead of losing it.
constexpr int32_t kMinCarriedMs = 1;
constexpr int32_t kMaxCarriedMs = 4;

}  // namespace

void GameTimer::Update()
{
    const int32_t now = GetClampedClockMs();
    SetLastTimerClockMs(now);
    m_systemTick = static_cast<uint32_t>(now);

    // Unsigned, so a clock that has wrapped past 2^31 still gives the right difference.
    int32_t rawFrameTime = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(m_lastTick));
    if (rawFrameTime > kMaxFrameTimeMs)
        rawFrameTime = kMaxFrameTimeMs;

    m_recentFrameTimes.push_back(static_cast<float>(rawFrameTime));
    if (m_recentFrameTimes.size() > kRecentFrameCount)
        m_recentFrameTimes.pop_front();
    const float mean = GetRecentFrameTimeSum() / static_cast<float>(m_recentFrameTimes.size());
    m_frameTime = static_cast<int32_t>(mean);

    m_lastTick = now;
    const int32_t excess = rawFrameTime - m_frameTime;
    if (excess >= kMinCarriedMs && excess <= kMaxCarriedMs)
        m_lastTick = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(excess));

    if (!m_paused)
        m_gameTick += static_cast<uint32_t>(m_frameTime);
    m_frameFactor = static_cast<float>(m_frameTime / kFrameTimeAtFactorOne);

    if (m_nextSecond < static_cast<uint32_t>(now)) {
        m_nextSecond = static_cast<uint32_t>(now) + kFrameRatePeriodMs;
        m_frameRate = m_frameCount;
        m_frameCount = 0;
    }
    ++m_frameCount;
}

void GameTimer::Reset()
{
    const int32_t now = GetClampedClockMs();
    SetLastTimerClockMs(now);
    m_systemTick = static_cast<uint32_t>(now);
    m_lastTick = now;
    m_frameRate = 0;
    m_frameCount = 0;
    m_nextSecond = 0;
    m_paused = false;
    m_frameFactor = 1.0f;
}

float GameTimer::GetRecentFrameTimeSum() const
{
    float sum = 0.0f;
    for (const float frameTime : m_recentFrameTimes)
        sum += frameTime;
    return sum;
}
