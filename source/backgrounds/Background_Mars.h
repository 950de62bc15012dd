// A red night (background id 7): a stretched backdrop, 200 turning pink stars, two moons and three
// rows of black hills.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/SkyStar.h"

#include <array>
#include <memory>
#include <vector>

class Background_Mars : public Background {
public:
    Background_Mars();
    ~Background_Mars() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;
    void DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos);

    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_stars;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
    std::unique_ptr<SurfaceAnim> m_backdrop;
    std::vector<SkyStar> m_sky;
};
