// What the item icon effects need of the game around them: avatars' centres, item types, the
// camera, the screen, the HUD's gems counter and inventory icon scale, and the icon drawing. The
// game logic hands one to its EffectManager; tests give their own.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class IEffectManagerHost {
public:
    virtual ~IEffectManagerHost() = default;

    // The centre of networked avatar `netId` (its position plus half its size); false when absent.
    virtual bool GetAvatarCentre(int32_t netId, CL_Vec2<float>& centre) const = 0;
    // False while there is no item database.
    virtual bool HasItemTable() const = 0;
    // The item's type, or -1 for an unknown item.
    virtual int32_t GetItemType(int32_t itemId) const = 0;
    virtual CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const = 0;
    virtual float GetCameraZoom() const = 0;
    virtual CL_Vec2<float> GetScreenSize() const = 0;
    // The centre of the gems counter's icon, screen pixels.
    virtual CL_Vec2<float> GetGemsCounterPoint() const = 0;
    // The inventory's icon scale.
    virtual float GetHudIconScale() const = 0;
    // The gems display shows the new total (an arriving gem effect ends its hold).
    virtual void ReleaseGemsHold() = 0;
    // An item icon with its count at a screen position (top left), colour word `color`.
    virtual void DrawItemIcon(int32_t itemId, CL_Vec2<float> screenPos, float scale, uint32_t color, int32_t count) = 0;
};
