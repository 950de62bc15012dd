// The 250 snowflakes of the snow scenes: scattered over the camera view, moved every frame, scattered
// anew a frame after the camera jumped (more than 62 flakes respawned) or two frames after the zoom
// changed, and drawn from the particle sheet in front of the world.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/backgrounds/Snowflake.h"

#include <vector>

class SnowField {
public:
    static constexpr size_t kFlakes = 250;

    // Appends 250 flakes over the camera view.
    void Scatter();
    void ArmRescatter(float seconds) { m_rescatterTimer = seconds; }
    void ClearRescatter() { m_rescatterTimer = 0.0f; }
    void Update(float wind, float seconds);
    // int(min(1, 2 / camera zoom) x detail x 250) flakes at `flakeScale` x zoom.
    void Draw(const CL_Vec2<float>& cameraPos, const CL_Vec2<float>& zoom, float detail, float flakeScale) const;

    float m_rescatterTimer = 0.0f;
    std::vector<Snowflake> m_flakes;
};
