// The possessing scarf (chest 11318), drawn in the chest layer with cells of its own: its spirit moves with
// the avatar, trails while it moves and bursts on double jumps.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <span>

class AvatarRenderData;

class PossessingScarfRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_trailHandle{-1, 983};
        EmitterHandle m_burstHandle{-1, 984};
    };

    PossessingScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pSpiritSurface = nullptr;
    SurfaceAnim* m_pScarfSurface = nullptr;
    // The set of the avatar being served, chosen by its movement before each draw.
    std::span<const CL_Vec2<int32_t>> m_frontFrames;
    std::span<const CL_Vec2<int32_t>> m_backFrames;

private:
    void ChooseScarfFrames(const AvatarRenderData& d);
};
