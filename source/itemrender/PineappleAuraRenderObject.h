// Three items of the pineapple family: the aura (back item 10892), two emitters bound to the avatar
// whose particles show in the back layer; the orbiting chakrams (hand item 10886), three spinning
// rings on tilted ellipses that pass behind and in front of the avatar; and the pizza paddle (hand
// item 10888), whose pizza advances with each pizza punch and steams while the avatar stands.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class PineappleAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle handleA{-1, 753};
        EmitterHandle handleB{-1, 754};
    };

    PineappleAuraRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class PineappleChakramRenderObject : public GenericAvatarRenderObject {
public:
    // The time the rings have turned since they were put on, counted once per tick.
    struct State : AvROState {
        uint32_t lastTick = 0;
        int32_t elapsedMS = 0;
    };

    PineappleChakramRenderObject();

    void Update() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_chakramSurface = nullptr;

private:
    // The rings on the side of the avatar this pass draws (behind: sine below 0).
    void RenderOrbits(uint32_t tint, bool behind);
};

class PineapplePizzaPaddleRenderObject : public GenericAvatarRenderObject {
public:
    PineapplePizzaPaddleRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
