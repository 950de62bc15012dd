// Base of every item's visual behaviour on an avatar: one shared instance per item id, owned by the
// render-object registry; an avatar's render state keeps plain pointers to the objects of its worn
// items. Because one object serves every avatar that wears its item, every caller stores the avatar
// it serves in `m_pAvatarRenderData` (and for drawing the renderer in `m_pAvatarRenderer` and the
// pass scale in `m_scale`) before each call. Every operation has a do-nothing or fixed-answer
// default, so an item class overrides only what it needs.
#pragma once

#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>

class AvatarRenderData;
class AvatarRenderer;
class ItemInfo;
class SurfaceAnim;
class ParticleEmitter;
class Tile;

// A clothing slot argument that asks the constructor to take the slot from the item's record.
inline constexpr int32_t kSlotFromItemRecord = -1;

// Bits of `m_wornObjectFlags` that the renderer tests.
inline constexpr uint32_t kWornFlagNoLegShift = 0x1;
inline constexpr uint32_t kWornFlagNoLegs = 0x2;
inline constexpr uint32_t kWornFlagNoHead = 0x8;
inline constexpr uint32_t kWornFlagReplacesAvatar = 0x80;
inline constexpr uint32_t kWornFlagWornBody = 0x100;
inline constexpr uint32_t kWornFlagNoShadow = 0x200;

class AvatarRenderObject {
public:
    AvatarRenderObject() = default;
    // `clothingSlot` kSlotFromItemRecord takes the slot from the item's record (0 without one).
    AvatarRenderObject(int32_t clothingSlot, int32_t itemId);
    virtual ~AvatarRenderObject() = default;
    AvatarRenderObject(const AvatarRenderObject&) = delete;
    AvatarRenderObject& operator=(const AvatarRenderObject&) = delete;

    virtual void Init() {}
    // Once a frame for every worn object, before its under-avatar layer.
    virtual void Update() {}

