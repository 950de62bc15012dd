// Base of the item render classes that keep a per-avatar logic object of class T: the avatar's
// logics rebuild asks it for one, with the object's own item id, and owns what it gets.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/GenericAvatarRenderObject.h"

template <typename T>
class AvatarRenderObjectWithLogics : public GenericAvatarRenderObject, public AvatarRenderObjectWithLogicsInterFace {
public:
    AvatarRenderObjectWithLogics() = default;
    AvatarRenderObjectWithLogics(int32_t clothingSlot, int32_t itemId)
        : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }

    AvatarRenderObjectLogics* CreateLogics(AvatarRenderData* owner) override { return new T(owner, m_itemId); }
};

// The same base under the name the animated item classes use.
template <typename T>
using AnimatedAvatarRenderObject = AvatarRenderObjectWithLogics<T>;
