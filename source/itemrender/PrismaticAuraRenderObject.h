// The prismatic auras (back 5020 and 9210): an aura around the whole avatar, half behind it and half
// in front, animated by the system clock (so it runs on while the game is paused), with one effect
// in the avatar's back-slot emitter. The first adds a pulsing core behind; the second two
// cross-fading glows and a sway, out of step between avatars by their animation phase.
#pragma once

#include "avatar/AvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class PrismaticAuraRenderObject : public AvatarRenderObject {
public:
    PrismaticAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    // Loads the sheet again while it has not loaded.
    void Reload();
    // The aura's centre: the transform's point, over the seat or bed tile while sitting or asleep.
    CL_Vec2<float> Anchor() const;
};

class PrismaticAuraRenderObject2 : public AvatarRenderObject {
public:
    PrismaticAuraRenderObject2();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    SurfaceAnim* m_pGlowSurface = nullptr;

private:
    void DrawAuraRow(const AvatarRenderData& d, int32_t row, CL_Vec2<float> at, CL_Vec2<float> size);
};
