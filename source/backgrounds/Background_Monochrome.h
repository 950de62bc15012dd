// A grey day (background id 43): a grey sky, a sun, three rows of untinted grey hills and a cloud
// layer whose clouds are drawn in bands of their depth between the hill rows.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Clouds.h"

#include <array>
#include <memory>

class Background_Monochrome : public Background {
public:
    Background_Monochrome();
    ~Background_Monochrome() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;
    void DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos);

    std::unique_ptr<Background_Clouds> m_pCloudLayer;
    std::unique_ptr<SurfaceAnim> m_sun;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
};
