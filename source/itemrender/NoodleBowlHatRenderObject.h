// The noodle bowl hat (11132).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class NoodleBowlHatRenderObject : public GenericAvatarRenderObject {
public:
    // Each wearer's steam emitter and the tick it has stood still since (0 while moving).
    struct State : AvROState {
        // Kept between calls because the same handle starts, moves and stops the emitter.
        EmitterHandle m_steamEmitter{-1, 845};
        uint32_t m_stillSinceTick = 0;
    };

    NoodleBowlHatRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // Putting the hat on also stops the emitter, so steam starts only from UpdateEffects.
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    // Loaded by Init; while null, RenderHat draws the bowl without steam.
    SurfaceAnim* m_pSteamSurface = nullptr;
};
