// The legendary owl (face item 11142): a face sprite and an owl pet of its own, which follows its
// owner a little behind and above through its own trail and trails sparkles, punch sparks (drawn
// under the avatar) and flight feathers while it is the avatar's pet.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/FollowerTrail.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <memory>
#include <span>

class SurfaceAnim;

class LegendaryOwlRenderObject : public GenericAvatarRenderObject {
public:
    // Each wearer's owl: its four emitters, its follower, and the point the avatar's pet effects
    // start from.
    struct State : AvROState {
        State();

        EmitterHandle m_constantEmitter{-1, 871};
        EmitterHandle m_punchEmitter{-1, 872};
        EmitterHandle m_flightEmitter1{-1, 873};
        EmitterHandle m_flightEmitter2{-1, 874};
        FollowerTrail m_follower;
        CL_Vec2<float> m_petEffectPoint;
    };

    LegendaryOwlRenderObject();

    void Update() override;
    void RenderPet() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    bool HasPet() override { return true; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // Punching, else flying while the owl moves sideways, else idle.
    std::span<const CL_Vec2<int32_t>> SelectOwlFrames(const AvatarRenderData& d, const State& state) const;

    SurfaceAnim* m_pOwlSurface = nullptr;

private:
    bool InNestedDraw() const;
};
