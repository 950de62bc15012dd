// The zombie horse (feet 10236).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A ridden horse in two halves that bob with the avatar's legs, an idle animation after two
// seconds of standing, a mist on the feet slot's emitter and a hoof emitter of its own.
class ZombieHorseRenderObject : public GenericAvatarRenderObject {
public:
    // The rider's clock and hoof emitter.
    struct State : AvROState {
        // 0 standing, 1 moving.
        int32_t m_mode = 0;
        // Milliseconds stood still since the last move.
        int32_t m_idleMs = 0;
        uint32_t m_lastTick = 0;
        EmitterHandle m_hoofSlot;
    };

    ZombieHorseRenderObject();

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetRiderState(AvatarRenderData* d) const;
    // Half 0 (front) or 1 (back) at the feet point, bobbed by `bob` and drawn from `column`.
    void DrawHalf(int32_t half, float x, float y, float lift, float bob, int32_t column, uint32_t color);
    void UpdateMistEmitter(AvatarRenderData& d);
    void UpdateHoofEmitter(AvatarRenderData& d, State& s);

    SurfaceAnim* m_pHorseSurface = nullptr;
};
