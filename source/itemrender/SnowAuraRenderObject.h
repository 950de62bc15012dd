// The snow aura (10500).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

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
