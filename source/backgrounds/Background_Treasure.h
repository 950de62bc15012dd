// Misty mountains (background id 44): a mountain sky over a sky-blue fill, three rows of mountains
// at three parallax speeds, and clouds and up to 30 drifting bands of mist between the rows.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Clouds.h"

#include <array>
#include <memory>
#include <vector>

class Background_Treasure;

struct MistBand {
    void Spawn(Background_Treasure* owner, bool randomAlpha, int32_t index);
    void Update(float t);
    void Draw() const;

    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 0.0f;
    float minAlpha = 0.0f;
    float maxAlpha = 0.5f;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float life = 0.0f;
    float scale = 1.0f;
    bool mirrored = false;
    bool active = false;
    int32_t index = 0;
    Background_Treasure* owner = nullptr;
};

class Background_Treasure : public Background {
public:
    static constexpr uint32_t kBands = 30;

    Background_Treasure();
    ~Background_Treasure() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;
    void DrawMountainRow(int32_t row, const CL_Vec2<float>& cameraPos);

    std::unique_ptr<SurfaceAnim> m_haze;
    std::array<float, 3> m_tint{1.0f, 1.0f, 1.0f};
    std::unique_ptr<Background_Clouds> m_pCloudLayer;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pMountains;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::vector<MistBand> m_bands;
    uint32_t m_activeCount = 0;

private:
    void DrawBands(uint32_t first, uint32_t end) const;
};
