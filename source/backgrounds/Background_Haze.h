// A haze of a tint colour (background ids 24 to 28 and 31): a dark fill of the tint and up to 20
// soft bands drifting, fading in and out and changing shade within the tint, about half of them in
// front of the world. The sunset-sky flag adds a sunset picture and a skyline between the back
// bands; the warm-tint flag keeps green and blue at or below red.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>
#include <vector>

class Background_Haze;

struct HazePuff {
    void Spawn(Background_Haze* owner, bool randomAlpha);
    void Update(float t);
    void Draw() const;

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float life = 0.0f;
    float scale = 1.0f;
    bool mirrored = false;
    bool front = false;
    bool active = false;
    Background_Haze* owner = nullptr;
};

class Background_Haze : public Background {
public:
    static constexpr size_t kPuffs = 20;

    Background_Haze();
    ~Background_Haze() override;

    void SetColor(int32_t red, int32_t green, int32_t blue);

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;

    // Before the first SetColor the tint is white.
    std::array<float, 3> m_tint{1.0f, 1.0f, 1.0f};
    std::unique_ptr<SurfaceAnim> m_haze;
    uint32_t m_activeCount = 1;
    bool m_bWarmTint = false;
    bool m_bSunsetSky = false;
    std::unique_ptr<SurfaceAnim> m_skyline;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::vector<HazePuff> m_puffs;

private:
    void DrawSkylineRow(const CL_Vec2<float>& cameraPos);
};
