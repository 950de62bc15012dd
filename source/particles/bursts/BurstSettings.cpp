#include "source/particles/bursts/BurstSettings.h"

#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstInterpreter.h"
#include "source/particles/bursts/BurstTable.h"

namespace burst {

void ApplyBurstSettings(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle, int32_t index)
{
    // Every type of the catalogue has a row (the fourteen without a burst of their own name the default
    // burst); any other type keeps the common set-up alone.
    const RowSpan* row = FindBurstRow(emitter.m_vars.m_effectType);
    if (!row)
        return;
    BurstContext context(manager, emitter, particle, index);
    RunOps(context, row->begin, row->end);
}

void PlayAfterBurstSound(ParticleManager& manager, const ParticleEmitter& emitter)
{
    if (!emitter.m_bPlaySound)
        return;
    const int32_t type = emitter.m_vars.m_effectType;
    const char* file = nullptr;
    if (type >= 1 && type <= 5)
        file = "audio/squish.wav";
    else if (type == 33 && emitter.m_burstCount == 1)
        file = "audio/ch_start.wav";
    else if (type == 46)
        file = "audio/cracker_bang.wav";
    else if (type == 472 && emitter.m_burstCount == 10)
        file = "audio/boom.wav";
    if (file)
        manager.PlayEffectSound(emitter.m_vars.m_pos.x, emitter.m_vars.m_pos.y, file);
}

}  // namespace burst
