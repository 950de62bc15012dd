// The cloudy horse (feet 7100).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <array>
#include <cstdint>
#include <vector>

// A cloud horse the avatar rides 7 pixels up: its two legs follow the avatar's foot lifts and cycle
// the cells of the avatar's motion (standing, walking, in the air) on the system tick; a trail
// effect (115) as wide as half the avatar runs while it walks or is in the air.
class CloudyHorseRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kTrailEffect = 115;

    CloudyHorseRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    using GenericAvatarRenderObject::GetOffset;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;

    // The back-leg cells of animation state `state` (standing 0, walking 1, in the air 2; any other
    // state gives the standing cells); the front leg uses the row below.
    const std::vector<ItemCell>& GetStateFrames(int32_t state) const;

    float m_trailParamFactor = 0.5f;

private:
    // Built with the object from its base cell (the item's cell, its row doubled).
    std::array<std::vector<ItemCell>, 3> m_stateFrames;
};
