// The item render classes that the registry builds for its fixed entries, as stand-ins: each has
// the name, the base and the constructors of its class and draws as its base does, so that every
// worn item draws something and the registry's table keeps its final shape. The classes replace
// these one by one as their drawing is built. Included only by the registry's table.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/DefaultVehicleRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/TSEDRenderObject.h"
// The real classes some stand-ins derive from.
#include "itemrender/RoboticAuraRenderObject.h"

#include <cstdint>
#include <string>

// A class whose default constructor fixes its item id (and, for the items drawn in a combination,
// the clothing slot).
#define ITEM_RENDER_STUB_FIXED(Name, Base, fixedSlot, fixedItemId)                                       \
    class Name : public Base {                                                                          \
    public:                                                                                             \
        Name() : Base(fixedSlot, fixedItemId) {}                                                        \
                                                                                                        \
    protected:                                                                                          \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// A class built with the item id of its entry (or with a clothing slot and the id).
#define ITEM_RENDER_STUB_BY_ID(Name, Base)                                                                \
    class Name : public Base {                                                                          \
    public:                                                                                             \
        explicit Name(int32_t itemId) : Base(kSlotFromItemRecord, itemId) {}                            \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// A base of item classes with no entry of its own.
#define ITEM_RENDER_STUB_BASE(Name, Base)                                                                 \
    class Name : public Base {                                                                          \
    protected:                                                                                          \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// An overlay item: a texture file name (empty: the item's own sheet) and the item id.
#define ITEM_RENDER_STUB_OVERLAY(Name)                                                                    \
    class Name : public DefaultOverlayRenderObject {                                                    \
    public:                                                                                             \
        Name(const std::string& textureFile, int32_t itemId) : DefaultOverlayRenderObject(textureFile, itemId) {} \
    };

// The per-avatar logic objects of the classes with logics.

// `punchEffectId`: the punch effect whose punches play the hat's animation.
// `secondTextureFile`: a second sheet of the game folder that the mech draws from.
ITEM_RENDER_STUB_BY_ID(WalkingPetRenderObject, GenericAvatarRenderObject)

#undef ITEM_RENDER_STUB_FIXED
#undef ITEM_RENDER_STUB_BY_ID
#undef ITEM_RENDER_STUB_BASE
#undef ITEM_RENDER_STUB_OVERLAY
