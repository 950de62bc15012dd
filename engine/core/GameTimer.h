// The application's frame clock. Once a frame it reads the clamped clock and keeps the system tick,
// the game tick (which stands still while paused), a frame time smoothed over the last 8 frames, the
// frame factor (frame time / 20 ms, 1.0 at 50 frames a second) and the frame rate. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class GameTimer {
public:
    static constexpr int32_t kMaxFrameTimeMs = 100;
    static constexpr size_t kRecentFrameCount = 8;

    GameTimer() = default;
    virtual ~GameTimer() = default;

    void Update();
    // Starts measuring frames from now; the game tick, the frame time and the recent frame times stay.
    void Reset();

    uint32_t GetSystemTick() const { return m_systemTick; }
    uint32_t GetGameTick() const { return m_gameTick; }
    int32_t GetFrameTime() const { return m_frameTime; }
    float GetFrameFactor() const { return m_frameFactor; }
    // Frames counted in the last full second.
    int32_t GetFPS() const { return m_frameRate; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    float GetRecentFrameTimeSum() const;
    size_t GetRecentFrameTimeCount() const { return m_recentFrameTimes.size(); }

private:
    int32_t m_lastTick = 0;
    uint32_t m_systemTick = 0;
    uint32_t m_nextSecond = 0;
    uint32_t m_gameTick = 0;
    int32_t m_frameRate = 0;
    int32_t m_frameCount = 0;
    bool m_paused = false;
    int32_t m_frameTime = 0;
    float m_frameFactor = 1.0f;
    std::deque<float> m_recentFrameTimes;
};
