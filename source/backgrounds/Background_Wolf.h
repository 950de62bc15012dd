// A night of wolves (background id 22): cyan stars fixed to the screen, a moon, black hill
// silhouettes and up to three glowing wolves that rise into the sky, hang there and sink away.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/SkyStar.h"

#include <array>
#include <memory>
#include <vector>

class Background_Wolf : public Background {
public:
    struct SkyWolf {
        void Respawn();

        float x = 0.0f;  // on a 1024 x 1024 virtual screen
        float y = 0.0f;
        float alpha = 0.0f;
        float scale = 1.0f;
        float delay = 0.0f;
        bool flip = false;
        uint8_t state = 0;  // 0 waiting, 1 rising, 2 sinking
    };

    Background_Wolf();
    ~Background_Wolf() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;

    std::vector<SkyWolf> m_wolves;
    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_stars;
    std::unique_ptr<SurfaceAnim> m_wolf;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::vector<SkyStar> m_skyStars;
};
