// The boss of a PvE world: a large creature at the world's right-hand side, three body parts and
// fourteen tentacles that swing and fire. The server switches it between guarding (tentacles out,
// body closed, not hittable) and exposed (tentacles folded, body open, hittable); the client draws
// it, lets the tentacles fire, tests the local player's attacks against its hit box and reports
// hits. Part of the PvE NPC manager.
#pragma once

#include "world/PveBossTentacle.h"
#include "world/PveNpc.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class PveNpcManager;
class SurfaceAnim;
class World;

inline constexpr int32_t kPveBossID = 9999;

class PveBoss {
public:
    PveBoss() = default;
    virtual ~PveBoss() = default;
    PveBoss(const PveBoss&) = delete;
    PveBoss& operator=(const PveBoss&) = delete;

    // With `value` 0 the boss is set up at the map's right-hand side; any other value leaves it
    // doing nothing.
    void Setup(int32_t value, PveNpcManager* manager, World* world);
    void Toggle();
    void UpdateAura();
    void DrawBody();
    void DrawTentacles();
    // Attacks by reach class; each reports the first hit box that passes, only while exposed.
    bool HitTestMelee(CL_Vec2<float> playerCentre, CL_Vec2<float> touched);
    bool HitTestRanged(CL_Vec2<float> playerCentre, CL_Vec2<float> touched);
    bool HitTestReach(CL_Vec2<float> playerCentre);

    bool IsSetUp() const { return m_setupValue == 0; }
    bool IsExposed() const { return m_state == 1; }
    PveNpcManager* GetManager() const { return m_manager; }
    // The body's opening angle now.
    float GetOpening(uint32_t now) const;

    PveNpc m_npc;
    int32_t m_setupValue = -1;
    int32_t m_state = 0;
    uint32_t m_closeUntil = 0;
    uint32_t m_openStartMarker = 0;
    std::vector<CL_Rect<float>> m_hitBoxes;
    World* m_world = nullptr;
    PveNpcManager* m_manager = nullptr;
    int32_t m_bossID = kPveBossID;
    CL_Vec2<float> m_pos;
    std::vector<PveBossTentacle> m_tentacles;

private:
    void LoadParts();
    void Report(uint8_t reachClass, CL_Vec2<float> hitPos, CL_Vec2<float> playerCentre);
};
