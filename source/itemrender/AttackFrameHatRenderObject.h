// The attack-frame hats (8810, 8372 and 9132), the spirit overlay (9006) and the logics of the
// robotic aura wings.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <array>
#include <cstdint>
#include <string>

class ParticleEmitter;
class RoboticAuraRenderObject;

// A hat whose look comes from its record and whose cell follows the avatar: its last cell while
// sleeping, its second list's cell while punching, otherwise its first list's.
class AttackFrameHatRenderObject : public GenericAvatarRenderObject {
public:
    // Without an id: the hat of item 8372.
    AttackFrameHatRenderObject();
    explicit AttackFrameHatRenderObject(int32_t itemId);

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

// The same hat that cycles its cells after the first while the avatar is in the air, and rests on
// its first cell otherwise.
class AttackFrameHatRenderObject2 : public AttackFrameHatRenderObject {
public:
    explicit AttackFrameHatRenderObject2(int32_t itemId);

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

// An overlay item whose face cell is drawn a second time over the whole avatar, glowing additively.
class ASpiritOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    ASpiritOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;

private:
    void SetUpSheet();
};

// One avatar's robotic aura wings: the current wing cell, a colour cycling through the owner's
// palette, and the owner's back-slot emitter of this avatar. The owner binds what it lends (its
// transform, sheet, scale, this avatar's emitter and itself) before every operation, so a logics
// object that outlives a rebuilt registry never reaches the old object.
class AuroraWingsLogics : public AvatarRenderObjectLogics {
public:
    AuroraWingsLogics(AvatarRenderData* owner, int32_t itemId) : AvatarRenderObjectLogics(owner, itemId) {}

    void Bind(std::array<float, 9>* transform, SurfaceAnim* wingSurface, ParticleEmitter* emitter,
              CL_Vec2<float>* scale, RoboticAuraRenderObject* owner);
    void UpdateTransform();
    void UpdateEmitter();
    void RenderWings(float x, float y, uint32_t color);
    void StopEmitter();
    uint32_t NextWingColor();

    int32_t m_paletteIndex = 0;
    float m_paletteBlend = 0.0f;
    int32_t m_cellX = 1;
    int32_t m_cellY = 1;
    std::array<float, 9>* m_pTransform = nullptr;
    SurfaceAnim* m_pWingSurface = nullptr;
    ParticleEmitter* m_pEmitter = nullptr;
    CL_Vec2<float>* m_pScale = nullptr;
    RoboticAuraRenderObject* m_pOwnerObject = nullptr;
};
