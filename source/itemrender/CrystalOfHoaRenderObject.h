// The crystal of Hoa (hat 11244).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// A hat that leaves its effect (896) on each new solid tile the avatar walks onto, at the middle of
// the tile's top.
class CrystalOfHoaRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_stepHandle{-1, 896};
        // The tile the effect was last placed on, by its place in the map ((-1, -1): none yet).
        CL_Vec2<int32_t> m_lastTile{-1, -1};
    };

    CrystalOfHoaRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
