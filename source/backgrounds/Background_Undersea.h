// Under the sea (background id 14): an underwater backdrop with up to 30 shafts of light that appear
// along the top of the screen, brighten and lengthen, then fade out.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>

struct LightRay {
    void Spawn(const CL_Vec2<float>& zoom);
    void Update(float t);

    int32_t state = 0;  // 0 free, 1 brightening, 2 fading
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 350.0f;
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    float alpha = 0.0f;
    float maxAlpha = 1.0f;
    float speed = 0.0f;
};

class Background_Undersea : public Background {
public:
    Background_Undersea();
    ~Background_Undersea() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;

    std::unique_ptr<SurfaceAnim> m_back;
    std::unique_ptr<SurfaceAnim> m_ray;
    std::array<LightRay, 30> m_rays{};
    float m_spawnTimer = 0.0f;
};
