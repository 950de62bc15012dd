/*
 * Paints sky, sun, water and clouds in that order, so the water covers part of the sun and the
 * clouds pass over everything but the fade.
 */
#include "source/backgrounds/Background_Sunset.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"

Background_Sunset::Background_Sunset()
    : m_pCloudLayer(std::make_unique<Background_Clouds>(this, "game/cloud_red.hxtex", 0, 1)),
      m_sky(LoadSurface("game/sunset.hxtex", 0)),
      m_water(LoadSurface("game/sunset_water.hxtex", 0, false)),
      m_sun(LoadSurface("game/sun.hxtex", 1))
{
    m_fadeAlpha = 1.0f;
}

Background_Sunset::~Background_Sunset() = default;

void Background_Sunset::Reset(bool refresh)
{
    // Without a refresh the world rectangle and the existing clouds stay as they are.
    if (!refresh)
        return;
    SetWorldRectFromMap();
    m_pCloudLayer->Spawn(30);
}

void Background_Sunset::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {w / 32.0f, h / 64.0f}, 0);
    // Both factors come from the screen width, so the sun keeps its shape whatever the height.
    BlitFrame(m_sun.get(), 0, 0, {w / 2.0f, h / 2.0f}, {w / 161.0f / 3.0f, w / 159.0f * 0.25f}, 1,
              MakeColor(255, 60, 60, 230));
    const float s = w / 512.0f;
    BlitWhole(m_water.get(), {w / 2.0f, h / 2.0f - 4.0f * s}, {s, s}, 5);
    m_pCloudLayer->Render(cameraPos, detail, 0.0f, 1.0f);
    DrawFadeOverlay();
}
