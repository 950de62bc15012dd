// The turtle blimp (hand 10998).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>
#include <memory>

class PetRenderData;
class SurfaceAnim;

class TurtleBlimpRenderObject : public GenericAvatarRenderObject {
public:
    // Seconds into the avatar's 2.5 s light cycle.
    struct State : AvROState {
        float m_lightTimer = 0.0f;
    };

    TurtleBlimpRenderObject();

    void Init() override;
    void Update() override;
    bool HasPet() override { return true; }
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // The lights' opacity (0..1) at the avatar's point of the cycle.
    float LightValue(AvatarRenderData* d) const;

    KeyframeCurve m_lightCurve;
    SurfaceAnim* m_pFxSurface9 = nullptr;

private:
    void DrawBlimp(AvatarRenderData& d, PetRenderData& pet, CL_Vec2<float> at);
};
