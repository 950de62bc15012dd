// The happy winter creature (background id 13): a light-blue sky, three hill rows, 250 snowflakes
// without wind, a cloud band in front of the world, and the creature bouncing and waving while it
// sends out a particle effect, tagged with a random networked object, every half second.
#pragma once

#include "source/backgrounds/BramchParts.h"
#include "source/backgrounds/SnowScene.h"

#include <array>
#include <memory>

class Background_BramchHappy : public SnowScene {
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
        float m_headOffset = 0.0f;
        float m_emitTimer = 0.0f;
    };

    Background_BramchHappy();
    ~Background_BramchHappy() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool place) override;
    void Update() override;

    std::unique_ptr<SurfaceAnim> m_clouds;
    std::unique_ptr<Creature> m_pCreature;
    float m_cloudScroll = 0.0f;
};
