// How item render objects drive particle emitters. Two kinds:
// - the slot emitter: the ParticleEmitter of the object's clothing slot inside the avatar's record
//   (AvatarRenderObject::GetParticles); set up when it is idle or runs another effect, stopped in
//   place. It lives and dies with the record.
// - a pool emitter, one of the world's 32 managed emitters that every avatar and effect share, held by
//   an EmitterHandle (the slot and the pool's take of it, checked on every use, so a handle never
//   reaches the emitter another owner was given in the same slot) and started for an owner
//   (AvatarRenderObject::EmitterOwnerFor): the wearer's record stops it when the item is no longer
//   worn and when the wearer leaves, whatever the class does. EmitterRows.h drives a class's handles
//   from a table.
// One-shot bursts are started with StartBurst and patched once through the returned emitter. Without
// a world (menus, previews) there is no particle manager and every operation here does nothing.
#pragma once

#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class AvatarRenderObject;
class ParticleEmitter;
class ParticleManager;

// The particle manager of the world being played; null outside a world.
ParticleManager* ItemParticles();

// Stops an emitter in place: not active, no effect, no bursts counted, default settings.
void StopEmitter(ParticleEmitter& emitter);
// The emitter is active and runs `effectType`.
bool IsRunningEffect(const ParticleEmitter& emitter, int32_t effectType);
// Sets `emitter` up for `effectType` at `pos` unless it is active with that effect already; true
// when it was set up now.
bool EnsureEmitter(ParticleEmitter& emitter, int32_t effectType, CL_Vec2<float> pos, float value);
// The object's slot emitter runs `effect` (set up at `at` with `direction` when it does not yet); the
// avatar's effect pass moves it to `at` every frame (the object's effect position).
void KeepSlotEffect(AvatarRenderObject& object, int32_t effect, CL_Vec2<float> at, float direction);
// Stops the object's slot emitter unless `d` shows the object's item as worn (ShowsWornItem).
void StopSlotEffectUnlessWornShown(AvatarRenderObject& object, AvatarRenderData* d);

// The pool emitter of a valid handle (running or not); null otherwise.
ParticleEmitter* TrackedEmitter(const EmitterHandle& handle);
// The same while the handle's emitter runs `effectType`.
ParticleEmitter* TrackedEmitter(const EmitterHandle& handle, int32_t effectType);
// Draws the avatar-layer particles of `effectType` (the handle's own effect unless given) of the
// handle's slot while the pool has not given the slot out again since the handle's start (the emitter
// may have ended by itself, its particles live on): a stale handle draws nothing, not the particles
// of the emitter another owner was given in the slot.
void DrawTrackedParticles(const EmitterHandle& handle);
void DrawTrackedParticles(const EmitterHandle& handle, int32_t effectType);
// Stops the handle's emitter while the handle is valid; the handle is empty afterwards either way.
void StopTrackedEmitter(EmitterHandle& handle);
// The handle's emitter of `effectType`, started for `owner` at `pos` with `value` unless the handle
// holds one; null when no slot could be had.
ParticleEmitter* KeepTrackedEmitter(EmitterHandle& handle, int32_t effectType, EmitterOwner owner, CL_Vec2<float> pos,
                                    float value);
// Keeps one pool emitter of `effectType` on avatar `d` while `on`: kept as KeepTrackedEmitter does,
// then its scale, position and offset follow the avatar and its value is the avatar's direction; off
// stops it. The emitter, or null. UpdateAvatarEmitter gives the direction -1 when the avatar faces
// left, +1 otherwise; UpdateFollowEmitter the opposite.
ParticleEmitter* UpdateAvatarEmitter(const AvatarRenderData& d, EmitterOwner owner, int32_t effectType,
                                     EmitterHandle& handle, bool on, CL_Vec2<float> offset);
ParticleEmitter* UpdateFollowEmitter(const AvatarRenderData& d, EmitterOwner owner, int32_t effectType,
                                     EmitterHandle& handle, bool on, CL_Vec2<float> offset);
// Starts `effectType` at `pos` with `value` (and its sound when `playSound`) for `owner`: the new
// emitter's handle (no slot when none could be had).
EmitterHandle StartItemEmitter(EmitterOwner owner, int32_t effectType, CL_Vec2<float> pos, float value,
                               bool playSound = false);
// A one-shot emitter started so; the new emitter, or null when none could be had.
ParticleEmitter* StartBurst(EmitterOwner owner, int32_t effectType, CL_Vec2<float> pos, float value);
