// The executioner axe (hand 9606): the axe in three poses (carried, swung in the air, raised or swung
// while punching), then the front arm and sleeve over it with the hand turned to the axe; walking
// about it trails the hand emitter (344) behind the avatar and a second emitter (345) in the record's
// m_executionerAxeId slot.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ParticleEmitter;

class ExecutionerAxeRenderObject : public GenericAvatarRenderObject {
public:
    ExecutionerAxeRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    // The axe in the pose of animation state `state`, turned by `angle`.
    void DrawAxe(float x, float y, float angle, uint32_t tint, bool facingLeft, int32_t state);
    // The axe raised high while punching at a steep angle.
    void DrawRaisedAxe(float x, float y, float angle, uint32_t tint, bool facingLeft);
    // The second trail at `point` while it runs, else started there; null without one.
    ParticleEmitter* UpdateTrailEmitter(CL_Vec2<float> point, float direction);
};
