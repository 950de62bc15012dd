// The base of the snow scenes (Snow, NightSnow and the two winter-creature scenes): the three snowy
// hill rows, the snow field that follows the camera zoom, and their shared start.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/SnowField.h"

#include <array>
#include <memory>

class SnowScene : public Background {
public:
    ~SnowScene() override;

    // A new zoom scatters the flakes over the view two frames later.
    void SetZoom(const CL_Vec2<float>& zoom) override;

    SnowField m_snow;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;

protected:
    SnowScene();
    // No pending scatter, the world rectangle when `place`, the camera's zoom, and 250 flakes over
    // the camera view.
    void StartSnow(bool place);
    void DrawHills(const CL_Vec2<float>& cameraPos, uint32_t tint);
};
