// A particle clock for tests: every clock the particles read moves by one fixed step per frame, from
// one counter, so a run is the same on every machine and at every load. The smoothed frame time and
// the frame factor are the step itself (a steady frame rate has settled its average).
#pragma once

#include "source/particles/ParticleClock.h"

#include <cstdint>

namespace testsupport {

class FixedParticleClock final : public IParticleClock {
public:
    explicit FixedParticleClock(uint32_t stepMs = 20) : m_stepMs(stepMs) {}

    // One frame: the system tick always, the game tick unless paused.
    void Step();
    void SetPaused(bool paused) { m_paused = paused; }
    void SetStepMs(uint32_t stepMs) { m_stepMs = stepMs; }
    // Both ticks moved to a given point, for a test of what reads the clock.
    void SetTicks(uint32_t gameTick, uint32_t systemTick)
    {
        m_gameTick = gameTick;
        m_systemTick = systemTick;
    }

    float GetFrameSeconds() const override { return static_cast<float>(m_stepMs) / 1000.0f; }
    int32_t GetDeltaTickMs() const override { return static_cast<int32_t>(m_stepMs); }
    float GetFrameFactor() const override { return static_cast<float>(m_stepMs) / 20.0f; }
    uint32_t GetActiveTick() const override { return m_paused ? m_systemTick : m_gameTick; }
    uint32_t GetSystemTick() const override { return m_systemTick; }
    uint32_t GetGameTick() const override { return m_gameTick; }
    bool IsGamePaused() const override { return m_paused; }
    bool IsRunning() const override { return true; }

private:
    uint32_t m_stepMs;
    uint32_t m_systemTick = 0;
    uint32_t m_gameTick = 0;
    bool m_paused = false;
};

}  // namespace testsupport
