// Hand items with a special punch (111): the rink racket (11358) poses the arm, pushes a puck ahead
// of the stick, sprays ice while the avatar skates, shows its slap shot and marks every tile the
// avatar hits.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class RinkRacketRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_shotEmitter{-1, 992};
        EmitterHandle m_skateEmitter{-1, 993};
        // Where the puck sits from the hand.
        CL_Vec2<float> m_puckOffset;
    };

    static constexpr int32_t kTileHitEffect = 995;

    RinkRacketRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool WantsTileHit() override { return true; }
    void OnTileHit(Tile* tile, AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pPuckSurface = nullptr;
};
