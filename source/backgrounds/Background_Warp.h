// Space (background ids 15 and 48): a space backdrop with 200 spinning stars in four pale tints;
// for id 15 they stream to the left and new ones enter from the right.
#pragma once

#include "source/backgrounds/Background.h"

#include <memory>
#include <vector>

struct WarpStar {
    // Off screen: waiting beyond the right edge.
    void Init(bool onScreen);

    int32_t cell = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;  // pixels per frame
    float rotation = 0.0f;
    float scale = 1.0f;
    float spin = 0.0f;
    uint32_t color = 0xFFFFFFFF;
};

class Background_Warp : public Background {
public:
    static constexpr size_t kStars = 200;

    explicit Background_Warp(int32_t weatherId);
    ~Background_Warp() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;

    int32_t m_weatherId;
    std::unique_ptr<SurfaceAnim> m_stars;
    std::unique_ptr<SurfaceAnim> m_back;
    std::vector<WarpStar> m_warpStars;
};
