// The shadow crown (hat 10330), with an overlay that animates while the avatar punches or jumps, a
// flame above the head and two walking effects at the feet; and the sorcerer tunic (shirt 6892),
// tinted with the seed colour of the block the avatar stands on.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class ShadowCrownRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_lastAnimState = 0;
        // How long the avatar has been in m_lastAnimState.
        int32_t m_stateTimeMs = 0;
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

    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }

    SurfaceAnim* m_pCrownSurface = nullptr;
};

class SorcererTunicRenderObject;

// One avatar's tunic colour and punch sparks.
class SorcererTunicOfMysteryLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;

    // The colour of the block underfoot, or the tunic's own.
    void Update();
    void Render(const SorcererTunicRenderObject& tunic, float x, float y, uint32_t clothes, bool facingLeft) const;
    void UpdateEffects(const SorcererTunicRenderObject& tunic);
    void Stop();

    EmitterHandle m_punchEmitterSlot;
    uint32_t m_colorWord = 0xFFFFFFFF;
    ParticleColor m_color{0.0f, 0.0f, 0.0f};
};

class SorcererTunicRenderObject : public AvatarRenderObjectWithLogics<SorcererTunicOfMysteryLogics> {
public:
    SorcererTunicRenderObject();

    void Update() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
