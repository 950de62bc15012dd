// An autumn sunset (background id 35): a sunset picture, the sun, three tinted hill rows, eight red
// clouds drifting right, and in front of the world thirty-two falling leaves that swing and tilt,
// spread out from the screen centre while the camera is zoomed in.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

#include <array>

class Background_Autumn : public Background_Customizable {
public:
    static constexpr size_t kLeaves = 32;

    void Reset(bool refresh) override;
    void Update() override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail) override;

    std::array<float, kLeaves> m_leafTimers{};
    std::array<float, kLeaves> m_leafAngles{};
    // left, right, bottom, top, width, height
    std::array<float, 6> m_leafArea{};
    float m_unit = 1.0f;
    float m_leafZoom = 1.0f;
};
