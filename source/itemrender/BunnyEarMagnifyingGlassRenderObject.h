// The bunny-ear magnifier (hand 10722).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A magnifier whose beam reaches from the hand to the punch target while in use, fading over 500 ms
// after, with a pulsing lens while in use.
class BunnyEarMagnifyingGlassRenderObject : public GenericAvatarRenderObject {
public:
    BunnyEarMagnifyingGlassRenderObject();

    void Init() override;
    void Update() override;
    void RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    void DrawBeam(float x, float y);

    SurfaceAnim* m_lensTexture = nullptr;
    SurfaceAnim* m_beamTexture = nullptr;
    int32_t m_beamFrame = 0;
};
