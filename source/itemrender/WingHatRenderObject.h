// Three items drawn at the head: the wing hat (hat 5322), the walkman (hand 10494, with headphones
// on the hat layer) and the winter swept hair (hair 10440).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;

// Folded, beating or gliding wings by the avatar's ground and air state, and a trail while moving
// (another one on the holiday 9).
class WingHatRenderObject : public GenericAvatarRenderObject {
public:
    WingHatRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

// Held in the hand with headphones on the head (the sheet holds each frame's headphones one cell to
// the right); notes while walking.
class WalkmanRenderObject : public GenericAvatarRenderObject {
public:
    WalkmanRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

// Animated hair from the item's own texture.
class WinterSweptHairRenderObject : public GenericAvatarRenderObject {
public:
    WinterSweptHairRenderObject();

    void Init() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    SurfaceAnim* m_pHairSurface = nullptr;
};
