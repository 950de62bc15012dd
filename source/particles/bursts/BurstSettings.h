// The game's catalogue of burst settings, as the burst frame (ParticleEmitter::EmitBurst) applies
// it: the row of the emitter's effect type on each new particle, and the after-burst sound.
#pragma once

#include <cstdint>

class ParticleEmitter;
class ParticleManager;
class ParticleV2;

namespace burst {

// The settings of the emitter's effect type on particle `index` of the running burst. Types 1..1027
// take their rows; any other value takes the default burst.
void ApplyBurstSettings(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle, int32_t index);
// After the last particle, when the emitter plays sounds: the sound of its type, if it has one.
void PlayAfterBurstSound(ParticleManager& manager, const ParticleEmitter& emitter);

}  // namespace burst
