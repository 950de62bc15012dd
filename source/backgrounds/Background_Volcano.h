// Volcanic mountains (background id 39): four mountain rows under a sky image, a band of clouds
// across the top and 256 glowing embers in front of the world, and 128 smoke puffs rising from the
// crater of the nearest row, which they follow as the camera moves.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

#include <vector>

class Background_Volcano : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;
    void Render(const CL_Vec2<float>& cameraPos, float detail) override;

    void AddSmokePuffs(float s);

    CL_Vec2<float> m_craterPos{0.0f, 0.0f};
    std::vector<RenderObject> m_smokePuffs;
};
