// A winter scene with a great creature standing in the middle of the world (background id 12): a
// city sky picture, three rows of snowy hills, three rows of clouds (one in front of the world),
// 250 snowflakes blown left by a wind, the creature swinging its arms and stamping, and a wind loop.
#pragma once

#include "source/backgrounds/BramchParts.h"
#include "source/backgrounds/SnowScene.h"

#include <array>
#include <memory>

class Background_Bramch : public SnowScene {
public:
    class Creature {
    public:
        void Animate(float t);
        void Draw() const;

        BramchParts m_parts;
        CL_Vec2<float> m_pos{0.0f, 0.0f};
        float m_armAngle = 0.0f;
        float m_armSpeed = 60.0f;
        std::array<float, 2> m_legOffset{0.0f, -8.0f};
        std::array<float, 2> m_legSpeed{-20.0f, 20.0f};
        float m_headOffset = 0.0f;
        float m_headSpeed = 6.0f;
    };

    Background_Bramch();
    ~Background_Bramch() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool place) override;
    void Update() override;

    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pClouds;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::unique_ptr<Creature> m_pCreature;
    std::array<float, 3> m_cloudScrolls{};

private:
    void DrawCloudRow(int32_t row, const CL_Vec2<float>& cameraPos);
};
