// A harvest sunset (background id 6): a sunset sky picture, a moon on the top-right corner and two
// rows of fields, each closed below by a filled band.
#pragma once

#include "source/backgrounds/Background.h"

#include <memory>

class Background_Harvest : public Background {
public:
    Background_Harvest();
    ~Background_Harvest() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;

    std::unique_ptr<SurfaceAnim> m_sky;
    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_fieldBack;
    std::unique_ptr<SurfaceAnim> m_fieldFront;
};
