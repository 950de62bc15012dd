// The device shirt 10048. The registry's stand-in for its class draws as a custom-animated item whose
// own animation never shows; what it adds is the sparks it shoots while its wearer punches with the
// shirt's punch (effect 167), each aimed at the punch target.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"

#include <cstdint>

class TSEDRenderObject : public CustomAnimatedRenderObject {
public:
    TSEDRenderObject() : CustomAnimatedRenderObject(kSlotFromItemRecord, 10048) {}

    // For the served avatar punching with effect 167 while the shirt's animation shows: every
    // `interval` seconds of frames a spark (effect 466) from the avatar's local point (x, y).
    void SpawnTsedPunchSparks(float x, float y, float interval);

protected:
    TSEDRenderObject(int32_t clothingSlot, int32_t itemId) : CustomAnimatedRenderObject(clothingSlot, itemId) {}
};
