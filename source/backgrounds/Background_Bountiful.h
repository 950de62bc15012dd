// The default scenery with its own sky colour and hill pictures and no advertising (background id
// 46): a sun, depth-sorted clouds and three hill rows with parallax.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Clouds.h"

#include <array>
#include <memory>

class Background_Bountiful : public Background {
public:
    Background_Bountiful();
    ~Background_Bountiful() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;
    void DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos);

    std::unique_ptr<Background_Clouds> m_pCloudLayer;
    std::unique_ptr<SurfaceAnim> m_sun;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
};
