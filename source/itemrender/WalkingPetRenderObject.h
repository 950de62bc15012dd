// The walking pets (hand items 7142 and 8360, chest item 8374): the pet the avatar's pet record
// holds, drawn from its own sheet by how it moves, with a trail of dust at its feet while it walks
// on the ground; the twin hat (7390) brings a second pet along.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class PetRenderData;

class WalkingPetRenderObject : public GenericAvatarRenderObject {
public:
    explicit WalkingPetRenderObject(int32_t itemId);

    // The avatar's pet record holds this item.
    bool HasPet() override;
    // The dust stays where the pet is, not on the avatar.
    bool UsesEffectPosition() override { return true; }
    void RenderPet() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The pet's column by its motion: a walk on the ground, rising and falling in the air, the
    // action cell while it acts, the first cell in the movement kinds that stand still.
    static int32_t ChooseWalkingPetColumn(const PetRenderData& pet);

private:
    void DrawWalkingPet(PetRenderData& pet, CL_Vec2<float> at) const;
};
