// ParticleEmitter::Setup: the reset, then the timing preset of the effect type.
#include "engine/util/RandomUtils.h"
#include "source/particles/EmitterPresetTable.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

// A whole number in [min, max]: drawn only when the preset gives a range.
int32_t PresetCount(int16_t min, int16_t max)
{
    // The upper bound goes in as max + 1 so that max itself can be drawn: a preset of 2 to 4 asks
    // for (2, 5).
    return min == max ? min : RandomRangeInt(min, max + 1);
}

}  // namespace

void ParticleEmitter::Setup(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound)
{
    m_bVelocityOverride = false;
    // Without a world manager the emitter keeps its previous type, settings and active flag.
    if (!GetWorldParticleManager())
        return;
    m_bPlaySound = playSound;
    // The reset comes before the writes below, as it would put defaults over the new type,
    // position, value and preset.
    ResetVars();
    m_bActive = true;
    m_vars.m_effectType = effectType;
    m_vars.m_pos = pos;
    m_vars.m_value = value;
    ApplyPreset(effectType);
}

void ParticleEmitter::ApplyPreset(int32_t effectType)
{
    // A type with no preset still runs, on the defaults ResetVars left.
    const EmitterPreset* preset = FindEmitterPreset(effectType);
    if (!preset)
        return;
    m_vars.m_particlesPerBurst = PresetCount(preset->perBurstMin, preset->perBurstMax);
    m_vars.m_burstsLeft = PresetCount(preset->burstsMin, preset->burstsMax);
    m_vars.m_interval = preset->interval;
    if (preset->intervalKind != PresetInterval::kFixed) {
        m_vars.m_bRandomInterval = true;
        m_vars.m_intervalMin = preset->intervalMin;
        m_vars.m_intervalMax = preset->intervalMax;
    }
    // Only the first wait is settled here. A random kind matching neither branch keeps the
    // preset's plain interval, set above.
    if (preset->intervalKind == PresetInterval::kRandomFirstDrawn)
        m_vars.m_interval = RandomRangeFloat(preset->intervalMin, preset->intervalMax);
    else if (preset->intervalKind == PresetInterval::kRandomFirstFixed)
        m_vars.m_interval = preset->firstInterval;
    m_vars.m_lifetime = preset->lifetime;
    m_vars.m_bTimed = (preset->flags & kPresetTimed) != 0;
    m_vars.m_bEndless = (preset->flags & kPresetEndless) != 0;
    m_vars.m_bCountBursts = (preset->flags & kPresetCountBursts) != 0;
    m_vars.m_burstTimer = preset->firstBurstTimer;
    m_vars.m_startDelay = preset->startDelay;
    m_vars.m_offset = {preset->offset[0], preset->offset[1]};
    // A negative first component marks a preset without a colour of its own, so the colour from
    // the reset stays.
    if (preset->color[0] >= 0.0f)
        m_vars.m_color = {preset->color[0], preset->color[1], preset->color[2]};
}
