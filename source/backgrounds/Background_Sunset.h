// A sunset at sea (background id 1): a sunset sky picture, a large red sun in the middle, a sea
// picture over the lower half and red-tinted drifting clouds.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Clouds.h"

#include <memory>

class Background_Sunset : public Background {
public:
    Background_Sunset();
    ~Background_Sunset() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override { m_pCloudLayer->Update(); }

    std::unique_ptr<Background_Clouds> m_pCloudLayer;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::unique_ptr<SurfaceAnim> m_water;
    std::unique_ptr<SurfaceAnim> m_sun;
};
