// The matrix visor (face 11384): its wearer's punch becomes effect 239, with a raised arm, a glow at the
// visor and a ray to the punched tile, bursts at the tiles it hits and breaks, and no ordinary hit effects.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class MatrixVisorRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_visorEmitter{-1, 1023};
        EmitterHandle m_rayEmitter{-1, 1024};
    };

    MatrixVisorRenderObject();

    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;
    bool WantsTileHit() override { return true; }
    void OnTileHit(Tile* tile, AvatarRenderData* d) override;
    bool ConsumesTileHit() override { return true; }
    bool WantsTileBreak() override { return true; }
    void OnTileBreak(Tile* tile, AvatarRenderData* d) override;

    // The visor on the avatar's face, from its anchor: 4 pixels ahead, above the body's offset.
    static CL_Vec2<float> GetVisorPoint(AvatarRenderData* d);

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
