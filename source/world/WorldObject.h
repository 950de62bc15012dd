// An item lying loose in a world (dropped by a player or spawned by the server): where it lies,
// which item and how many, its server flags and id, and the two moments the renderer fades it by.
#pragma once

#include "engine/core/CL_Rect.h"

#include <cstdint>

class FieldMover;

// The bytes of one stored object.
inline constexpr int kWorldObjectRecordSize = 16;

class WorldObject {
public:
    WorldObject() = default;
    virtual ~WorldObject() = default;

    // One 16-byte record: u16 item id, f32 x, f32 y, u8 count, u8 flags, u32 object id. After a
    // read, an item id not in the item database becomes item 2.
    void Serialize(FieldMover& f);
    // The 16 x 16 square the object covers.
    CL_Rect<float> GetRect() const { return {x, y, x + 16.0f, y + 16.0f}; }
    // Moves the object and plays its appear animation again.
    void SetPosition(float newX, float newY);
    // The factor by which the renderer scales the object's drawing.
    float GetFadeFactor();

    float x = 0.0f;
    float y = 0.0f;
    uint16_t itemID = 0;
    uint8_t count = 0;
    uint8_t flags = 0;
    uint32_t objectID = 0;
    uint32_t dropTime = 0;
    uint32_t pickupTime = 0;
};
