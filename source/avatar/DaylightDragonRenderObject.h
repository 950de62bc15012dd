// The small dragon that flies beside an avatar wearing neck item 10246. The registry's stand-in for
// its class draws as a generic item; what it tells the punch and tile-hit effects is the dragon's own:
// the values of the breath and hit effects of the dragon look the avatar shows (`m_dragonMode`: 0
// sunny, 1 sunset, 2 night).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class DaylightDragonRenderObject : public GenericAvatarRenderObject {
public:
    DaylightDragonRenderObject() : GenericAvatarRenderObject(kSlotFromItemRecord, 10246) {}

    // The two values of the tile-hit effect (532) and of the punch breath (533) of the served avatar's
    // dragon; (0, 0) without an avatar or with no dragon of its look.
    CL_Vec2<int32_t> GetEffectParams() const;
    CL_Vec2<int32_t> GetPunchEffectParams() const;

protected:
    DaylightDragonRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}
};
