// The moth man wings (10684).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// A mirrored pair of wings from the item's 64-pixel sheet, with two trailing emitters while moving.
class MothManWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct MothManWingsData : AvROState {
        EmitterHandle m_emitterA;
        EmitterHandle m_emitterB;
    };

    MothManWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<MothManWingsData> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_stillFrames;
    std::vector<CL_Vec2<int32_t>> m_flyFrames;
};
