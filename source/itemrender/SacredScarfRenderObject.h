// The sacred scarf (11302).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// The object keeps nothing per avatar except through State, which GetState looks up on the avatar
// under m_itemId. The surface pointer sits on the object itself and is common to the avatars it
// draws.
class SacredScarfRenderObject : public GenericAvatarRenderObject {
public:
    // How the cloth hangs.
    enum Mode : int32_t { kResting = 0, kLifting = 1, kFlying = 2, kSettling = 3, kAirborne = 4 };

    struct State : AvROState {
        EmitterHandle m_trailEmitter{-1, 940};
        EmitterHandle m_jumpEmitter{-1, 941};
        // Holds a Mode value as a plain integer, so a new state starts out resting with no lift.
        int32_t m_mode = kResting;
        // Index into the resting and flying cells.
        int32_t m_frameIndex = 0;
        // How far the cloth has lifted, 0..1.
        float m_progress = 0.0f;
        // The flying cloth's horizontal stretch, 0.5..3.
        float m_spread = 0.5f;
        bool m_bFacingLeft = false;
    };

    SacredScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The avatar must not be null, since it is dereferenced at once. The state is created on the
    // first request, so a caller need not prepare it.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }

    SurfaceAnim* m_pScarfSurface = nullptr;
};
