// The phoenix armor (shirt 11008), a 33-step shirt animation with flame wings and an ember under the avatar,
// and a rebirth glow, trail and burst after a respawn.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class PhoenixArmorRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle ember{-1, 777};
        EmitterHandle trail{-1, 778};
        EmitterHandle rebirthGlow{-1, 785};
        EmitterHandle rebirthTrail{-1, 778};
        EmitterHandle rebirthBurst{-1, 786};
        int32_t respawnTick = -1000;
        // The burst of the last respawn has yet to start (it starts in the first effects update at
        // or after the respawn, whichever tick that falls in).
        bool rebirthBurstPending = false;
    };

    PhoenixArmorRenderObject();

    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_armorSurface = nullptr;
};
