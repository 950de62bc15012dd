// The hydra spirit cape (back 9956).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HydraSpiritCapeRenderObject : public CustomAnimatedRenderObject {
public:
    HydraSpiritCapeRenderObject();

    void Init() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    bool IsCustomAnimationVisible() override;

    // Fire from the local point (x, y) every `interval` seconds, in the pair of effects of the head.
    void BreatheFire(float x, float y, float interval);

    SurfaceAnim* m_pSpiritSurface = nullptr;
};
