// The staff of smores (hand 11248).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class StaffOfSmoresRenderObject : public GenericAvatarRenderObject {
public:
    // One pair of handles per avatar, so that one avatar's punch does not switch another's
    // emitters.
    struct State : AvROState {
        EmitterHandle m_staffHandle{-1, 897};
        EmitterHandle m_aimHandle{-1, 899};
    };

    StaffOfSmoresRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // Equipping starts from the same state as unequipping, with both emitters off, until
    // UpdateEffects sees a punch.
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    // Reads through `d` without a test, so callers must rule out null first.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
