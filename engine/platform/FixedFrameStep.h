// A run whose every frame moves the clocks on by the same step, whatever the machine's speed: the
// game reads a stepped clock that only this moves, so animations, delayed messages, the session's
// deadlines and reconnects, the HTTP time-outs and a --seconds= bound all count frames, and a run
// of N frames shows the same game time on every machine.
//
// The stepped clock never runs ahead of the wall clock, both counted from when this was made: a
// frame whose step would take the stepped clock past the wall clock waits until it no longer does. So a time-out of T ms never fires before T ms have passed
// in real time (a peer gets at least as long to answer as in a run on the real clock), and on a slow
// machine the stepped clock falls behind: time-outs then fire late by as much, which only makes a
// run wait longer. Libraries that keep a real clock of their own (ENet's resends and peer time-out,
// the sound device) keep it.
#pragma once

#include <cstdint>

namespace platform {
class ISystemClock;
class ManualClock;
}  // namespace platform

class FixedFrameStep {
public:
    // The longest step: the engine's clamped clock and frame time take at most 100 ms a frame.
    static constexpr uint32_t kMaxStepMs = 100;

    // `stepped` is the clock installed for the game, standing still until the first frame; `wall`
    // the real one it must not run ahead of. A step outside 1 to kMaxStepMs is taken as the nearer end.
    FixedFrameStep(uint32_t stepMs, platform::ManualClock& stepped, const platform::ISystemClock& wall);

    uint32_t GetStepMs() const { return m_stepMs; }
    // How long the next frame must wait before it may start: the stepped clock one step on, less the
    // wall clock; 0 once the wall clock is there.
    uint32_t GetWaitBeforeNextFrameMs() const;
    // Moves the stepped clock on by one step.
    void BeginFrame();
    uint64_t GetFrameCount() const { return m_frames; }

private:
    int64_t WallMsSinceStart() const;

    uint32_t m_stepMs;
    platform::ManualClock& m_stepped;
    const platform::ISystemClock& m_wall;
    int64_t m_wallStartCount = 0;
    uint64_t m_frames = 0;
};
