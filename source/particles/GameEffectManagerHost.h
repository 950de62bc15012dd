// What the game gives its effect manager: avatars' centres from the networked objects, item types
// from the item database, the world camera and the screen. The HUD's gems counter, its icon scale and
// the item icon drawing belong to the HUD, which is not part of the game yet: until it is, an item
// flies to the top right corner at its own scale and no icon is drawn.
#pragma once

#include "source/particles/EffectManagerHost.h"

class GameEffectManagerHost final : public IEffectManagerHost {
public:
    bool GetAvatarCentre(int32_t netId, CL_Vec2<float>& centre) const override;
    bool HasItemTable() const override;
    int32_t GetItemType(int32_t itemId) const override;
    CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const override;
    float GetCameraZoom() const override;
    CL_Vec2<float> GetScreenSize() const override;
    CL_Vec2<float> GetGemsCounterPoint() const override;
    float GetHudIconScale() const override { return 1.0f; }
    void ReleaseGemsHold() override {}
    void DrawItemIcon(int32_t /*itemId*/, CL_Vec2<float> /*screenPos*/, float /*scale*/, uint32_t /*color*/,
                      int32_t /*count*/) override
    {
    }
};

// The one the game logic hands to its effect manager.
IEffectManagerHost& GetGameEffectManagerHost();
