// The confetti jump pack (back 10534), the covered capes (back 8576, 8578, 8580, 8582) and the
// crystal crown (hat 11116).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/RestGlow.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// While the item's jump boost lifts the avatar, confetti flies from two pool emitters, one 8 pixels
// behind the avatar (615) and one at its centre (616), held by handles in the avatar's State.
class ConfettiJumpPackRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kRearEffect = 615;
    static constexpr int32_t kCentreEffect = 616;

    struct State : AvROState {
        // The rear and the centre emitter.
        std::array<EmitterHandle, 2> m_slots{};
    };

    ConfettiJumpPackRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetEmitterSlots(AvatarRenderData* d) const;
};

// A cape that walks through four cells, shows a rising or a falling cell in the air and, once the
// avatar has stood still for its cover delay (2000 ms), wraps it: its second frame list plays once
// and holds its last cell, with one wing flap sound per rest. While gliding it runs effect 257.
// Each cape owns two rows of the record's extra sheet (rows r and r + 1, r = 0, 2, 4, 6).
class CoveredCapeRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kGlideEffect = 257;

    explicit CoveredCapeRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The served avatar has rested for the cover delay and the cape has cover cells.
    bool IsCovering() const;

    // Walk cycle (0-3), rising (4), falling or level (5), front part (6), back part while covering (7).
    std::array<ItemCell, 8> m_capeCells;
};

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
