// The hover ghost (chest item 7192): a ghost pet that floats beside its owner while the pet record
// holds it, fading out as it comes near the avatar, while the same ghost fades in on the avatar's
// body; the twin hat (7390) brings a second ghost along.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

class AvatarRenderData;
class PetRenderData;
class SurfaceAnim;

class HoverGhostPetRenderObject : public GenericAvatarRenderObject {
public:
    HoverGhostPetRenderObject();

    void Init() override;
    void RenderPet() override;
    void RenderFront(float x, float y, uint32_t tint) override;
    // The avatar's pet record holds this ghost as a hovering pet.
    bool HasPet() override;

    // 0 while the pet is within 28 pixels of the avatar, 1 from 37 pixels on (and without an avatar).
    static float GetGhostFade(const AvatarRenderData* d);

    // The ghost sheet of the item record's second texture; null until Init finds it.
    SurfaceAnim* m_pPetSurface = nullptr;

private:
    void DrawGhostPet(PetRenderData& pet, CL_Vec2<float> at, float fade) const;
};
