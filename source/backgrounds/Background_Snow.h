// A winter landscape (background id 11; NightSnow, id 20, is the same machine at night): a sky
// colour, three rows of hills, 250 snowflakes drifting through world space in front of the world,
// and a band of clouds along the top edge drawn over the flakes.
#pragma once

#include "source/backgrounds/SnowScene.h"

#include <memory>

class Background_Snow : public SnowScene {
public:
    // What tells the two snow scenes apart.
    struct Scene {
        const char* cloudPath;
        uint32_t skyColor;
        uint32_t hillTint;
        float cloudScaleDivisor;  // cloud scale = screen width / this
        float cloudTop;           // top edge in units of the cloud scale
    };

    Background_Snow();
    ~Background_Snow() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;

    std::unique_ptr<SurfaceAnim> m_clouds;
    float m_cloudScroll = 0.0f;

protected:
    explicit Background_Snow(const Scene& scene);

private:
    const Scene& m_scene;
};

class Background_NightSnow : public Background_Snow {
public:
    Background_NightSnow();
};
