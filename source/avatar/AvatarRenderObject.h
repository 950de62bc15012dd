// Base of every item's visual behaviour on an avatar: one shared instance per item id, owned by the
// render-object registry; an avatar's render state keeps plain pointers to the objects of its worn
// items and stores itself in `m_pAvatarRenderData` before each call. Every operation has a
// do-nothing or fixed-answer default, so an item class overrides only what it needs.
//
// This is the part of the interface that the avatar's render state calls; the renderer's layer hooks
// join it with the avatar renderer.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class Tile;

class AvatarRenderObject {
public:
    AvatarRenderObject() = default;
    AvatarRenderObject(int32_t clothingSlot, int32_t itemId) : m_clothingSlot(clothingSlot), m_itemId(itemId) {}
    virtual ~AvatarRenderObject() = default;
    AvatarRenderObject(const AvatarRenderObject&) = delete;
    AvatarRenderObject& operator=(const AvatarRenderObject&) = delete;

    virtual bool OnEquipNewItem(AvatarRenderData* d)
    {
        m_pAvatarRenderData = d;
        return false;
    }
    // Adds this object's offset to the served avatar's render offset.
    virtual void ApplyOffset();
    // The served avatar died at (x, y) / came back.
    virtual void OnKilled(AvatarRenderData* d, float x, float y)
    {
        (void)x;
        (void)y;
        m_pAvatarRenderData = d;
    }
    virtual void OnRespawned(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual void OnUnequip(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual void OnEquipped(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual void FrameHook(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    // A punch of effect `effect` at `tile` (target the tile's centre, `rect` the avatar's box) that the
    // built-in punch effects do not cover; an object that draws it sets `handled`, which silences the
    // plain punch sound.
    virtual void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, const CL_Rect<float>& rect,
                         uint32_t effect, bool& handled)
    {
        (void)tile;
        (void)target;
        (void)rect;
        (void)effect;
        (void)handled;
        m_pAvatarRenderData = d;
    }
    // The offset for the served avatar, (0, 0) when none is served.
    virtual CL_Vec2<float> GetOffset();
    virtual CL_Vec2<float> GetOffset(AvatarRenderData* d)
    {
        (void)d;
        return {};
    }
    virtual bool HasPet() { return false; }
    virtual bool WantsFrameHook() { return false; }
    virtual void OnLogicsRebuilt() {}

    // Footwear queries: an item answering true joins the built-in item list of that name.
    virtual bool ActsAsRiddenFootwear() { return false; }
    virtual bool ActsAsFootwearGroupD() { return false; }
    virtual bool ActsAsFootwearGroupB() { return false; }
    virtual bool ActsAsLegExtendingFootwear() { return false; }
    virtual bool ActsAsLegExtendingItem() { return false; }
    virtual bool ShakesWhenIdle() { return false; }

    AvatarRenderData* m_pAvatarRenderData = nullptr;
    int32_t m_clothingSlot = 0;
    int32_t m_itemId = 0;
    // The flags this item contributes to the avatar's combined word (AvatarRenderData::m_wornObjectFlags).
    uint32_t m_wornObjectFlags = 0;
};
