// The paper wasp pet (hand 11284), drawn at the pet position and attacking the punch target with punch effect
// 229.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

class SurfaceAnim;

class PaperWaspPetRenderObject : public GenericAvatarRenderObject {
public:
    PaperWaspPetRenderObject();

    void Init() override;
    void RenderPet() override;
    bool HasPet() override { return true; }

    SurfaceAnim* m_petSurface = nullptr;
};
