// The floating book (chest 8954).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>

// A book floating in front of the avatar with its pages turning (the record's frames) and a trail
// (269) on the chest emitter.
class FloatingHBookRenderObject : public GenericAvatarRenderObject {
public:
    FloatingHBookRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float, float, int32_t, uint32_t, bool, bool, bool) override {}
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    // Where the book floats for a layer drawn at (x, y).
    CL_Vec2<float> GetBookPosition(float x, float y) const;
};
