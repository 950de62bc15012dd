// A rainy city (background id 5): a sky gradient, 200 raindrops at different depths between which a
// skyline and three scrolling cloud rows are drawn, and a rain loop.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>
#include <vector>

class Background_City : public Background {
public:
    struct Raindrop {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        float depth = 0.0f;
    };
    static constexpr size_t kDrops = 200;

    Background_City();
    ~Background_City() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;

    void RespawnDrop(Raindrop& drop, bool fromTop) const;
    void DrawSkyline(const CL_Vec2<float>& cameraPos);
    void DrawCloudRow(int32_t row, const CL_Vec2<float>& cameraPos);

    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pCloudRows;
    std::unique_ptr<SurfaceAnim> m_skyline;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::array<float, 3> m_cloudScrolls{};
    std::vector<Raindrop> m_drops;
};
