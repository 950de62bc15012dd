// The planetary sovereign (hat 10496): the animated hat, an orb turning above the head (bigger and
// faster, with a pulsing halo, while the avatar punches), a moon circling the avatar that passes
// behind and in front of it, twinkles around the orb and trails while walking. Everything that moves
// on is the avatar's own: the orb's turn and the halo's size, the timers, the moon's depth and the
// trail bag, so two wearers turn at their own pace however often they are drawn.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class AvatarRenderData;

class PlanetarySovereignRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // No emitter of its kind starts before these ticks.
        uint32_t m_planetTrailTick = 0;
        uint32_t m_planetSparkTick = 0;
        uint32_t m_planetTwinkleTick = 0;
        // The trail variants not yet taken, and the last one taken (-1: none yet).
        std::vector<int32_t> m_planetBag;
        int32_t m_planetLastPick = -1;
        // The moon's size share, 0.5..1.0; below 0.75 it is behind the avatar.
        float m_moonDepth = 1.0f;
        // Degrees, never wrapped, and the halo's size; both advance at most once per tick.
        float m_orbAngle = 0.0f;
        float m_pulseScale = 0.4f;
        uint32_t m_lastOrbTick = 0;
    };

    PlanetarySovereignRenderObject();

    void Init() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // A trail variant 1..9 from the avatar's bag, never the one taken last.
    static int32_t PickTrailVariant(State& state);

    SurfaceAnim* m_pOrbSurface = nullptr;
    SurfaceAnim* m_pMoonSurface = nullptr;
    std::vector<CL_Vec2<int32_t>> m_idleOrbFrames;
    std::vector<CL_Vec2<int32_t>> m_punchOrbFrames;
    std::vector<CL_Vec2<int32_t>> m_moonFrames;
    int32_t m_trailIntervalMS = 200;
    int32_t m_sparkIntervalMS = 100;
    int32_t m_twinkleIntervalMS = 200;
    float m_moonMinScale = 0.5f;
    float m_pulseMin = 0.4f;
    float m_pulseMax = 1.2f;

private:
    bool IsShown(const AvatarRenderData& d) const;
    // Also turns the orb and swells the halo in the avatar's State on, once per tick.
    void DrawOrb(const AvatarRenderData& d, State& state);
    // Also moves the moon's depth in the avatar's State on.
    void DrawMoon(const AvatarRenderData& d, State& state);
    // Whether the avatar sits on a tile showing the bench the orb and moon sit differently on.
    static bool SitsOnBench(const AvatarRenderData& d);
    void EmitTwinkle(const AvatarRenderData& d, State& state);
    void EmitTrail(const AvatarRenderData& d, State& state);
};
