/*
 * Starts, keeps, moves and stops the particle emitters of items. Slot emitters are handled
 * directly by reference, while pool emitters are reached through a handle that the particle
 * manager resolves again on each use. The per-frame path runs from UpdateAvatarEmitter or
 * UpdateFollowEmitter through KeepAvatarEmitter to KeepTrackedEmitter, which starts an emitter
 * only when the handle does not already give one of the wanted effect. The caller must store the
 * handle between frames, since it is the only link back to the running emitter.
 */
#include "itemrender/kit/ItemEmitters.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/HideTerms.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

// Shared body of the two update functions, which differ only in the sign of the direction. The
// settings are written again on every call, as a kept emitter would otherwise stay where it was
// started.
ParticleEmitter* KeepAvatarEmitter(const AvatarRenderData& d, EmitterOwner owner, int32_t effectType,
                                   EmitterHandle& handle, bool on, CL_Vec2<float> offset, float direction)
{
    if (!on) {
        StopTrackedEmitter(handle);
        return nullptr;
    }
    ParticleEmitter* emitter = KeepTrackedEmitter(handle, effectType, owner, d.m_pos, direction);
    if (!emitter)
        return nullptr;
    emitter->m_vars.m_scale = d.m_scale;
    emitter->m_vars.m_pos = d.m_pos;
    emitter->m_vars.m_offset = offset;
    emitter->m_vars.m_value = direction;
    return emitter;
}

}  // namespace

ParticleManager* ItemParticles() { return GetWorldParticleManager(); }

void StopEmitter(ParticleEmitter& emitter) { emitter.Stop(); }

bool IsRunningEffect(const ParticleEmitter& emitter, int32_t effectType)
{
    return emitter.m_bActive && emitter.m_vars.m_effectType == effectType;
}

bool EnsureEmitter(ParticleEmitter& emitter, int32_t effectType, CL_Vec2<float> pos, float value)
{
    // Leaving a matching emitter alone lets this be called every frame without setting the effect
    // up afresh each time.
    if (IsRunningEffect(emitter, effectType))
        return false;
    emitter.Setup(effectType, pos, value, false);
    return true;
}

void KeepSlotEffect(AvatarRenderObject& object, int32_t effect, CL_Vec2<float> at, float direction)
{
    // The return value is not needed: the effect position is written on each call, whether or not
    // the emitter was set up now.
    EnsureEmitter(object.GetParticles(), effect, at, direction);
    object.m_effectPos = at;
}

void StopSlotEffectUnlessWornShown(AvatarRenderObject& object, AvatarRenderData* d)
{
    if (!d)
        return;
    // The object is pointed at this record before its particles are asked for, since the slot
    // emitter belongs to the avatar's record.
    object.m_pAvatarRenderData = d;
    if (!ShowsWornItem(*d, object))
        StopEmitter(object.GetParticles());
}

ParticleEmitter* TrackedEmitter(const EmitterHandle& handle)
{
    ParticleManager* particles = ItemParticles();
    return particles ? particles->GetEmitter(handle) : nullptr;
}

ParticleEmitter* TrackedEmitter(const EmitterHandle& handle, int32_t effectType)
{
    // Compares the effect stored in the handle, so a handle for another effect gives null without
    // asking the manager.
    return handle.m_effectType == effectType ? TrackedEmitter(handle) : nullptr;
}

void DrawTrackedParticles(const EmitterHandle& handle) { DrawTrackedParticles(handle, handle.m_effectType); }

void DrawTrackedParticles(const EmitterHandle& handle, int32_t effectType)
{
    ParticleManager* particles = ItemParticles();
    // Tests the take rather than whether the emitter still runs, so particles that outlive their
    // emitter go on being drawn.
    if (particles && particles->IsTakeCurrent(handle))
        particles->RenderEmitterParticles(effectType, handle.m_slot);
}

void StopTrackedEmitter(EmitterHandle& handle)
{
    // With no manager there is nothing to stop, but the handle is still reset. It keeps its effect
    // type, so a later DrawTrackedParticles or restart still knows its effect.
    if (ParticleManager* particles = ItemParticles())
        particles->StopEmitter(handle);
    else
        handle = MakeEmitterHandle(handle.m_effectType);
}

ParticleEmitter* KeepTrackedEmitter(EmitterHandle& handle, int32_t effectType, EmitterOwner owner, CL_Vec2<float> pos,
                                    float value)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return nullptr;
    // Position and value count only for a new start; an emitter that is kept comes back with the
    // settings it had.
    if (ParticleEmitter* kept = TrackedEmitter(handle, effectType))
        return kept;
    // A handle of another effect is this owner's too: it gives way to the one asked for.
    particles->StopEmitter(handle);
    // The handle is overwritten even when no slot was free. The lookup below then gives null, and
    // the next call tries again.
    handle = StartItemEmitter(owner, effectType, pos, value);
    return particles->GetEmitter(handle);
}

ParticleEmitter* UpdateAvatarEmitter(const AvatarRenderData& d, EmitterOwner owner, int32_t effectType,
                                     EmitterHandle& handle, bool on, CL_Vec2<float> offset)
{
    return KeepAvatarEmitter(d, owner, effectType, handle, on, offset, d.m_facingLeft ? -1.0f : 1.0f);
}

ParticleEmitter* UpdateFollowEmitter(const AvatarRenderData& d, EmitterOwner owner, int32_t effectType,
                                     EmitterHandle& handle, bool on, CL_Vec2<float> offset)
{
    return KeepAvatarEmitter(d, owner, effectType, handle, on, offset, d.m_facingLeft ? 1.0f : -1.0f);
}

EmitterHandle StartItemEmitter(EmitterOwner owner, int32_t effectType, CL_Vec2<float> pos, float value, bool playSound)
{
    ParticleManager* particles = ItemParticles();
    // Without a manager the caller still gets a handle that carries the effect type but no slot,
    // which can be stored and used like any other.
    return particles ? particles->StartOwnedEmitter(effectType, pos, value, playSound, owner)
                     : MakeEmitterHandle(effectType);
}

ParticleEmitter* StartBurst(EmitterOwner owner, int32_t effectType, CL_Vec2<float> pos, float value)
{
    // The handle is dropped here, so the caller should change the burst through the returned
    // pointer at once and not keep it: the pool can give the slot to another owner later.
    return TrackedEmitter(StartItemEmitter(owner, effectType, pos, value));
}
