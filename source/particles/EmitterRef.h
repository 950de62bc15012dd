// A checked reference to an emitter that may die first. Emitters live in the manager's pool and,
// by value, in avatars' render data, which can be copied, moved or destroyed while particles still
// follow them. A particle keeps this (slot, generation) pair instead of a pointer and looks the
// emitter up on every use: a dead emitter gives null.
#pragma once

#include <cstdint>

class ParticleEmitter;

struct EmitterRef {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = refers to nothing

    bool IsSet() const { return generation != 0; }
    friend bool operator==(const EmitterRef&, const EmitterRef&) = default;
};

// The process-wide table behind EmitterRef. Every emitter holds one entry for its life, and the table
// outlives them all (it is never destroyed, so an emitter that static storage destroys at exit still
// finds it); game thread only.
namespace EmitterRegistry {

EmitterRef Register(ParticleEmitter* emitter);
// Points an existing entry at another emitter (the emitter moved).
void Rebind(EmitterRef ref, ParticleEmitter* emitter);
// The entry of `ref` under its next generation: references made so far resolve to nothing. An unset
// or stale `ref` gets a new entry. Allocates nothing for a live entry.
EmitterRef Renew(EmitterRef ref, ParticleEmitter* emitter);
void Unregister(EmitterRef ref);
// The emitter the reference was made for, or null when it has gone.
ParticleEmitter* Resolve(EmitterRef ref);

}  // namespace EmitterRegistry
