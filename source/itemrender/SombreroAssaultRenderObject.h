// The sombrero (hat 10802).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <memory>

// A hat of two cell lists from the galaxy glow sheet: one while walking on the ground, the other
// standing or in the air.
class SombreroAssaultRenderObject : public GenericAvatarRenderObject {
public:
    struct SombreroAssaultData : AvROState {
        // 0 idle, 1 walking on the ground, 2 airborne moving.
        int32_t m_mode = 0;
        uint32_t m_lastTick = 0;
        ItemCell m_frame{0, 0};
        int32_t m_frameIndex = -1;
    };

    SombreroAssaultRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    std::shared_ptr<SombreroAssaultData> GetState(AvatarRenderData* d) const;
};
