// The per-avatar logics of the robotic aura wings (6144): the wing cell, the palette colour and the back-slot
// emitter of one avatar.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <array>
#include <cstdint>

class ParticleEmitter;
class RoboticAuraRenderObject;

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
