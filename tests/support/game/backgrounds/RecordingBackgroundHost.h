// A host for the world backgrounds' tests: a fixed frame step and ticks that move only when the test
// steps them, a fixed screen and camera, settings and items of the test's choosing, files from one
// folder, and a log of every fill, picture and text the backgrounds draw (passed on to the renderer
// as well when drawing is switched on, for pictures).
#pragma once

#include "source/backgrounds/GameBackgroundHost.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class HXFont;

namespace testsupport {

struct BackgroundDraw {
    enum class Kind : uint8_t { Fill, Blit, Text };
    Kind kind = Kind::Blit;
    std::string file;  // the surface's file name, without the folder; the text for Kind::Text
    BackgroundBlit blit;
    CL_Rect<float> rect;  // Kind::Fill
    uint32_t color = 0;
    int32_t blendMode = -1;
};

class RecordingBackgroundHost final : public GameBackgroundHost {
public:
    // Files resolve into `folder`. Installs itself as the backgrounds' host until destroyed.
    explicit RecordingBackgroundHost(std::string folder);
    ~RecordingBackgroundHost() override;
    RecordingBackgroundHost(const RecordingBackgroundHost&) = delete;
    RecordingBackgroundHost& operator=(const RecordingBackgroundHost&) = delete;

    // One frame: the ticks move by the step.
    void Step() { m_tick += static_cast<uint32_t>(m_stepMs); }
    void ClearDraws() { m_draws.clear(); }
    // The picture draws of one file, in order.
    std::vector<BackgroundDraw> DrawsOf(const std::string& file) const;
    size_t CountDraws(BackgroundDraw::Kind kind) const;

    int32_t GetDeltaTickMs() const override { return m_stepMs; }
    uint32_t GetSystemTick() const override { return m_tick; }
    uint32_t GetGameTick() const override { return m_tick; }
    uint32_t GetActiveTick() const override { return m_tick; }
    CL_Vec2<float> GetScreenSize() const override { return m_screen; }
    float GetSettingFloat(const std::string& name) override { return m_settings[name]; }
    bool HasWorld() const override { return m_worldTiles.x > 0; }
    CL_Vec2<int32_t> GetWorldTiles() const override { return m_worldTiles; }
    int32_t GetCurrentWeather() const override { return 0; }
    int32_t GetServerTimeOfDay() const override { return m_timeOfDay; }
    float GetRainbowHue() const override { return m_rainbowHue; }
    std::optional<uint32_t> GetLocalPlayerSkinColor() const override { return m_localSkinColor; }
    CL_Vec2<float> GetCameraPos() const override { return m_cameraPos; }
    CL_Vec2<float> GetCameraZoom() const override { return m_cameraZoom; }
    CL_Rect<float> GetCameraViewRect() const override;
    CL_Vec2<float> GetCameraScreenSize() const override { return m_screen; }
    CL_Vec2<float> WorldToScreen(const CL_Vec2<float>& world) const override;
    SurfaceAnim* GetParticleSheet() override { return m_particleSheet; }
    void SpawnEffect(int32_t id, const CL_Vec2<float>& pos, float value1, float value2) override;
    bool GetRandomNetId(int32_t* netId) override;
    const ItemInfo* GetItem(int32_t id) const override;
    SurfaceAnim* GetItemSurface(int32_t id, bool icon) override;
    std::string ResolvePath(const std::string& name) override { return m_folder + "/" + name; }
    void FillRect(const CL_Rect<float>& rect, uint32_t color) override;
    void Blit(const BackgroundBlit& blit) override;
    void DrawText(const std::string& text, const CL_Vec2<float>& pos, float scale, uint32_t color) override;
    float GetLineHeight(float scale) override;

    std::string m_folder;
    int32_t m_stepMs = 20;
    uint32_t m_tick = 0;
    CL_Vec2<float> m_screen{1024.0f, 768.0f};
    std::map<std::string, float> m_settings{{"graphic_detail", 1.0f}, {"music_vol", 0.0f}, {"zoomSave", 0.0f}};
    CL_Vec2<int32_t> m_worldTiles{100, 60};
    int32_t m_timeOfDay = 0;
    float m_rainbowHue = 0.0f;
    // None: there is no local player.
    std::optional<uint32_t> m_localSkinColor;
    CL_Vec2<float> m_cameraPos{0.0f, 0.0f};
    CL_Vec2<float> m_cameraZoom{1.0f, 1.0f};
    SurfaceAnim* m_particleSheet = nullptr;
    std::vector<int32_t> m_netIds;
    std::map<int32_t, const ItemInfo*> m_items;
    // Item sheets by item id, the same for the icon and the picture.
    std::map<int32_t, SurfaceAnim*> m_itemSurfaces;
    // The font text is measured with and, while drawing, drawn in; without one a line is 16 pixels
    // high per unit of scale (the game's first font) and text goes to the App's font.
    HXFont* m_pFont = nullptr;
    // Also draw through the renderer.
    bool m_bDraw = false;

    std::vector<BackgroundDraw> m_draws;
    struct Effect {
        int32_t id;
        CL_Vec2<float> pos;
        float value1;
        float value2;
    };
    std::vector<Effect> m_effects;
};

}  // namespace testsupport
