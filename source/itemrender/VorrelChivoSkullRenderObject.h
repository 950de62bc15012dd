// The goat skull (hat 11320).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// The skull through the generic hat layer, a punch animation sheet while punching, a glow overlay
// that fades in and out every five seconds and two trails while moving, one drawn behind the avatar.
class VorrelChivoSkullRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_behindHandle{-1, 966};
        EmitterHandle m_trailHandle{-1, 967};
        // The sheet the generic hat layer draws from for this avatar.
        SurfaceAnim* m_pSurface = nullptr;
        float m_cycleStart = 0.0f;
        float m_glowAlpha = 0.0f;
        float m_cyclePeriod = 5000.0f;
        // 4 while a punch holds the glow cycle, else 0.
        uint8_t m_mode = 0;

        // Advances the glow cycle to the active tick and reads the glow from the curve.
        void Tick();
    };

    VorrelChivoSkullRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    void SelectFrames(State& s);
    void UpdateGlowCycle(State& s);

    SurfaceAnim* m_pBaseSurface = nullptr;
    SurfaceAnim* m_pPunchSurface = nullptr;
};
