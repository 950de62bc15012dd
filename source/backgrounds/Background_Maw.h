// One large texture slowly turning in the middle of the screen (background id 9), a wind loop, and
// particle effects spawned over the world: twenty small ones a second and one big one after every
// five small ones.
#pragma once

#include "source/backgrounds/Background.h"

#include <memory>

class Background_Maw : public Background {
public:
    Background_Maw();
    ~Background_Maw() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;

    int32_t m_spawnCount = 0;
    float m_twirlAngle = 0.0f;
    float m_spawnTimer = 0.0f;
    std::unique_ptr<SurfaceAnim> m_backdrop;
};
