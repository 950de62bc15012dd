// The crystal crown (hat 11116).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/RestGlow.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>

// A crown whose cell one column right glows over it on the rest glow's 5 s cycle (not while
// punching, when the crown shows its punch column). Seven handles per avatar: a trail and a walk
// effect while walking, an idle one while standing, one always at the crown and three landing
// bursts for the first frame on the ground after a jump.
class CrystalCrownRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_trailHandle{-1, 848};
        EmitterHandle m_idleHandle{-1, 851};
        EmitterHandle m_walkHandle{-1, 852};
        EmitterHandle m_crownHandle{-1, 853};
        std::array<EmitterHandle, 3> m_landHandles{{{-1, 854}, {-1, 855}, {-1, 856}}};
        RestGlow m_glow;
        // Where the glow was last drawn in an ordinary drawing; the crown's emitters follow its height.
        CL_Vec2<float> m_crownPos;
        // The avatar's anchor in this frame's effect update (its seat's while seated).
        CL_Vec2<float> m_anchor;
    };

    CrystalCrownRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
