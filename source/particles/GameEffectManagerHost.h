// What the game gives its effect manager: avatars' centres from the networked objects, item types
// from the item database, the world camera and the screen, the HUD's gem counter (where gems land,
// and the count it starts when they do), the inventory's icon scale and the item icons.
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
    float GetHudIconScale() const override;
    void ReleaseGemsHold() override;
    void DrawItemIcon(int32_t itemId, CL_Vec2<float> screenPos, float scale, uint32_t color, int32_t count) override;
};

// The one the game logic hands to its effect manager.
IEffectManagerHost& GetGameEffectManagerHost();
