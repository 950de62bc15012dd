// The seam to the effect burst catalogue: what each emitter effect type does to the particles of
// its bursts. ParticleEmitter::EmitBurst runs the frame every burst shares (take a particle, give it
// the emitter's type, position and colour) and hands each particle to the catalogue installed here
// for the type's own settings. Without a catalogue the particles keep the reset settings.
#pragma once

class ParticleEmitter;
class ParticleManager;
class ParticleV2;

class IBurstCatalogue {
public:
    virtual ~IBurstCatalogue() = default;
    // The settings of the emitter's effect type on one particle of the running burst. May change the
    // emitter's m_particlesPerBurst, which is read again before every particle.
    virtual void SetUpParticle(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle) = 0;
    // After the last particle of a burst: the type's after-burst sound when the emitter plays sounds.
    virtual void FinishBurst(ParticleManager& manager, ParticleEmitter& emitter) = 0;
};

// The catalogue every burst uses; null = none. Not owned.
void SetBurstCatalogue(IBurstCatalogue* catalogue);
IBurstCatalogue* GetBurstCatalogue();