    // Layer hooks; (x, y) is the layer's draw position in world pixels, `facingLeft` the avatar's.
    virtual void RenderSeatedPose(float x, float y, uint32_t alpha, int32_t seatItem);
    virtual void RenderPet() {}
    virtual void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft);
    virtual void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft);
    virtual void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                                    bool facingLeft);
    virtual void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes,
                            bool facingLeft, bool copy);
    virtual void RenderFeetExtra(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes,
                                 bool facingLeft);
    virtual void RenderPants(float x, float y, int32_t item, uint32_t clothes, uint32_t tint, bool facingLeft,
                             int32_t mode);
    virtual void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft);
    virtual void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                             bool firstPass);
    virtual void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft);
    virtual void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft);
    virtual void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft);
    virtual void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                                bool facingLeft, uint32_t tint);
    virtual CL_Vec2<float> GetRenderOffset(AvatarRenderData& d);
    virtual void RenderUnderAvatar(float x, float y, uint32_t tint);
    virtual void RenderBehind(float x, float y, uint32_t tint);
    virtual void RenderFront(float x, float y, uint32_t tint);

    // Lifecycle and animation hooks.
    virtual bool OnEquipNewItem(AvatarRenderData* d)
    {
        m_pAvatarRenderData = d;
        return false;
    }
    // Adds this object's offset to the served avatar's render offset.
    virtual void ApplyOffset();
    virtual void OnDyingFrame(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    // The served avatar died at (x, y) / came back.
    virtual void OnKilled(AvatarRenderData* d, float x, float y)
    {
        (void)x;
        (void)y;
        m_pAvatarRenderData = d;
    }
    virtual void OnRespawned(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    // The served avatar punched `tile` (target: its centre; rect: the avatar's box at the start of
    // the punch); setting `handled` silences the default punch sound.
    virtual void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect,
                         uint32_t punchEffect, bool& handled);
    // The clothing effects of one frame, with the avatar's 0.3 s, 0.1 s, 2 s and 0.05 s timers.
    virtual void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
    {
        (void)tick300;
        (void)tick100;
        (void)tick2000;
        (void)tick50;
        m_pAvatarRenderData = d;
    }
    // The in-air arm targets and turn step, adjusted by the item.
    virtual void AdjustAirborneArms(AvatarRenderData* d, float& backTarget, float& turnStep, float& frontTarget)
    {
        (void)backTarget;
        (void)turnStep;
        (void)frontTarget;
        m_pAvatarRenderData = d;
    }
    virtual void OnUnequip(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual void OnEquipped(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual void FrameHook(AvatarRenderData* d) { m_pAvatarRenderData = d; }
    virtual bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem)
    {
        (void)punchEffect;
        (void)hatItem;
        m_pAvatarRenderData = d;
        return false;
    }
    virtual void OnAnimState1(AvatarRenderData* d) { (void)d; }
    // The offset for the served avatar, (0, 0) when none is served.
    virtual CL_Vec2<float> GetOffset();
    virtual CL_Vec2<float> GetOffset(AvatarRenderData* d)
    {
        (void)d;
        return {};
    }
    virtual CL_Vec2<float> GetPetOffset(AvatarRenderData* d)
    {
        (void)d;
        return {};
    }
    virtual bool ShouldDrawHandItem() { return true; }
    // True: the object drew clothing slot `slot` itself and the built-in drawing is skipped.
    virtual bool ReplacesDefaultLayer(int32_t slot)
    {
        (void)slot;
        return true;
    }
    virtual bool HasPet() { return false; }
    virtual bool UsesEffectPosition() { return false; }
    virtual bool RenderFrontAlways() { return false; }
    virtual bool WantsFrameHook() { return false; }
    virtual CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d)
    {
        (void)d;
        return {};
    }
    // Where item sprites hang on avatar `d`: its position, or while it sits on a tile the seat's
    // anchor.
    virtual CL_Vec2<float> GetAnchorPosition(AvatarRenderData* d);
    virtual void OnLogicsRebuilt() {}
    virtual bool WantsTileHit() { return false; }
    virtual void OnTileHit(Tile* tile, AvatarRenderData* d)
    {
        (void)tile;
        (void)d;
    }
    virtual bool ConsumesTileHit() { return false; }
    virtual bool WantsTileBreak() { return false; }
    virtual void OnTileBreak(Tile* tile, AvatarRenderData* d)
    {
        (void)tile;
        (void)d;
    }
    virtual bool ConsumesTileBreak() { return false; }

    // Footwear queries: an item answering true joins the built-in item list of that name.
    virtual bool ActsAsFootwearGroupA() { return false; }
    virtual bool ActsAsRiddenFootwear() { return false; }
    virtual bool ActsAsFootwearGroupD() { return false; }
    virtual bool ActsAsFootwearGroupB() { return false; }
    virtual bool ActsAsFootwearGroupF() { return false; }
    virtual bool ActsAsFootwearGroupE() { return false; }
    virtual bool ActsAsFootwearGroupC() { return false; }
    virtual bool ActsAsRollerFootwear() { return false; }
    virtual bool ActsAsLegExtendingFootwear() { return false; }
    virtual bool ActsAsLegExtendingItem() { return false; }
    virtual bool ShakesWhenIdle() { return false; }
    virtual bool ShowsPants() { return true; }
    virtual bool AllowsGroupAEffects() { return true; }

    // The particle emitter of this item's clothing slot in the served avatar; without one (or with a
    // slot outside the avatar's nine) an error line and a dummy emitter that no avatar uses.
    ParticleEmitter& GetParticles();
    // That emitter is running this item's own effect type.
    bool IsOwnEmitterRunning();
    // Whom a pool emitter this object starts for avatar `d` belongs to: the avatar stops it when the
    // item is no longer worn, and when it leaves the world.
    EmitterOwner EmitterOwnerFor(const AvatarRenderData& d) const;
    // The anchor of the served avatar on the seat tile under it, moved by the seat item.
    CL_Vec2<float> GetSeatedAnchor() const;

    uint8_t m_handLayerAlways = 0;
    uint8_t m_backArmLayerAlways = 0;
    AvatarRenderer* m_pAvatarRenderer = nullptr;
    AvatarRenderData* m_pAvatarRenderData = nullptr;
    int32_t m_clothingSlot = 0;
    int32_t m_itemId = 0;
    const ItemInfo* m_pItemInfo = nullptr;
    std::array<float, 9> m_transform{};
    SurfaceAnim* m_pSurface = nullptr;
    CL_Vec2<float> m_scale;
    uint32_t m_fixedColor = 0xFFFFFFFF;
    uint8_t m_fixedColorIsTint = 0;
    // The flags this item contributes to the avatar's combined word (AvatarRenderData::m_wornObjectFlags).
    uint32_t m_wornObjectFlags = 0;
    CL_Vec2<float> m_effectPos;
    int32_t m_effectType = 0;
};

// The default of AvatarRenderObject::GetAnchorPosition: `d`'s position, or while it is seated and
// its owner has a tile under it, the tile-anchored seat point.
CL_Vec2<float> DefaultAnchorPosition(const AvatarRenderData& d);
// The 2-D affine transform of a sprite at `position`, scaled, turned by `angleDegrees`.
std::array<float, 9> BuildSpriteTransform(CL_Vec2<float> position, CL_Vec2<float> scale, float angleDegrees);
// The turn a transform of BuildSpriteTransform carries, in degrees (the opposite sign of the build
// angle, as the element layout gives it).
float GetTransformRotationDegrees(const std::array<float, 9>& transform);
