// The star aura (back 11352).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// An aura from the item's extra texture behind the avatar: an 18-step cell cycle, a glow that pulses
// for 800 ms after punching starts, a pair of flashes at take-off and a managed emitter of 982.
class AmericanAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_cellIndex = 0;
        uint32_t m_glowStart = 0;
        uint32_t m_flashStart = 0;
        float m_glowAlpha = 0.0f;
        uint8_t m_glowActive = 0;
        uint8_t m_flashActive = 0;
        EmitterHandle m_handle{-1, 982};
        uint8_t m_wasPunching = 0;
        uint8_t m_wasAirborne = 0;
        int32_t m_flashFrame = 0;
        int32_t m_flashRow = 0;
    };

    AmericanAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    void StartFlash(bool on);
    void StartGlow(bool on);
    void DrawFlash(float x, float y, uint32_t color);
};
