// Items that leave a rainbow trail: the rainbow cape (back 9064), a four-frame cape whose back-slot
// emitter runs while the avatar moves, trailing against its velocity; and the rainbow shoes (feet
// 11164), two shoes that follow the walk and a trail emitter behind the feet whose particles they
// draw on the avatar's layer, behind it.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class RainbowCapeRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kTrailEffect = 275;

    explicit RainbowCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

class RainbowShoesRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_trailEmitter{-1, 868};
    };

    RainbowShoesRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
