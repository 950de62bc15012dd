/*
 * Supplies what backgrounds share: a sky fill under a fading white overlay, zoom tracking, music
 * volume and muting, picture loading and blits. Drawing, screen size, settings and file paths go
 * through Host(), while the app's foreground and background signals drive the muting. The fade
 * advances only when it is drawn, so it depends on the render calls.
 */
#include "source/backgrounds/Background.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundFactory.h"

#include <boost/bind/bind.hpp>

// With no app the background is still usable, but nothing mutes its sound.
Background::Background()
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    // Bound through boost::bind, the trackable base drops both connections with the background.
    app->EnterForegroundSignal.connect(boost::bind(&Background::OnEnterForeground, this, boost::placeholders::_1));
    app->EnterBackgroundSignal.connect(boost::bind(&Background::OnEnterBackground, this, boost::placeholders::_1));
}

Background::~Background() = default;

CL_Rect<float> Background::ScreenRect()
{
    const CL_Vec2<float> size = Host().GetScreenSize();
    return {0.0f, 0.0f, size.x, size.y};
}

// A tile is 32 pixels, so a map of 100 by 60 tiles gives a rectangle of 3200 by 1920.
void Background::SetWorldRectFromMap()
{
    const CL_Vec2<int32_t> tiles = Host().GetWorldTiles();
    m_worldRect = {0.0f, 0.0f, static_cast<float>(tiles.x * 32), static_cast<float>(tiles.y * 32)};
}

// At a detail of 0.1 or less only the sky is drawn, and the fade stands still because
// DrawFadeOverlay also does its countdown.
void Background::Render(const CL_Vec2<float>&, float graphicDetail)
{
    Fill(kSkyColor);
    if (graphicDetail <= 0.1f)
        return;
    DrawFadeOverlay();
}

// The value falls by one per second. Starting at 1.0 it gives alpha 255 and fades out in a second;
// starting at 2.0 it stays fully white for the first second, because the alpha is capped. Once it
// drops below 1/255 the alpha truncates to 0 and the countdown ends.
void Background::DrawFadeOverlay()
{
    const int32_t alpha = TruncateToInt(m_fadeAlpha * 255.0f);
    if (alpha <= 0)
        return;
    // Alpha is the lowest byte of the colour, so it can be added to white with zero alpha. Without
    // the cap, a larger value would carry into the colour bytes.
    Fill(0xFFFFFF00u + static_cast<uint32_t>(alpha > 255 ? 255 : alpha));
    m_fadeAlpha -= FrameSeconds();
}

// The x zoom is used for both axes; the y value is ignored.
void Background::SetZoom(const CL_Vec2<float>& zoom)
{
    if (m_bTrackZoom)
        m_zoom = {zoom.x, zoom.x};
}

// Stores the zoom whether or not m_bTrackZoom is set, and reports true only if it changed. Both
// stored axes are compared with x, since that is what gets stored in each.
bool Background::TakeZoomChange(const CL_Vec2<float>& zoom)
{
    if (zoom.x == m_zoom.x && zoom.x == m_zoom.y)
        return false;
    m_zoom = {zoom.x, zoom.x};
    return true;
}

// The three factors multiply: 0.5 on a sound volume of 0.8 with the setting at 0.5 plays at 0.2.
void Background::SetMusicVolume(float factor)
{
    m_sound.SetVolume(factor * m_soundVolume * Host().GetSettingFloat("music_vol"));
}

void Background::StartLoop(LoopingSound& sound, const std::string& path)
{
    sound.Init("", "", "", Host().ResolvePath(path), false);
    SetMusicVolume(1.0f);
}

void Background::OnSelectedAgain()
{
    ApplyBackgroundSettings(*this, m_selectionId, m_pSelectionWorld, true);
}

void Background::OnEnterBackground(VariantList*)
{
    m_sound.SetMuted(true);
}

void Background::OnEnterForeground(VariantList*)
{
    m_sound.SetMuted(false);
}

// The surface is returned even if the path resolves to nothing or the load fails, so a result does
// not prove that a picture was loaded.
std::unique_ptr<SurfaceAnim> Background::LoadSurface(const std::string& path, int32_t blendMode, bool smoothing,
                                                     int32_t framesX, int32_t framesY)
{
    auto surface = std::make_unique<SurfaceAnim>();
    surface->SetBlendingMode(blendMode);
    surface->SetSmoothing(smoothing);
    const std::string resolved = Host().ResolvePath(path);
    // A picture that cannot be read is logged by the surface and draws nothing, as a missing one.
    if (!resolved.empty())
        (void)surface->LoadFile(resolved, false);
    // A single-frame picture needs no frame grid.
    if (framesX != 1 || framesY != 1)
        surface->SetupAnim(framesX, framesY);
    return surface;
}

void Background::BlitWhole(SurfaceAnim* surface, const CL_Vec2<float>& pos, const CL_Vec2<float>& scale,
                           uint32_t alignment, uint32_t color, float rotation)
{
    BackgroundBlit blit;
    blit.surface = surface;
    // Selects the whole picture, so the frame cell is left at its default.
    blit.whole = true;
    blit.pos = pos;
    blit.scale = scale;
    blit.alignment = alignment;
    blit.color = color;
    blit.rotation = rotation;
    Host().Blit(blit);
}

// Differs from BlitWhole in naming a cell of the frame grid and in allowing a horizontal flip.
void Background::BlitFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, const CL_Vec2<float>& pos,
                           const CL_Vec2<float>& scale, uint32_t alignment, uint32_t color, float rotation, bool flipX)
{
    BackgroundBlit blit;
    blit.surface = surface;
    blit.frameX = frameX;
    blit.frameY = frameY;
    blit.pos = pos;
    blit.scale = scale;
    blit.alignment = alignment;
    blit.color = color;
    blit.rotation = rotation;
    blit.flipX = flipX;
    Host().Blit(blit);
}
