// How item render objects drive particle emitters. Three kinds, each checked on use because the
// world's 32 managed emitters are shared by every avatar and effect and any of them can end or be
// taken over first:
// - the slot emitter: the ParticleEmitter of the object's clothing slot inside the avatar's record
//   (AvatarRenderObject::GetParticles); set up when it is idle or runs another effect, stopped in
//   place;
// - a handle (EmitterHandle, kept in the class's per-avatar State): valid while its pool slot runs
//   its effect type; see EmitterRows.h for the table that drives a class's handles;
// - a raw pool slot index the avatar keeps in a field: touched only while the emitter in that slot
//   runs the effect it was started for, so a slot another owner took over is never moved or stopped.
// One-shot bursts are started with ParticleManager::StartEmitter and patched once through the
// returned slot. Without a world (menus, previews) there is no particle manager and every operation
// here does nothing.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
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

// The pool emitter in `slot` while it holds `effectType` (running or not); null otherwise.
ParticleEmitter* TrackedEmitter(int32_t slot, int32_t effectType);
// Stops the pool emitter in `slot` when it holds `effectType`; the slot is -1 afterwards either way.
void StopTrackedEmitter(int32_t& slot, int32_t effectType);
// Keeps one pool emitter on avatar `d` while `on`: started in `slot` unless the slot holds
// `effectType`, then its scale, position and offset follow the avatar and its value is the
// avatar's direction; off stops it (when it still holds the effect) and sets the slot to -1. The
// emitter, or null. UpdateAvatarEmitter gives the direction -1 when the avatar faces left, +1
// otherwise; UpdateFollowEmitter the opposite.
ParticleEmitter* UpdateAvatarEmitter(const AvatarRenderData& d, int32_t effectType, int32_t& slot, bool on,
                                     CL_Vec2<float> offset);
ParticleEmitter* UpdateFollowEmitter(const AvatarRenderData& d, int32_t effectType, int32_t& slot, bool on,
                                     CL_Vec2<float> offset);
// A one-shot emitter of `effectType` at `pos`; the new emitter, or null when none could be had.
ParticleEmitter* StartBurst(int32_t effectType, CL_Vec2<float> pos, float value);
