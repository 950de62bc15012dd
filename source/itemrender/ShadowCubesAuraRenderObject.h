// Back auras: the shadow cubes aura (11386), a ring behind the avatar that spins faster while it
// punches, drawing its own emitters' particles in that layer; and the snow aura (10500), a back
// piece with drifting snow that grows flakes around an avatar left undisturbed for a few seconds.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class ShadowCubesAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Restarted at every punch.
        EmitterHandle m_burstEmitter{-1, 1020};
        // Running while the avatar punches.
        EmitterHandle m_punchEmitter{-1, 1021};
        uint8_t m_lastAnimState = 0;
    };

    ShadowCubesAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }
};

class SnowAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The next starts of the two snow emitters and of the walking trail.
        uint32_t m_snowTickA = 0;
        uint32_t m_snowTickB = 0;
        uint32_t m_trailTick = 0;
        // Since when the aura has been left undisturbed.
        uint32_t m_auraQuietSince = 0;
    };

    SnowAuraRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }

    SurfaceAnim* m_pFlakeSurface = nullptr;
    // Ms per back-piece cell: 100 while moving, 160 at rest.
    int32_t m_framePeriodNow = 160;
    std::vector<ItemCell> m_cells;
    std::vector<ItemCell> m_flakeCells;
    ItemCell m_bigFlakeCell{10, 9};
    int32_t m_idleSnowDelayMs = 300;
    int32_t m_trailDelayMs = 450;
};
