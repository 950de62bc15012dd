// The night skies of background ids 2, 16, 17 and 47: a backdrop over a sky fill, a field of
// turning stars, a moon (fixed at the top left, or crossing the sky by the server's time of day
// with trails that chase it), comets for id 47, and three rows of dark hills.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/SkyStar.h"

#include <array>
#include <memory>
#include <vector>

class Background_Night : public Background {
public:
    struct Comet {
        void Init();
        void Update();

        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float angle = 0.0f;
        float scale = 1.0f;
        uint32_t color = 0xFFFFFFFF;
        float bottomLimit = 0.0f;
    };

    explicit Background_Night(int32_t weatherId);
    ~Background_Night() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;

    void DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos);
    void DrawMoonAndTrails(float graphicDetail);

    int32_t m_weatherId;
    float m_timeOfDay = 0.0f;
    float m_moonAngle = 0.0f;
    CL_Vec2<float> m_moonPos{0.0f, 0.0f};
    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_stars;
    std::unique_ptr<SurfaceAnim> m_comet;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
    std::unique_ptr<SurfaceAnim> m_backdrop;
    std::vector<SkyStar> m_sky;
    std::vector<Comet> m_comets;

private:
    bool HasMovingMoon() const { return m_weatherId == 16 || m_weatherId == 17; }
    void DrawFixedMoon();
};
