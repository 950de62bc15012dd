// Three chest items drawn in the chest layer with cells of their own: the possessing scarf (11318),
// whose spirit moves with the avatar, trails while it moves and bursts on double jumps; the pharaoh's
// pendant (11324), glowing while the avatar punches; and the summer glider (11048), whose cells
// follow the vertical movement, with a pulsing glow at rest and bursts as the avatar takes off.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <span>

class AvatarRenderData;

class PossessingScarfRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_trailHandle{-1, 983};
        EmitterHandle m_burstHandle{-1, 984};
    };

    PossessingScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pSpiritSurface = nullptr;
    SurfaceAnim* m_pScarfSurface = nullptr;
    // The set of the avatar being served, chosen by its movement before each draw.
    std::span<const CL_Vec2<int32_t>> m_frontFrames;
    std::span<const CL_Vec2<int32_t>> m_backFrames;

private:
    void ChooseScarfFrames(const AvatarRenderData& d);
};

class PharaohsPendantRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        float m_glow = 0.0f;
    };

    PharaohsPendantRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

struct SummerGlinderRenderData : AvROState {
    int32_t m_lastColor = 0;
    // A take-off burst is still to come for this jump, and for its double jump.
    bool m_armed = true;
    bool m_doubleArmed = true;
    // The glow's current key and when it began (-1: not yet).
    int32_t m_glowTick = -1;
    int32_t m_glowIndex = 0;
};

class SummerGliderRenderObject : public GenericAvatarRenderObject {
public:
    SummerGliderRenderObject();

    void Init() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<SummerGlinderRenderData> GetState(AvatarRenderData* d) const;
    // The rest glow's brightness 0..1 for the avatar's State, moving its keys on.
    static float GlowLevel(SummerGlinderRenderData& state);

    CL_Vec2<float> m_baseCell{31.0f, 3.0f};
    CL_Vec2<float> m_restBackCell{28.0f, 3.0f};
    CL_Vec2<float> m_riseBackCell{29.0f, 3.0f};
    CL_Vec2<float> m_fallBackCell{30.0f, 3.0f};
    CL_Vec2<float> m_backGlowCell{28.0f, 5.0f};
    CL_Vec2<float> m_restFrontCell{28.0f, 4.0f};
    CL_Vec2<float> m_riseFrontCell{29.0f, 4.0f};
    CL_Vec2<float> m_fallFrontCell{30.0f, 4.0f};
    CL_Vec2<float> m_frontGlowCell{28.0f, 6.0f};

private:
    void LiftBurst(AvatarRenderData& d);
};
