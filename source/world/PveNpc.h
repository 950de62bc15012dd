// One player-against-monster NPC: the same record is the template a spawner tile's extra keeps and
// the live creature of the PvE NPC manager. It patrols, follows waypoints or chases the server's
// target, collides with tiles and the other NPCs, falls, is knocked back, shoots or attacks by
// touch, and is drawn with frame lists chosen by its item.
#pragma once

#include "world/PveChaseSearch.h"
#include "world/PveNpcParams.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/Matrix4.h"

#include <array>
#include <cstdint>
#include <vector>

class PveNpcManager;
class World;

class PveNpc {
public:
    // A cell of the item's sheet: column, row.
    using Cell = CL_Vec2<int32_t>;
    enum FrameList { kCalmFrames, kMode2Frames, kAggressiveFrames, kAttackFrames, kEffectFrames, kFrameListCount };

    PveNpc() = default;
    virtual ~PveNpc() = default;
    PveNpc(const PveNpc&) = default;
    PveNpc& operator=(const PveNpc&) = default;

    // The block in use: 1 while in room, alive and aggressive in mode 2; 2 while in room, alive and
    // aggressive otherwise; else 0.
    const PveNpcParams& GetActiveParams() const;
    PveNpcParams& GetActiveParams();

    // Once per frame: moves, then attacks (both only in room and alive).
    void Update();
    void Draw();
    // A hit from the server: flashes the NPC and pushes it away from `point`.
    void KnockBack(float strength, CL_Vec2<float> point);
    // The 32 x 32 box around the position.
    CL_Rect<float> GetBox() const;
    // Brightness 5b + 1 with saturation 1 - b.
    static Matrix4 GetHitFlashMatrix(float b);
    // Fills the frame lists from the item id (first draw).
    void BuildFrameLists();

    std::array<PveNpcParams, 3> params{};
    uint8_t m_alive = 0;
    uint8_t m_aggressive = 0;
    uint8_t m_mode2 = 0;
    uint8_t m_attacking = 0;
    int32_t m_attackFrame = 0;
    uint32_t m_attackFrameTime = 0;
    uint8_t m_effectOn = 0;
    int32_t m_effectFrame = 0;
    uint32_t m_effectFrameTime = 0;
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_target;
    float m_speed = 0.0f;
    World* m_world = nullptr;
    int32_t m_npcID = 0;
    int32_t m_targetNetID = -1;
    int32_t m_itemID = 0;
    uint32_t m_lastUpdate = 0;
    uint32_t m_lastAttack = 0;
    uint32_t m_now = 0;
    PveNpcManager* m_manager = nullptr;
    CL_Rect<float> m_rect;
    uint8_t m_facingLeft = 0;
    uint8_t m_falling = 0;
    float m_fallTime = 0.0f;
    uint8_t m_movingDown = 0;
    uint8_t m_canMove = 1;
    uint32_t m_hitFlashUntil = 0;
    float m_knockStrength = 0.0f;
    CL_Vec2<float> m_knockDir;
    uint8_t m_inRoom = 0;
    std::array<std::vector<Cell>, kFrameListCount> m_frameLists;

private:
    void Move(float dt);
    void MoveAlong(CL_Vec2<float> direction, float dt);
    void MoveToward(CL_Vec2<float> point, float dt);
    void ChaseAlongPath(float dt);
    void CollideTerrain();
    void AvoidOthers(bool* blockedLeft, bool* blockedRight, bool* blockedUp, bool* blockedDown,
                     const PveNpc** blocker, bool hasCentre, float centreY);
    void UpdateAttack(float dt);
    void Shoot();
    void TouchAttack();
    void StepAttackAnimation();
    void DrawAttackEffect();

    bool m_updatedOnce = false;
    bool m_attackedOnce = false;
    PveChaseSearch m_chaseSearch;
};
