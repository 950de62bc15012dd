// The fall wings (back 11238), the ferrymen's oar (hand 11326) and the floatie crown (hat 9736).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <span>

class SurfaceAnim;

// Two mirrored wings whose cells follow four phases per avatar (idle, walking, airborne, punching),
// and a punch emitter (915) aimed at the punched tile while the avatar's punch effect is 230.
class FallWingsRenderObject : public GenericAvatarRenderObject {
public:
    enum Phase : int32_t { kIdle = 0, kWalking = 1, kAirborne = 2, kPunching = 3 };

    struct State : AvROState {
        int32_t m_frameIndex = 0;
        int32_t m_phase = kIdle;
        // The share of a frame accumulated.
        float m_frameTimer = 0.0f;
        uint32_t m_framePeriodMS = 100;
        EmitterHandle m_punchEmitter{-1, 915};
    };

    FallWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The cells of `phase` (a phase above 3 gives the idle cells).
    static std::span<const ItemCell> GetPhaseFrames(int32_t phase);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// An oar under the hand item whose glow fades in and out on a five-second curve while the avatar
// punches with punch effect 111; it poses the arms and feet and runs three emitters (970, 971 while
// moving, 972 after five seconds standing still).
class FerrymenRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_mainEmitter{-1, 970};
        EmitterHandle m_moveEmitter{-1, 971};
        EmitterHandle m_idleEmitter{-1, 972};
        float m_idleSeconds = 0.0f;
    };

    FerrymenRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    void DrawOar(float x, float y, uint32_t color, bool facingLeft);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_oarTexture = nullptr;
};

// A crown cell that changes while punching and, three seconds after the avatar comes to rest,
// cycles an idle sequence. The cell and the rest clock are the record's m_floatieCrownValue2, Value3
// and Value1.
class FloatieCrownRenderObject : public GenericAvatarRenderObject {
public:
    FloatieCrownRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnLogicsRebuilt() override;

    void UpdateIdleCycle(bool idle);
};
