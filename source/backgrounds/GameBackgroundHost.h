// The backgrounds' host in the running game: the live App's clocks, settings, screen and font, the
// current world renderer with its camera, world and particles, the item database and the item
// sheets, and immediate drawing through the engine's surfaces.
#pragma once

#include "source/backgrounds/BackgroundHost.h"

class GameBackgroundHost : public IBackgroundHost {
public:
    int32_t GetDeltaTickMs() const override;
    uint32_t GetSystemTick() const override;
    uint32_t GetGameTick() const override;
    uint32_t GetActiveTick() const override;
    CL_Vec2<float> GetScreenSize() const override;
    float GetSettingFloat(const std::string& name) override;
    bool HasWorld() const override;
    CL_Vec2<int32_t> GetWorldTiles() const override;
    int32_t GetCurrentWeather() const override;
    int32_t GetServerTimeOfDay() const override;
    float GetRainbowHue() const override;
    std::optional<uint32_t> GetLocalPlayerSkinColor() const override;
    // Where the world's ad boards run: this platform and a server that knows them.
    bool AdsAvailable() const override;
    const Tile* GetAdSettingsTile() const override;
    CL_Vec2<float> GetCameraPos() const override;
    CL_Vec2<float> GetCameraZoom() const override;
    CL_Rect<float> GetCameraViewRect() const override;
    CL_Vec2<float> GetCameraScreenSize() const override;
    CL_Vec2<float> WorldToScreen(const CL_Vec2<float>& world) const override;
    SurfaceAnim* GetParticleSheet() override;
    void SpawnEffect(int32_t id, const CL_Vec2<float>& pos, float value1, float value2) override;
    bool GetRandomNetId(int32_t* netId) override;
    const ItemInfo* GetItem(int32_t id) const override;
    SurfaceAnim* GetItemSurface(int32_t id, bool icon) override;
    std::string ResolvePath(const std::string& name) override;
    void FillRect(const CL_Rect<float>& rect, uint32_t color) override;
    void Blit(const BackgroundBlit& blit) override;
    void DrawText(const std::string& text, const CL_Vec2<float>& pos, float scale, uint32_t color) override;
    float GetLineHeight(float scale) override;
};
