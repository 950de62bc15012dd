// A painted desert (background id 3): a sky picture over a deep blue fill, a large pulsing sun on the
// top-right corner and two rows of desert hills, each tile carrying a swaying figure.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>

class Background_Desert : public Background {
public:
    Background_Desert();
    ~Background_Desert() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;

    std::unique_ptr<SurfaceAnim> m_sun;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::array<std::unique_ptr<SurfaceAnim>, 2> m_pHills;
    std::unique_ptr<SurfaceAnim> m_figure;
};
