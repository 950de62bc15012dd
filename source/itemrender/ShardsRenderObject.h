// The shards (extra item 9236): a rainbow crystal above the head and two rainbow shards circling the
// avatar on opposite sides, behind it while the orbit value falls and in front while it rises, all
// shedding sparkles of their colours.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ShardsRenderObject : public GenericAvatarRenderObject {
public:
    ShardsRenderObject();

    // The orbit step (one turn per 3 s of game time), then the anchor.
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    float m_orbit = 0.0f;
    float m_prevOrbit = 0.01f;

private:
    void LoadSheet();
    void DrawShards(bool front);
};
