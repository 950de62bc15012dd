// The primordial jade spear (11120).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class AvatarRenderData;

class PrimordialJadeSpearRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Milliseconds the beam still fades for after a thrust.
        float m_weaponTimer = 0.0f;
    };

    PrimordialJadeSpearRenderObject();

    void Init() override;
    void Update() override;
    void RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pFlashSurface = nullptr;
    SurfaceAnim* m_pBeamSurface = nullptr;
    // Which of the two beam cells shows, switched every 100 ms by whichever avatar thrusts.
    int32_t m_beamPhase = 0;

private:
    void DrawSpearThrust(AvatarRenderData& d, CL_Vec2<float> pivot);
};
