// A haunted night (background id 8): a dark sky, a large moon, a house on a hill, two rows of fields,
// three bands of tinted clouds, and swarms of bats that now and then burst out of the house and
// flap up and off the top of the screen.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>
#include <vector>

struct SpookyBat {
    // Flying bats move per frame, not per second, as they always have.
    void Update(float t);
    void Launch(float x0, float y0, float direction, float startDelay);

    float x = 0.0f;
    float y = 0.0f;
    float delay = -1.0f;  // -1 inactive, above 0 waiting, 0 flying
    float vx = 0.0f;
    float vy = 0.0f;
    float phase = 0.0f;
    float rotation = 0.0f;
    float scale = 1.0f;
    float heading = 0.0f;
};

class Background_Spooky : public Background {
public:
    static constexpr size_t kBats = 50;

    Background_Spooky();
    ~Background_Spooky() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;
    void SpawnSwarm(const CL_Vec2<float>& cameraPos);

    std::array<std::unique_ptr<SurfaceAnim>, 3> m_clouds;
    std::array<float, 3> m_cloudScrolls{};
    float m_swarmTimer = 0.0f;
    std::unique_ptr<SurfaceAnim> m_house;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_fieldBack;
    std::unique_ptr<SurfaceAnim> m_fieldFront;
    std::vector<SpookyBat> m_bats;

private:
    void DrawCloudBand(size_t band, const CL_Vec2<float>& cameraPos);
};
