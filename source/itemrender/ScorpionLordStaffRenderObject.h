// Four late items: the scorpion lord staff (hand 10018), the sombrero (hat 10802), the summoning
// horns (hat 10016) and the radiant doom staff (hand 9410).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <span>

class SurfaceAnim;

// A staff drawn behind the avatar with idle and punch cells, sparkles on the 300 ms tick and dust
// from the back while walking. The frame index is the avatar's m_scorpionLordStaffValue and the
// facing the dust was last started for its m_prevFacingLeft.
class ScorpionLordStaffRenderObject : public GenericAvatarRenderObject {
public:
    ScorpionLordStaffRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // One sparkle (effect 640) at a random point of the avatar, moved by `offset`, rising 60 pixels.
    static void SpawnSparkle(const AvatarRenderData& d, EmitterOwner owner, CL_Vec2<float> offset);

    // The list the last update chose for the avatar it served.
    std::span<const ItemCell> m_currentFrames;
    SurfaceAnim* m_pStaffSurface = nullptr;
};

// A hat of two cell lists from the galaxy glow sheet: one while walking on the ground, the other
// standing or in the air.
class SombreroAssaultRenderObject : public GenericAvatarRenderObject {
public:
    struct SombreroAssaultData : AvROState {
        // 0 idle, 1 walking on the ground, 2 airborne moving.
        int32_t m_mode = 0;
        uint32_t m_lastTick = 0;
        ItemCell m_frame{0, 0};
        int32_t m_frameIndex = -1;
    };

    SombreroAssaultRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    std::shared_ptr<SombreroAssaultData> GetState(AvatarRenderData* d) const;
};

// Horns cycling their cells, a punch animation drawn at the avatar while punching and a glow above
// the head whose colour runs through a three-second cycle.
class SummoningHornsRenderObject : public GenericAvatarRenderObject {
public:
    SummoningHornsRenderObject();

    void Init() override;
    void Update() override;
    void RenderFront(float x, float y, uint32_t tint) override;

    // The avatar's position, or its seat while seated or asleep on a listed bed.
    CL_Vec2<float> GetAnchor() const;
    // The glow's colour of the three-second cycle at `tick`.
    static uint32_t CycleColor(uint32_t tick);

    SurfaceAnim* m_pGlowSurface = nullptr;
    SurfaceAnim* m_pPunchSurface = nullptr;
};

// A staff that floats beside the avatar, swinging toward the hand while punching, falls with the
// avatar when it dies, and runs an emitter from the hand slot while it moves and one at its tip.
// The arm is drawn bare: the staff is not held.
class RadiantDoomStaffRenderObject : public GenericAvatarRenderObject {
public:
    // The floating staff of one avatar.
    struct State : AvROState {
        uint32_t m_staffLastUpdateTick = 0;
        bool m_bUpdated = false;
        CL_Vec2<float> m_staffPos;
        CL_Vec2<float> m_staffTipPos;
        bool m_staffMoving = false;
        float m_staffAngle = 0.0f;
        // The tick of the last death, UINT32_MAX when none or older than 2,000 ms.
        uint32_t m_staffDeathTick = UINT32_MAX;
        CL_Vec2<float> m_staffScale{1.0f, 1.0f};
        EmitterHandle m_staffEmitterSlot;
    };

    RadiantDoomStaffRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
