// Base of the per-avatar logic objects of the item render objects that need one. The avatar's
// render state creates one per worn item through the item's render object (CreateLogics) and owns
// it until the item is taken off or the record ends.
#pragma once

#include <cstdint>

class AvatarRenderData;

class AvatarRenderObjectLogics {
public:
    AvatarRenderObjectLogics(AvatarRenderData* owner, int32_t itemId) : m_pAvatarRenderData(owner), m_itemId(itemId) {}
    virtual ~AvatarRenderObjectLogics() { m_pAvatarRenderData = nullptr; }
    AvatarRenderObjectLogics(const AvatarRenderObjectLogics&) = delete;
    AvatarRenderObjectLogics& operator=(const AvatarRenderObjectLogics&) = delete;

    AvatarRenderData* m_pAvatarRenderData;
    int32_t m_itemId;
};

// Second base of the render objects that make a logic object per avatar.
class AvatarRenderObjectWithLogicsInterFace {
public:
    virtual ~AvatarRenderObjectWithLogicsInterFace() = default;
    // A new logic object for `owner`, which takes ownership.
    virtual AvatarRenderObjectLogics* CreateLogics(AvatarRenderData* owner) = 0;
    virtual void OnLogicsCreated() {}
};
