// The device shirt 10048: a device drawn on the chest while the shirt's own animation shows, and the
// sparks it shoots while its wearer punches with the shirt's punch (effect 167), each aimed at the
// punch target. The avatar's punch code fires the sparks, so the class lives with the avatar code.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"

#include <cstdint>

class TSEDRenderObject : public CustomAnimatedRenderObject {
public:
    TSEDRenderObject() : CustomAnimatedRenderObject(kSlotFromItemRecord, 10048) {}

    void Init() override;
    // The device shows unless the avatar sits, sleeps on a listed bed, is in plain form or in the
    // hand-item transformation (mode bit 0x40000).
    bool IsCustomAnimationVisible() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;

    // For the served avatar punching with effect 167 while the shirt's animation shows: every
    // `interval` seconds of frames a spark (effect 466) from the avatar's local point (x, y).
    void SpawnTsedPunchSparks(float x, float y, float interval);

protected:
    TSEDRenderObject(int32_t clothingSlot, int32_t itemId) : CustomAnimatedRenderObject(clothingSlot, itemId) {}
};
