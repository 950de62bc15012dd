// Setters that make an emitter follow an avatar: applied every frame with
// ParticleManager::ApplyEmitterVars. They capture the avatar's net id, facing sign, scale and
// position at the moment they are made, so the setter stays valid whatever happens to the avatar.
// `RenderData` is the avatar's render data (m_ownerNetId, m_facingLeft, m_scale, m_pos).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/ParticleEmitterVars.h"

#include <cstdint>
#include <functional>

struct AvatarEmitterPlacement {
    int32_t netId = 0;
    float facingSign = 1.0f;
    CL_Vec2<float> scale{1.0f, 1.0f};
    CL_Vec2<float> pos;
    CL_Vec2<float> offset;
};

// Writes owner, scale, position, offset and the facing sign (as m_value) into the vars.
std::function<void(ParticleEmitterVars&)> MakeEmitterBinding(const AvatarEmitterPlacement& placement);
// The same, but leaves vars alone that another avatar (owner not 0 and not this one) claimed.
std::function<void(ParticleEmitterVars&)> MakeEmitterBindingIfUnclaimed(const AvatarEmitterPlacement& placement);

template <typename RenderData>
AvatarEmitterPlacement GetAvatarEmitterPlacement(const RenderData& data, CL_Vec2<float> offset)
{
    return {static_cast<int32_t>(data.m_ownerNetId), data.m_facingLeft ? -1.0f : 1.0f, data.m_scale, data.m_pos,
            offset};
}

template <typename RenderData>
std::function<void(ParticleEmitterVars&)> MakeAvatarEmitterBinding(const RenderData& data, CL_Vec2<float> offset)
{
    return MakeEmitterBinding(GetAvatarEmitterPlacement(data, offset));
}

template <typename RenderData>
std::function<void(ParticleEmitterVars&)> MakeAvatarEmitterBindingIfUnclaimed(const RenderData& data,
                                                                              CL_Vec2<float> offset)
{
    return MakeEmitterBindingIfUnclaimed(GetAvatarEmitterPlacement(data, offset));
}
