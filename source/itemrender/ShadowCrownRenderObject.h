// The shadow crown (hat 10330).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class ShadowCrownRenderObject : public GenericAvatarRenderObject {
public:
    // Timing and walking emitters are kept per avatar and item here, while the flame lives in the
    // emitter GetParticles returns.
    struct State : AvROState {
        int32_t m_lastAnimState = 0;
        // How long the avatar has been in m_lastAnimState.
        int32_t m_stateTimeMs = 0;
        // Clock tick of the last counted Update, which keeps one tick from being added twice.
        uint32_t m_lastUpdateTick = 0;
        // The two walking emitters (577, 578).
        EmitterHandle m_walkEmitterA;
        EmitterHandle m_walkEmitterB;
    };

    ShadowCrownRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The render data must not be null, as it is dereferenced at once; callers check it first.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }

    // Sheet of 32 by 32 cells for the punch and jump looks; the normal hat cell comes from
    // m_pSurface.
    SurfaceAnim* m_pCrownSurface = nullptr;
};
