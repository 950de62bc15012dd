/*
 * Wraps an avatar's placement in setters that hold their own copy of it, so an avatar that has
 * moved needs a newly made setter.
 */
#include "source/particles/EmitterBindings.h"

namespace {

void PlaceEmitterAtAvatar(ParticleEmitterVars& vars, const AvatarEmitterPlacement& placement)
{
    vars.m_ownerNetID = placement.netId;
    vars.m_scale = placement.scale;
    vars.m_pos = placement.pos;
    vars.m_offset = placement.offset;
    vars.m_value = placement.facingSign;
}

}  // namespace

std::function<void(ParticleEmitterVars&)> MakeEmitterBinding(const AvatarEmitterPlacement& placement)
{
    return [placement](ParticleEmitterVars& vars) { PlaceEmitterAtAvatar(vars, placement); };
}

std::function<void(ParticleEmitterVars&)> MakeEmitterBindingIfUnclaimed(const AvatarEmitterPlacement& placement)
{
    return [placement](ParticleEmitterVars& vars) {
        // Tested at each application, not at creation: for net id 7, owners 0 and 7 are
        // overwritten and owner 9 is left alone.
        if (vars.m_ownerNetID != 0 && vars.m_ownerNetID != placement.netId)
            return;
        PlaceEmitterAtAvatar(vars, placement);
    };
}
