// The rose rifle (hand 10626): with its special punch (111) the avatar aims at the punched point,
// the rifle recoils and every 250 ms a volley of four beams flies to the target; walking, the rifle
// bobs with the steps.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class RoseRifleRenderObject : public GenericAvatarRenderObject {
public:
    // The four beams of a volley are effects kFirstVolleyEffect and the three after it.
    static constexpr int32_t kFirstVolleyEffect = 636;

    RoseRifleRenderObject();

    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    // The muzzle `a` forward and `b` up from the served avatar's turned arm.
    CL_Vec2<float> MuzzlePoint(const AvatarRenderData& d, float a, float b) const;

private:
    float Recoil() const;
    float Bob() const;
};
