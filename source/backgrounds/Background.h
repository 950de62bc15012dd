// The base of every world background: a plain light-blue sky with a white fade-in over the first
// second, the screen size, world rectangle and zoom that the derived backgrounds read, and an
// ambient loop that is silenced while the application is in the background.
#pragma once

#include "engine/audio/LoopingSound.h"
#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "source/backgrounds/BackgroundHost.h"
#include "source/world/IWorldBackground.h"

#include <boost/signals2/trackable.hpp>

#include <cstdint>
#include <memory>
#include <string>

class SurfaceAnim;
class VariantList;
class World;

class Background : public IWorldBackground, public boost::signals2::trackable {
public:
    static constexpr uint32_t kSkyColor = 0xF2D760FF;  // (96, 215, 242)

    Background();
    ~Background() override;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    void SetScreenSize(const CL_Vec2<float>& size) override { m_screenSize = size; }
    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool) override {}
    void Update() override {}
    void RenderForeground(const CL_Vec2<float>&, float) override {}
    void SetZoom(const CL_Vec2<float>& zoom) override;
    void SetMusicVolume(float factor) override;

    // The world asked again for the id this background shows: the ids that read settings from world
    // tiles read them again (see BackgroundFactory).
    void OnSelectedAgain() override;

    void OnEnterBackground(VariantList*);
    void OnEnterForeground(VariantList*);

    bool m_bTrackZoom = false;
    float m_fadeAlpha = 1.0f;
    CL_Vec2<float> m_screenSize{0.0f, 0.0f};
    CL_Rect<float> m_worldRect{0.0f, 0.0f, 0.0f, 0.0f};
    CL_Vec2<float> m_zoom{1.0f, 1.0f};
    LoopingSound m_sound;
    float m_soundVolume = 0.25f;
    // The background id and world it was made for, kept for OnSelectedAgain.
    int32_t m_selectionId = 0;
    World* m_pSelectionWorld = nullptr;

    // (0, 0, screen width, screen height) of the host's screen.
    static CL_Rect<float> ScreenRect();
    // (0, 0, tile columns x 32, tile rows x 32) of the current world.
    void SetWorldRectFromMap();

protected:
    static IBackgroundHost& Host() { return GetBackgroundHost(); }
    // The frame time in seconds.
    static float FrameSeconds() { return static_cast<float>(Host().GetDeltaTickMs()) / 1000.0f; }
    // While the fade alpha gives a visible alpha: white over the screen, then the alpha falls by the
    // frame time.
    void DrawFadeOverlay();
    // The loop of `path` (resolved), started at once at the volume of SetMusicVolume(1).
    void StartLoop(LoopingSound& sound, const std::string& path);
    // Sets the blend mode before loading; a file that does not load leaves the surface empty.
    static std::unique_ptr<SurfaceAnim> LoadSurface(const std::string& path, int32_t blendMode, bool smoothing = false,
                                                    int32_t framesX = 1, int32_t framesY = 1);
    // The zoom rule of the scenes that live in world space: a zoom.x that differs from the stored
    // zoom is stored in both components and the caller re-scatters; true when it changed.
    bool TakeZoomChange(const CL_Vec2<float>& zoom);
    static void Fill(uint32_t color) { Host().FillRect(ScreenRect(), color); }
    // The whole picture of a plain surface.
    static void BlitWhole(SurfaceAnim* surface, const CL_Vec2<float>& pos, const CL_Vec2<float>& scale,
                          uint32_t alignment, uint32_t color = 0xFFFFFFFF, float rotation = 0.0f);
    // One frame of a sheet.
    static void BlitFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, const CL_Vec2<float>& pos,
                          const CL_Vec2<float>& scale, uint32_t alignment, uint32_t color = 0xFFFFFFFF,
                          float rotation = 0.0f, bool flipX = false);
};
