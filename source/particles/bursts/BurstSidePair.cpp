/*
 * Turns one entry of a mode table into a particle's lifetime, cell, offset, start velocity and
 * gravity, and links the particle to the emitter so that it follows it. The emitter's value picks
 * the mode, and the parity of the particle's index picks the side.
 */
#include "source/particles/bursts/BurstSidePair.h"

#include "engine/core/FloatToInt.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"

namespace burst {

void ApplySidePair(BurstContext& context, const SidePairMode* modes, int32_t count, bool scaleByEmitter)
{
    const int32_t m = TruncateToInt(context.emitter.m_vars.m_value);
    // count must be at least 1. With 3 modes, a value of 1.9 takes mode 1, while 5 or -2 takes
    // mode 2.
    const SidePairMode& mode = modes[m >= 0 && m < count - 1 ? m : count - 1];
    ParticleV2& p = context.particle;
    const bool even = context.index % 2 == 0;
    const float side = even ? 1.0f : -1.0f;
    p.m_lifetime = mode.life;
    if (mode.cellRow >= 0)
        p.m_frames[0] = {RandomRangeInt(mode.cell0, mode.cell1), mode.cellRow};
    CL_Vec2<float> v;
    CL_Vec2<float> a;
    if (even) {
        v.x = RandomRangeFloat(mode.vx0, mode.vx1);
        v.y = RandomRangeFloat(mode.vy0, mode.vy1);
        a.x = RandomRangeFloat(mode.ax0, mode.ax1);
    } else {
        // Mirroring negates the ends and swaps them, so 1 to 3 becomes -3 to -1.
        v.x = RandomRangeFloat(-mode.vx1, -mode.vx0);
        v.y = RandomRangeFloat(mode.vy1, mode.vy0);
        a.x = RandomRangeFloat(-mode.ax1, -mode.ax0);
    }
    a.y = mode.ayDrawn ? RandomRangeFloat(mode.ay0, mode.ay1) : mode.ay0;
    CL_Vec2<float> offset{side * mode.offsetX, mode.offsetY};
    if (scaleByEmitter) {
        const CL_Vec2<float>& s = context.emitter.m_vars.m_scale;
        offset = {offset.x * s.x, offset.y * s.y};
        v = {v.x * s.x, v.y * s.y};
        a = {a.x * s.x, a.y * s.y};
    }
    p.LinkEmitter(&context.emitter);
    p.m_bFollowEmitter = true;
    p.m_emitterOffset = offset;
    const float speed = RandomRangeFloat(1.0f, 10.0f);
    // Only the direction of v survives, so an equal positive scale on both axes changes the offset
    // and gravity but not the velocity.
    p.m_startVelocity = SafeNormal(v) * speed;
    p.m_gravity = a;
    p.m_bGravity = true;
}

}  // namespace burst
