// A clock that fires bursts of ParticleV2 particles for one numbered effect type. 32 live in the
// manager's pool; avatars keep more by value and tick them themselves. Each due burst calls
// EmitBurst, which creates the particles in the world's manager. Particles refer to an emitter by
// an EmitterRef, never by address: copying an emitter makes a new identity, moving one takes its
// identity (and so its particles) along, and destroying one leaves its particles unlinked.
#pragma once

#include "source/particles/EmitterRef.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>

class ParticleEmitter {
public:
    ParticleEmitter();
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& other);
    ParticleEmitter(ParticleEmitter&& other) noexcept;
    ParticleEmitter& operator=(const ParticleEmitter& other);
    ParticleEmitter& operator=(ParticleEmitter&& other) noexcept;

    // (Re)starts the emitter for an effect type with the type's timing preset. Outside a world only
    // the velocity override is cleared.
    void Setup(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound);
    // The settings' defaults; the kept fields, the running and sound flags, the burst count and the
    // velocity override stay.
    void ResetVars();
    // Free: not active, type 0, burst count 0, default settings.
    void Stop();
    // One frame of the clock.
    void Update();
    // One burst of the emitter's effect type into the world's particle pool (the burst catalogue).
    void EmitBurst();

    ParticleEmitterVars* GetVars() { return &m_vars; }
    EmitterRef GetRef() const { return m_ref; }
    // Becomes another emitter for the particles: those linked to it so far are linked to nothing.
    // The pool gives each take of a slot an identity of its own, so no particle of one owner's take
    // follows, moves or draws with the emitter another owner was given in the slot.
    void RenewIdentity();

    // Packed colour of a paintball item (alpha in the low byte); 0 with a log line for other ids.
    static uint32_t GetPaintballColor(int32_t itemId, bool transparent);

    bool m_bActive = false;
    bool m_bPlaySound = false;
    ParticleEmitterVars m_vars;
    int32_t m_burstCount = 0;  // bursts counted by the burst types that count
    ParticleV2Vars m_particleVars;  // kept with the emitter; nothing reads it
    bool m_bVelocityOverride = false;  // each particle of a burst starts with m_velocityOverride
    CL_Vec2<float> m_velocityOverride;

private:
    // Applies the preset of a type in 1..1027.
    void ApplyPreset(int32_t effectType);
    void CopySettingsFrom(const ParticleEmitter& other);

    EmitterRef m_ref;
};
