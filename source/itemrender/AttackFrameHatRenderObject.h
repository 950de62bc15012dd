// The attack-frame hats (8810, 8372 and 9132).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A hat whose look comes from its record and whose cell follows the avatar: its last cell while
// sleeping, its second list's cell while punching, otherwise its first list's.
class AttackFrameHatRenderObject : public GenericAvatarRenderObject {
public:
    // Without an id: the hat of item 8372.
    AttackFrameHatRenderObject();
    explicit AttackFrameHatRenderObject(int32_t itemId);

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

// The same hat that cycles its cells after the first while the avatar is in the air, and rests on
// its first cell otherwise.
class AttackFrameHatRenderObject2 : public AttackFrameHatRenderObject {
public:
    explicit AttackFrameHatRenderObject2(int32_t itemId);

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};
