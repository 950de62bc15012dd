// The roller skates (feet 10492): a pair of skates on the feet layer, the body lifted 4 pixels, a
// trail emitter while the avatar rolls on the ground and glowing wheels while it dances. Other
// skates derive from it with their own wheel glow cells.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class RadicalRollerRidersRenderObject : public GenericAvatarRenderObject {
public:
    // The pool slot of the avatar's trail emitter (-1 none), kept with the avatar.
    struct State : AvROState {
        EmitterHandle m_trailSlot;
    };

    explicit RadicalRollerRidersRenderObject(int32_t itemId);

    void Init() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    bool ActsAsRollerFootwear() override { return true; }
    // The cells of the wheels' glow on m_pWheelSurface.
    virtual std::vector<ItemCell> GetWheelGlowCells() const;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pWheelSurface = nullptr;

private:
    void TakeRecordLook();
};
