// Draws one pet from its state: the frame its movement kind and its owner's motion at the oldest
// trail point ask for, through the avatar renderer's frame drawing. The avatar renderer holds one for
// every avatar's pet; each side of a pet battle may make its own. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class PetRenderData;
class SurfaceAnim;

class PetRenderer {
public:
    // Loads the two sheets of the two-part pets.
    PetRenderer();
    virtual ~PetRenderer() = default;
    PetRenderer(const PetRenderer&) = delete;
    PetRenderer& operator=(const PetRenderer&) = delete;

    // The pet at `pos` (the drawing point, normally the pet's own position), `scale` times its own
    // size; a shadow pass draws it in translucent black. Nothing for an owner trapped in a tile, for
    // no pet or for a pet without a recorded trail point.
    void Render(PetRenderData* pet, AvatarRenderData* owner, const CL_Vec2<float>* pos, bool shadow, float scale);

    SurfaceAnim* m_pBackSurface = nullptr;
    SurfaceAnim* m_pPartsSurface = nullptr;

private:
    // The sheet's frame column for the pet's kind; may move `pos` and the pet's facing and rotation.
    int32_t ChooseColumn(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float>& pos, bool& hidden);
    void DrawComposite(PetRenderData* pet, SurfaceAnim* sheet, CL_Vec2<float> pos, int32_t k, float s, uint32_t c,
                       bool shadow);
    // Type 9, drawn from the renderer's own two sheets.
    void DrawTwoPart(PetRenderData* pet, CL_Vec2<float> pos, int32_t k, int32_t parts, float s, uint32_t c);
    void DrawOwnerAsPet(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float> pos);
    void DrawLeash(PetRenderData* pet, AvatarRenderData* owner, CL_Vec2<float> pos, float s);
};

// The pet at `pos`, and when the owner wears hat 7390 a second copy that trails a point ahead of it.
void DrawPetWithAttachments(PetRenderer* renderer, PetRenderData* pet, AvatarRenderData* owner,
                            const CL_Vec2<float>* pos, bool shadow, float scale);
// One of the composite creature items (ids from 3952) drawn as an item sprite in the caller's drawing
// coordinates; `pos` is moved left by twice the drawing size, as its callers expect.
void DrawPetleoItem(int32_t item, float scale, CL_Vec2<float>* pos, uint32_t color);
