// What the world backgrounds ask of the game around them: the clocks, the screen, the camera and
// world of the renderer that owns them, the App's settings, the particle sheet and effects, items,
// files, and the drawing primitives. The game's host (GameBackgroundHost) reaches the live App and
// world renderer; a test installs its own with fixed clocks and a draw log.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <optional>
#include <string>

class ItemInfo;
class SurfaceAnim;
class Tile;

// One textured draw: a frame of a sheet, or with `whole` the whole picture of a plain surface,
// scaled about its alignment point, turned about that point plus the pivot offset.
struct BackgroundBlit {
    SurfaceAnim* surface = nullptr;
    bool whole = false;
    int32_t frameX = 0;
    int32_t frameY = 0;
    CL_Vec2<float> pos;
    CL_Vec2<float> scale{1.0f, 1.0f};
    uint32_t alignment = 0;
    uint32_t color = 0xFFFFFFFF;
    float rotation = 0.0f;
    CL_Vec2<float> pivotOffset;
    bool flipX = false;
    bool flipY = false;
    int32_t edgeInset = 0;
};

class IBackgroundHost {
public:
    virtual ~IBackgroundHost() = default;

    // The smoothed frame time in milliseconds, and the system, game and active ticks.
    virtual int32_t GetDeltaTickMs() const = 0;
    virtual uint32_t GetSystemTick() const = 0;
    virtual uint32_t GetGameTick() const = 0;
    virtual uint32_t GetActiveTick() const = 0;

    virtual CL_Vec2<float> GetScreenSize() const = 0;
    // The float value of an App variable; a missing one is created as the float 0.
    virtual float GetSettingFloat(const std::string& name) = 0;

    // The world of the current world renderer: its size in tiles ((0, 0) without one), its stored
    // current weather, and the server's time of day in seconds.
    virtual bool HasWorld() const = 0;
    virtual CL_Vec2<int32_t> GetWorldTiles() const = 0;
    virtual int32_t GetCurrentWeather() const = 0;
    virtual int32_t GetServerTimeOfDay() const = 0;
    // The hue the world renderer cycles rainbow tiles through, in degrees (0 without a renderer).
    virtual float GetRainbowHue() const = 0;
    // The local player's skin colour; none without a local player.
    virtual std::optional<uint32_t> GetLocalPlayerSkinColor() const = 0;
    // The ad placements of the default scenery exist only where the ad kit runs.
    virtual bool AdsAvailable() const = 0;
    // The ad-settings tile of the current world renderer's world; null without a renderer, a world
    // or such a tile.
    virtual const Tile* GetAdSettingsTile() const = 0;

    // The world camera.
    virtual CL_Vec2<float> GetCameraPos() const = 0;
    virtual CL_Vec2<float> GetCameraZoom() const = 0;
    virtual CL_Rect<float> GetCameraViewRect() const = 0;
    virtual CL_Vec2<float> GetCameraScreenSize() const = 0;
    virtual CL_Vec2<float> WorldToScreen(const CL_Vec2<float>& world) const = 0;

    // The world's particle sheet (null without one), its effects, and the net id of a randomly
    // chosen networked object (false when there is none).
    virtual SurfaceAnim* GetParticleSheet() = 0;
    virtual void SpawnEffect(int32_t id, const CL_Vec2<float>& pos, float value1, float value2) = 0;
    virtual bool GetRandomNetId(int32_t* netId) = 0;

    virtual const ItemInfo* GetItem(int32_t id) const = 0;
    // An item's picture sheet (icon sheet when `icon`), null when it has none.
    virtual SurfaceAnim* GetItemSurface(int32_t id, bool icon) = 0;

    // The path a file of the game folder loads from.
    virtual std::string ResolvePath(const std::string& name) = 0;

    virtual void FillRect(const CL_Rect<float>& rect, uint32_t color) = 0;
    virtual void Blit(const BackgroundBlit& blit) = 0;
    // Text in the App's first font, through the global batcher.
    virtual void DrawText(const std::string& text, const CL_Vec2<float>& pos, float scale, uint32_t color) = 0;
    virtual float GetLineHeight(float scale) = 0;
};

// The host the backgrounds use: the one installed, else the game's.
IBackgroundHost& GetBackgroundHost();
// Null goes back to the game's host.
void SetBackgroundHost(IBackgroundHost* host);
