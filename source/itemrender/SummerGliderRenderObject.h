// The summer glider (chest 11048), drawn in the chest layer with cells that follow the vertical movement, a
// pulsing glow at rest and bursts as the avatar takes off.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class AvatarRenderData;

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
