// The rest glow: an overlay alpha that pulses over a 5000 ms cycle per avatar, dark for the first
// fifth, fading in over the second, full for two fifths and fading out over the last, through the
// particles' AnimationCurve<float> with the keys (0, 0), (0.2, 0), (0.4, 1), (0.8, 1), (1, 0).
// A class keeps one RestGlow in its per-avatar State, calls Advance once per Update and draws its
// overlay in ItemColor::WithAlphaShare(colour, m_alpha). Holding the glow (the avatar moves or
// punches, for the classes whose glow only shows at rest) keeps the cycle at its dark start, so the
// overlay is unseen for a second after the avatar stops again.
#pragma once

#include "source/particles/AnimationCurve.h"

#include <cstdint>

struct RestGlow {
    static constexpr uint32_t kCycleMs = 5000;

    explicit RestGlow(uint32_t now) : m_cycleStart(now) {}

    // The alpha (0..1) at `now`: the cycle restarts at `now` while held and once a whole cycle has
    // passed (the frame that passes it still reads the curve at t >= 1, which wraps to its start).
    float Advance(uint32_t now, bool held);

    // Active tick at which the current cycle began.
    uint32_t m_cycleStart;
    float m_alpha = 0.0f;
    // The cycle's length; 0 counts as 1 ms.
    uint32_t m_cycleMs = kCycleMs;
};

// The shared curve of every rest glow (no target: read with ValueAt).
const AnimationCurve<float>& RestGlowCurve();
