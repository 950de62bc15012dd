/*
 * Turns the time since a stored start tick into an overlay alpha read from one shared curve.
 */
#include "itemrender/kit/RestGlow.h"

#include "avatar/AvatarItemLook.h"

float RestGlow::Advance(uint32_t now, bool held)
{
    if (held)
        m_cycleStart = now;
    // Unsigned subtraction stays right when the tick counter wraps; 3000 ms into a 5000 ms cycle
    // gives t = 0.6, on the full stretch.
    const float t = static_cast<float>(now - m_cycleStart) / static_cast<float>(NonZeroPeriod(m_cycleMs));
    if (t >= 1.0f)
        m_cycleStart = now;
    m_alpha = RestGlowCurve().ValueAt(t);
    return m_alpha;
}

const AnimationCurve<float>& RestGlowCurve()
{
    static const AnimationCurve<float> curve(nullptr, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f},
                                                        {1.0f, 0.0f}});
    return curve;
}
