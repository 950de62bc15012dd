// The caldron cannon (back 11314).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// A cannon whose barrel cycles four cells and bounces while punching; after 5 s of standing an
// effect rises from it (its idle clock is the record's m_caldronCannonValue).
class CaldronCannonRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_idleEffectHandle{-1, 960};
    };

    CaldronCannonRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
