// The neon party cape (back 11300).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// A glowing cape that floats the avatar a little: its back part is drawn behind the body and its
// front part in front, both cells of the large particle sheet cut in 32-pixel cells, by motion
// (walking, rising, falling, or the idle flutter). Three pool emitters per avatar: sparks while it
// walks and two trails during a double jump.
class NeonPartyCapeRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kMoveEffect = 937;
    static constexpr int32_t kTrailEffect1 = 938;
    static constexpr int32_t kTrailEffect2 = 939;

    struct State : AvROState {
        EmitterHandle m_moveEmitter{-1, kMoveEffect};
        EmitterHandle m_trailEmitter1{-1, kTrailEffect1};
        EmitterHandle m_trailEmitter2{-1, kTrailEffect2};
        int32_t m_capeFrame = 0;
    };

    NeonPartyCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    // One of the two parts at (x, y): the back part (`main`) or the front part.
    void DrawCapeLayer(bool main, CL_Vec2<float> at, int32_t item, uint32_t clothes, bool facingLeft);

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
