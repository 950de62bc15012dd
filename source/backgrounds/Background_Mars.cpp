/*
 * Paints a red night from back to front, with stars that Update colours and turns. Reset creates
 * the stars and sets the zoom that the hill rows are drawn with, so no star shows before it has
 * run. The hills go through the shared night-hill routine, tinted solid black.
 */
#include "source/backgrounds/Background_Mars.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/NightHills.h"

Background_Mars::Background_Mars()
    : m_moon(LoadSurface("game/moon.hxtex", 2)),
      m_stars(LoadSurface("game/stars.hxtex", 2, false, 4, 4)),
      m_pHills{LoadSurface("game/hills3.hxtex", 2), LoadSurface("game/hills2.hxtex", 2),
               LoadSurface("game/hills1.hxtex", 2)},
      m_backdrop(LoadSurface("game/mars_back.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Mars::~Background_Mars() = default;

void Background_Mars::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SetZoom({screen.x / 1024.0f, screen.y / 1024.0f});
    for (int32_t i = 0; i < 200; ++i) {
        m_sky.emplace_back();
        m_sky.back().Init(2);
    }
}

void Background_Mars::Update()
{
    const float dt = FrameSeconds();
    // Render applies the same cap, so the stars it draws are the ones coloured and turned here.
    const size_t count = m_sky.size() < 200 ? m_sky.size() : 200;
    for (size_t i = 0; i < count; ++i) {
        m_sky[i].color = MakeColor(255, 128, 128, SkyStarAlpha(m_sky[i].scale));
        m_sky[i].Turn(dt);
    }
}

void Background_Mars::DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize,
                     MakeColor(0, 0, 0, 255));
}

void Background_Mars::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Fill(MakeColor(198, 55, 0, 255));
    // The picture starts slightly above the screen: with h = 760 the vertical scale is 20 and the
    // top lies at -30.
    BlitWhole(m_backdrop.get(), {0.0f, -1.5f * h / 38.0f}, {w / 32.0f, h / 38.0f}, 0);
    if (graphicDetail <= 0.1f)
        return;
    const size_t count = m_sky.size() < 200 ? m_sky.size() : 200;
    for (size_t i = 0; i < count; ++i) {
        const SkyStar& star = m_sky[i];
        // Only cells 0 to 6 are drawn. The sheet has four columns, so cell 6 is column 2, row 1.
        if (star.cell < 0 || star.cell > 6)
            continue;
        BlitFrame(m_stars.get(), star.cell % 4, star.cell / 4, {star.x, star.y}, {star.scale, star.scale}, 1,
                  star.color, star.rotation);
    }
    // Both moons share one picture and grow with the screen: at a width of 1610 the first has
    // scale 1 and the second about 0.67.
    const float moon1 = w / 161.0f / 10.0f;
    const float moon2 = w / 161.0f / 15.0f;
    BlitFrame(m_moon.get(), 0, 0, {0.1f * w, 0.1f * h}, {moon1, moon1}, 0, MakeColor(255, 200, 160, 255));
    BlitFrame(m_moon.get(), 0, 0, {0.6f * w, 0.3f * h}, {moon2, moon2}, 0, MakeColor(255, 128, 128, 200));
    // Row 0 comes first, so later rows cover earlier ones.
    for (int32_t row = 0; row < 3; ++row)
        DrawHillRow(row, cameraPos);
    DrawFadeOverlay();
}
