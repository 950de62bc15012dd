// The renderer of the current world, as far as the game session drives it: its camera, its update
// with the view size and scale, and its draw at an offset. The world rendering builds the rest.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/world/WorldCamera.h"

class WorldRenderer {
public:
    WorldCamera* GetCamera() { return &m_camera; }
    void Update(const CL_Vec2<float>& viewSize, const CL_Vec2<float>& scale)
    {
        m_lastViewSize = viewSize;
        m_lastScale = scale;
    }
    void Draw(const CL_Vec2<float>& offset) { m_lastDrawOffset = offset; }

    CL_Vec2<float> m_lastViewSize{0.0f, 0.0f};
    CL_Vec2<float> m_lastScale{0.0f, 0.0f};
    CL_Vec2<float> m_lastDrawOffset{0.0f, 0.0f};

private:
    WorldCamera m_camera;
};
