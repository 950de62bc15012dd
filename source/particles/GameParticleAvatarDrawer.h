// The avatar drawing particles ask for, done by the game's avatar renderer: copies of a networked
// avatar drawn at a particle (effect type 477 and the legacy silhouettes), its pet and the line from
// its hand. The avatars' render data is reached by net id through a lookup its owner gives, looked
// up on every call, so a particle never keeps a pointer to an avatar that may leave. Each draw moves
// the avatar's render data to the particle (and may switch off its hand-position recording) and puts
// it back before returning.
#pragma once

#include "source/particles/ParticleAvatarDrawer.h"

#include <functional>

class AvatarRenderData;

class GameParticleAvatarDrawer final : public IParticleAvatarDrawer {
public:
    // The render data of a networked avatar by net id; null when it has none.
    using RenderDataLookup = std::function<AvatarRenderData*(int32_t netId)>;

    explicit GameParticleAvatarDrawer(RenderDataLookup lookup) : m_lookup(std::move(lookup)) {}

    bool DrawAvatarCopy(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> scale, float opacity,
                        uint32_t color) override;
    bool RenderAvatarAt(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> offset, uint32_t overrideColor,
                        CL_Vec2<float> scale, int32_t renderMode, bool keepHandPositions) override;
    bool DrawPetAt(int32_t netId, CL_Vec2<float> pos, float scale) override;
    bool DrawHandLine(int32_t netId, CL_Vec2<float> end) override;

private:
    AvatarRenderData* Find(int32_t netId) const { return m_lookup ? m_lookup(netId) : nullptr; }

    RenderDataLookup m_lookup;
};

// The render data of the game's networked avatar with that net id; null when there is none.
AvatarRenderData* FindGameAvatarRenderData(int32_t netId);
