// Base of the item render classes that keep a per-avatar logics object of class T. The render
// object is shared by every avatar wearing the item; what must live per avatar and react to the
// avatar's clothes changing lives in T, which the avatar's logics rebuild creates (CreateLogics,
// then OnLogicsCreated with m_pAvatarRenderData already pointing at the new owner) when the item
// comes to be worn and deletes when it is taken off. T derives from AvatarRenderObjectLogics and is
// built from (owner record, item id). An operation finds the logics of the avatar it serves with
// GetLogics and does nothing without one.
#pragma once

#include "avatar/AvatarRenderData.h"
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

    // The logics of the avatar in m_pAvatarRenderData; null without an avatar, without logics for
    // this item or with logics of another class.
    T* GetLogics() const
    {
        return m_pAvatarRenderData ? dynamic_cast<T*>(m_pAvatarRenderData->FindLogics(m_itemId)) : nullptr;
    }
};

// The same base under the name the animated item classes use.
template <typename T>
using AnimatedAvatarRenderObject = AvatarRenderObjectWithLogics<T>;
