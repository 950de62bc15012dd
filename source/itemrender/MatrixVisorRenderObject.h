// One set of two items that live in particle effects: the visor (face 11384) replaces its wearer's
// punch with effect 239 by a raised arm, a glow at the visor and a ray to the punched tile, bursts
// at the tiles it hits and breaks and takes the ordinary hit effects away; the aura (back 10332)
// glows behind the avatar and keeps two emitters around it.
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

class MatrixAuraRenderObject : public GenericAvatarRenderObject {
public:
    MatrixAuraRenderObject();

    void Update() override {}
    void RenderBackBehind(float, float, int32_t, uint32_t, bool) override {}
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    SurfaceAnim* m_auraSurface = nullptr;
};
